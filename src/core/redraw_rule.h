// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editor_state.h"
#include "anim/frame_sequence.h"
#include "anim/scene.h"
#include "pose/rig.h"
#include "preview/onion_fade.h"

#include <cstdint>

// When the preview draws a picture, and when the tick runs. The tick draws
// only when something the picture shows has changed, the window was exposed,
// or playback runs; in a run of pictures (playing, a held camera key) they
// come at 60 a second. With nothing to do it sleeps until an event wakes it.

// A limb as the editing picture uses it: what the file stores, the parent it
// is drawn from and the orientation its joints are solved from.
struct PictureLimb {
    std::int32_t parent;
    float angleXY;
    float angleYZ;
    float angleZX;
    float length;
    float orientation[4];
};

// Everything a picture depends on, as plain values compared bit for bit (so a
// NaN read from a file equals itself and redraws nothing).
struct PictureInputs {
    std::int32_t currentFrame;
    std::int32_t frameCount;
    std::int32_t selectedLimb;
    std::int32_t playing;
    std::int32_t showEnvironment;
    float onionOpacity;
    float yaw;
    float pitch;
    float cameraDistance;
    std::int32_t hoveredLimb;
    std::int32_t showHandles;
    std::int32_t showMotionPath;
    std::int32_t showNextFrame;
    // The current frame's transition as its motion path plays it (zero
    // while the path is off).
    std::int32_t frequency;
    std::int32_t easing;
    // The current frame and the one drawn behind it (all zero without one).
    PictureLimb current[kLimbCount];
    PictureLimb earlier[kLimbCount];
    // The frame after the current one, frame 0 after the last (all zero
    // while neither the motion path nor the next frame is shown).
    PictureLimb next[kLimbCount];
    // A scene's: which figure the limbs above are of, and a fingerprint of
    // what the picture shows of every figure (its colour, and the current and
    // earlier frame's limbs and placements), so that an edit of a figure
    // other than the selected one is drawn too. Zero for a plain animation.
    std::int32_t selectedFigure;
    std::uint32_t figures;
    // The root handle under the pointer, and where the selected figure
    // stands in the current, earlier and next frame (zero where the limbs
    // above are), so that a move of a lone figure is drawn too.
    std::int32_t hoveredRoot;
    float placements[3][4];
    // How the head and how many onion frames are drawn (the number as
    // drawn, 1 to 5), and the onion frames beyond the nearest: before the
    // current frame down to frame 0, and while the next frame is shown after
    // it as onionFramesAfter wraps them (nearest first, all zero where none
    // is drawn). A scene's fingerprint holds their placements.
    std::int32_t seeThroughHead;
    std::int32_t onionFrames;
    PictureLimb fartherEarlier[kMostOnionFrames - 1][kLimbCount];
    PictureLimb fartherNext[kMostOnionFrames - 1][kLimbCount];
    // View > Follow Figure and View > Floor, and what they make of a scene:
    // the point the camera turns about and the grid's corners (zero while
    // off).
    std::int32_t followFigure;
    std::int32_t showFloor;
    float cameraCentre[3];
    float floorCorners[4];
};

PictureInputs pictureInputs(const EditorState& view, const FrameSequence& sequence);
// The same for the scene the view edits: the selected figure's frames, and
// every figure's fingerprint.
PictureInputs pictureInputs(const EditorState& view, const Scene& scene);
bool samePicture(const PictureInputs& a, const PictureInputs& b);

// While a key is held, playback runs or a drag goes on, keys, focus, events
// and Escape are looked at no less often than this.
constexpr std::uint32_t kKeyPollMilliseconds = 16;
// With nothing to do, the tick still runs this often: twice a second.
constexpr std::uint32_t kLongestSleepMilliseconds = 500;

struct RedrawState {
    PictureInputs shown{};      // what the last picture showed
    bool anyShown = false;      // false until the first picture
    bool exposed = false;       // the window was uncovered, shown or resized since the last picture
    bool pacing = false;        // the last tick drew: the next picture waits for nextPicture
    std::uint32_t nextPicture = 0;
    // A run's pictures are 1000 / 60 ms apart, as steps of 17, 17 and 16 ms;
    // 0 to 2 says which step comes next.
    std::uint32_t paceStep = 0;
};

// What a tick knows when it decides, all as of its start.
struct RedrawInput {
    PictureInputs picture;
    bool transitionOver = false;   // playing, and the current frame's interval has ended
    std::uint32_t now = 0;         // the millisecond counter
};

struct RedrawDecision {
    bool draw = false;
    RedrawState next;   // the state after this tick
};

// The rule: a picture is wanted when none was shown yet, the window was
// exposed, the inputs differ from the last picture's, or playback runs.
bool pictureWanted(const RedrawState& state, const PictureInputs& picture);

// A wanted picture is drawn at once after a tick that drew none, else when
// the pace allows; the end of a transition is drawn at once whatever the
// pace, so the pace never lengthens one.
RedrawDecision decideRedraw(const RedrawState& state, const RedrawInput& input);

// Milliseconds from `now` to the next tick of an awake tick: the next
// picture of a run, else the key poll, and while playing no later than
// `intervalEnd`.
std::uint32_t wakeDelay(const RedrawState& state, bool playing, std::uint32_t intervalEnd,
                        std::uint32_t now);

// What decides how long the tick may sleep, as of `now`.
struct TickActivity {
    std::uint32_t now = 0;
    std::uint32_t lastTick = 0;      // when the previous tick ended
    bool wakesOnEvents = false;      // the preview's events wake the tick
    bool eventsWaiting = false;      // preview events already read from the connection wait in a queue
    bool keyHeld = false;            // a camera key or Escape, held while the preview has the focus
    bool playing = false;
    std::uint32_t intervalEnd = 0;   // while playing: the end of the current frame's interval
    bool dragging = false;           // a limb or the camera is being dragged
    bool pictureWanted = false;      // as pictureWanted says of the picture of the moment
};

// Milliseconds from `now` until the tick is due. Waiting events are due at
// once, and so is a wanted picture when the pace allows it. A held key,
// playback or a drag keep the tick awake: it comes wakeDelay after the
// previous one. Otherwise a wanted picture comes at the pace, and with none
// the tick sleeps kLongestSleepMilliseconds from the previous one, the
// preview's events waking it earlier; where they cannot wake it, it stays
// awake.
std::uint32_t tickDelay(const RedrawState& state, const TickActivity& activity);
