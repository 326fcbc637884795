// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/redraw_rule.h"

#include "gestures/camera_centre.h"
#include "preview/floor_grid.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

// Bitwise comparison needs a layout without padding: every field is 4 bytes.
static_assert(sizeof(PictureLimb) == 9 * 4, "PictureLimb has padding");
// 29 counts the four-byte fields outside the placements and limb arrays, with cameraCentre as
// three and floorCorners as four. A field added to PictureInputs must be added to this sum too, or
// the build stops here.
static_assert(sizeof(PictureInputs) ==
                  29 * 4 + 3 * 4 * 4 + (3 + 2 * (kMostOnionFrames - 1)) * kLimbCount * sizeof(PictureLimb),
              "PictureInputs has padding");
static_assert(std::is_trivially_copyable<PictureInputs>::value, "PictureInputs is compared as bytes");

namespace {

// What is not copied here cannot make the selected figure's limbs differ, so a limb property that
// comes to affect the picture needs a place in PictureLimb and in this list.
void copyLimbs(const Frame& frame, PictureLimb (&limbs)[kLimbCount]) {
    for (int i = 0; i < kLimbCount; ++i) {
        const Limb& limb = frame.limbs[i];
        limbs[i] = {limb.parent,
                    limb.angleXY,
                    limb.angleYZ,
                    limb.angleZX,
                    limb.length,
                    {limb.orientation.w, limb.orientation.x, limb.orientation.y, limb.orientation.z}};
    }
}

// FNV-1a over the bytes of `value`.
template <typename T>
void mix(std::uint32_t& hash, const T& value) {
    // T may be an array: it is taken by reference, so sizeof covers all its elements. The bytes
    // are read raw, so T must have no padding.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i) hash = (hash ^ bytes[i]) * 16777619u;
}

// `frame` must lie in the scene; the callers check the range first. The limbs go through
// copyLimbs, so the hash covers the same limb fields as the bitwise comparison, and the placement
// is mixed field by field, so no padding it might have is read.
void mixFrame(std::uint32_t& hash, const Scene& scene, std::int32_t figure, std::int32_t frame) {
    PictureLimb limbs[kLimbCount];
    copyLimbs(scene.poses(figure).frameAt(frame), limbs);
    mix(hash, limbs);
    const Placement& placement = scene.placementAt(figure, frame);
    mix(hash, placement.x);
    mix(hash, placement.y);
    mix(hash, placement.z);
    mix(hash, placement.facing);
}

void copyPlacement(const Placement& placement, float (&fields)[4]) {
    fields[0] = placement.x;
    fields[1] = placement.y;
    fields[2] = placement.z;
    fields[3] = placement.facing;
}

// The onion frame `step` frames before or after the current one, as
// drawOnionSkin and drawNextFrame pick them.
std::int32_t onionFrameBefore(std::int32_t current, std::int32_t step) { return current - step; }
// Wraps past the end: frame 8 of 10 with step 3 gives 11 % 10 = 1. The sum is taken in 64 bits so
// that it cannot overflow, and `count` must not be 0.
std::int32_t onionFrameAfter(std::int32_t current, std::int32_t step, std::int32_t count) {
    return std::int32_t((std::int64_t(current) + step) % count);
}

// True from the mark itself onwards, also across the counter's wrap: tick 5 against mark
// 0xFFFFFFF0 differs by 21, so it is after. This holds while the two are less than 2^31 ms, about
// 24 days, apart.
bool isAfter(std::uint32_t tick, std::uint32_t mark) { return std::int32_t(tick - mark) >= 0; }

// Steps 0, 1 and 2 add up to 17 + 17 + 16 = 50 ms, three pictures at 60 a second without drift.
std::uint32_t paceStepLength(std::uint32_t step) { return step == 2 ? 16u : 17u; }

// Milliseconds from `now` until `due`, 0 once it has come.
std::uint32_t until(std::uint32_t due, std::uint32_t now) { return isAfter(now, due) ? 0u : due - now; }

}  // namespace

PictureInputs pictureInputs(const EditorState& view, const FrameSequence& sequence) {
    PictureInputs inputs;
    // What is skipped below stays zero, so two pictures that both leave a part out compare equal
    // there.
    std::memset(&inputs, 0, sizeof inputs);
    inputs.currentFrame = view.currentFrame;
    inputs.frameCount = sequence.count();
    inputs.selectedLimb = view.selectedLimb;
    inputs.playing = view.playing;
    inputs.showEnvironment = view.showEnvironment;
    inputs.onionOpacity = view.onionOpacity;
    inputs.yaw = view.yaw;
    inputs.pitch = view.pitch;
    inputs.cameraDistance = view.cameraDistance;
    inputs.hoveredLimb = view.hoveredLimb;
    inputs.showHandles = view.showHandles;
    inputs.showMotionPath = view.showMotionPath;
    inputs.showNextFrame = view.showNextFrame;
    inputs.hoveredRoot = view.hoveredRoot;
    inputs.seeThroughHead = view.seeThroughHead;
    inputs.onionFrames = clampOnionFrames(view.onionFrames);
    const std::int32_t current = view.currentFrame;
    if (current >= 0 && current < sequence.count()) {
        copyLimbs(sequence.frameAt(current), inputs.current);
        if (current > 0) copyLimbs(sequence.frameAt(current - 1), inputs.earlier);
        // Copied just while something shows it; otherwise an edit of the next frame would redraw
        // an unchanged picture.
        if (view.showMotionPath != 0 || view.showNextFrame != 0) {
            copyLimbs(sequence.frameAt(current + 1 < sequence.count() ? current + 1 : 0), inputs.next);
        }
        if (view.showMotionPath != 0) {
            inputs.frequency = sequence.frequency(current);
            inputs.easing = sequence.easing(current);
        }
        const std::int32_t frames = inputs.onionFrames;
        // Step 1 is already in `earlier`, so slot 0 holds step 2. With current frame 3 and 5 onion
        // frames, steps 2 and 3 put frames 1 and 0 into slots 0 and 1, and step 4 would be frame
        // -1, which ends the loop.
        for (std::int32_t step = 2; step <= frames && onionFrameBefore(current, step) >= 0; ++step) {
            copyLimbs(sequence.frameAt(onionFrameBefore(current, step)), inputs.fartherEarlier[step - 2]);
        }
        // The motion path alone fills `next` but brings no farther frames.
        const std::int32_t after = view.showNextFrame != 0 ? onionFramesAfter(frames, sequence.count()) : 0;
        for (std::int32_t step = 2; step <= after; ++step) {
            copyLimbs(sequence.frameAt(onionFrameAfter(current, step, sequence.count())), inputs.fartherNext[step - 2]);
        }
    }
    return inputs;
}

PictureInputs pictureInputs(const EditorState& view, const Scene& scene) {
    const std::int32_t figures = scene.figureCount();
    // A selection outside the scene falls back to figure 0, so the scene must hold at least one
    // figure.
    const std::int32_t selected = view.selectedFigure >= 0 && view.selectedFigure < figures ? view.selectedFigure : 0;
    PictureInputs inputs = pictureInputs(view, scene.poses(selected));
    const std::int32_t shown = view.currentFrame;
    if (shown >= 0 && shown < scene.count()) {
        copyPlacement(scene.placementAt(selected, shown), inputs.placements[0]);
        if (shown > 0) copyPlacement(scene.placementAt(selected, shown - 1), inputs.placements[1]);
        if (view.showMotionPath != 0 || view.showNextFrame != 0) {
            copyPlacement(scene.placementAt(selected, shown + 1 < scene.count() ? shown + 1 : 0), inputs.placements[2]);
        }
    }
    inputs.followFigure = view.followFigure;
    inputs.showFloor = view.showFloor;
    const Vec3 centre = cameraCentre(view);
    inputs.cameraCentre[0] = centre.x;
    inputs.cameraCentre[1] = centre.y;
    inputs.cameraCentre[2] = centre.z;
    if (view.showFloor != 0) {
        const FloorGrid floor = floorUnder(scene, view.currentFrame);
        inputs.floorCorners[0] = floor.minX;
        inputs.floorCorners[1] = floor.maxX;
        inputs.floorCorners[2] = floor.minZ;
        inputs.floorCorners[3] = floor.maxZ;
    }
    // Every figure's colour and poses, a lone one's too: its colour can
    // change, and its farther onion frames' placements are not above.
    inputs.selectedFigure = selected;
    std::uint32_t hash = 2166136261u;
    // The count goes in first, so that adding or removing a figure changes the fingerprint.
    mix(hash, figures);
    const std::int32_t current = view.currentFrame;
    for (std::int32_t f = 0; f < figures; ++f) {
        const Colour colour = scene.colour(f);
        mix(hash, colour.r);
        mix(hash, colour.g);
        mix(hash, colour.b);
        // Goes on instead of stopping: without a valid frame the remaining figures' colours still
        // count.
        if (current < 0 || current >= scene.count()) continue;
        mixFrame(hash, scene, f, current);
        if (current > 0) mixFrame(hash, scene, f, current - 1);
    }
    // Only the selected figure has onion frames.
    if (current >= 0 && current < scene.count()) {
        // The limbs of these frames are compared above already; hashing them here brings in their
        // placements, which `placements` has no room for.
        for (std::int32_t step = 2; step <= inputs.onionFrames && onionFrameBefore(current, step) >= 0; ++step) {
            mixFrame(hash, scene, selected, onionFrameBefore(current, step));
        }
        const std::int32_t after = view.showNextFrame != 0 ? onionFramesAfter(inputs.onionFrames, scene.count()) : 0;
        for (std::int32_t step = 1; step <= after; ++step) {
            mixFrame(hash, scene, selected, onionFrameAfter(current, step, scene.count()));
        }
    }
    inputs.figures = hash;
    return inputs;
}

bool samePicture(const PictureInputs& a, const PictureInputs& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool pictureWanted(const RedrawState& state, const PictureInputs& picture) {
    return !state.anyShown || state.exposed || picture.playing != 0 || !samePicture(picture, state.shown);
}

RedrawDecision decideRedraw(const RedrawState& state, const RedrawInput& input) {
    RedrawDecision decision;
    // Starting from a copy lets the early returns keep `shown` and the pace as they were.
    decision.next = state;
    RedrawState& next = decision.next;
    if (!pictureWanted(state, input.picture)) {
        // Ends the run, so the next wanted picture is drawn at once instead of waiting for an old
        // nextPicture.
        next.pacing = false;
        return decision;
    }
    // Nothing is lost by waiting: `shown` stays the old picture, so the next tick finds the same
    // difference again.
    if (state.pacing && !input.transitionOver && !isAfter(input.now, state.nextPicture)) return decision;

    decision.draw = true;
    next.shown = input.picture;
    next.anyShown = true;
    next.exposed = false;
    // On time, the run keeps its beat; late or just begun, it starts anew.
    const bool onBeat = state.pacing && isAfter(input.now, state.nextPicture) &&
                        input.now - state.nextPicture < paceStepLength(state.paceStep);
    // With nextPicture 1000 and paceStep 1, a tick at 1005 counts from 1000 and sets 1017, not
    // 1022. At 1020 the whole 17 ms step has passed, so the run restarts with 1037. A transition's
    // end drawn before nextPicture restarts it too.
    const std::uint32_t from = onBeat ? state.nextPicture : input.now;
    const std::uint32_t step = onBeat ? state.paceStep : 0;
    next.nextPicture = from + paceStepLength(step);
    next.paceStep = (step + 1) % 3;
    next.pacing = true;
    return decision;
}

std::uint32_t wakeDelay(const RedrawState& state, bool playing, std::uint32_t intervalEnd,
                        std::uint32_t now) {
    std::uint32_t delay = kKeyPollMilliseconds;
    // In a run the pace replaces the key poll, even where that is a longer wait.
    if (state.pacing) delay = isAfter(now, state.nextPicture) ? 0 : state.nextPicture - now;
    if (playing) delay = std::min(delay, isAfter(now, intervalEnd) ? 0u : intervalEnd - now);
    return delay;
}

std::uint32_t tickDelay(const RedrawState& state, const TickActivity& activity) {
    const std::uint32_t now = activity.now;
    if (activity.eventsWaiting) return 0;
    const bool paceAllows = !state.pacing || isAfter(now, state.nextPicture);
    if (activity.pictureWanted && paceAllows) return 0;
    const bool awake = !activity.wakesOnEvents || activity.keyHeld || activity.playing || activity.dragging;
    if (awake) {
        const std::uint32_t last = activity.lastTick;
        // The delay is counted from the previous tick's end, so asking again does not push the
        // tick back: last tick 1000, no run, now 1006 gives 1016 - 1006 = 10 ms.
        return until(last + wakeDelay(state, activity.playing, activity.intervalEnd, last), now);
    }
    // Reached just while the pace still holds the picture back, since a picture the pace allows
    // has returned 0 above.
    if (activity.pictureWanted) return until(state.nextPicture, now);
    return until(activity.lastTick + kLongestSleepMilliseconds, now);
}
