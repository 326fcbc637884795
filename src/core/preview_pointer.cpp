// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/preview_pointer.h"

#include "core/platform.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "pose/reach_chain.h"
#include "gestures/camera_moves.h"
#include "gestures/limb_drag.h"
#include "gestures/limb_pick.h"
#include "gestures/limb_reach.h"
#include "preview/preview_window.h"
#include "preview/projection.h"

namespace {

enum class Drag { None, Limb, Length, Reach, Camera };

struct PointerState {
    Drag drag = Drag::None;
    std::int32_t limb = 0;        // the limb being dragged
    bool changed = false;         // the drag has recorded a change
    bool escapeTaken = false;     // Escape cancelled a drag and is still held
    int lastX = -1000;   // where the pointer was last seen; far off until then
    int lastY = -1000;
};

PointerState pointer;

ScreenCamera cameraOf(const EditorState& state) {
    const int width = previewSurface != nullptr ? previewSurface->w : 800;
    const int height = previewSurface != nullptr ? previewSurface->h : 600;
    return figureCamera(state, width, height, kFieldOfViewDegrees);
}

// The pointer reports whole pixels; their centres are where it points.
double centre(int pixel) { return double(pixel) + 0.5; }

const Frame* solvedCurrentFrame() {
    if (session.state.scene == nullptr) return nullptr;
    FrameSequence& sequence = session.state.scene->posesToEdit(session.state.selectedFigure);
    const std::int32_t current = session.state.currentFrame;
    if (current < 0 || current >= sequence.count()) return nullptr;
    sequence.solveFrame(current);
    return &sequence.frameAt(current);
}

void press(int x, int y) {
    pointer.lastX = x;
    pointer.lastY = y;
    pointer.drag = Drag::Camera;
    if (session.state.playing != 0) return;
    const Frame* frame = solvedCurrentFrame();
    if (frame == nullptr) return;
    const ScreenCamera camera = cameraOf(session.state);
    const std::int32_t end = pickLimbEnd(*frame, camera, centre(x), centre(y));
    const std::int32_t limb = end != ORIGIN ? end : pickLimb(*frame, camera, centre(x), centre(y));
    if (limb == ORIGIN) return;
    chooseLimb(limb);
    if (end == ORIGIN) {
        pointer.drag = Drag::None;
        return;
    }
    pointer.drag = keyStateReader(VK_SHIFT) != 0 ? Drag::Length : Drag::Limb;
    std::int32_t upper, lower;
    const bool reaches = keyStateReader(VK_CONTROL) != 0 || session.state.reachByDefault != 0;
    if (pointer.drag == Drag::Limb && reaches && reachChainOf(end, &upper, &lower)) pointer.drag = Drag::Reach;
    pointer.limb = end;
    pointer.changed = false;
    // The drag is a step of its own, not a continuation of a spin's.
    closeUndoStep();
}

void dragLimbTo(int x, int y) {
    const Frame* frame = solvedCurrentFrame();
    if (frame == nullptr || session.state.selectedLimb != pointer.limb) return;
    const ScreenCamera camera = cameraOf(session.state);
    const std::int32_t limb = pointer.limb;
    if (pointer.drag == Drag::Reach) {
        const ChainReach reach = dragReach(*frame, limb, camera, centre(x), centre(y));
        const float upper[] = {reach.upperTurn.dXY, reach.upperTurn.dYZ, reach.upperTurn.dZX};
        const float lower[] = {reach.lowerTurn.dXY, reach.lowerTurn.dYZ, reach.lowerTurn.dZX};
        if (reachLimbEnd(limb, upper, lower) != 0) return;
    } else if (pointer.drag == Drag::Limb) {
        const LimbTurn turn = dragLimbEnd(*frame, limb, camera, centre(x), centre(y));
        if (turn.dXY == 0.0f && turn.dZX == 0.0f) return;
        if (dragTurnLimb(limb, turn.dXY, turn.dZX) != 0) return;
    } else {
        const float stretch = stretchLimbEnd(*frame, limb, camera, centre(x), centre(y));
        if (stretch == 0.0f) return;
        if (dragStretchLimb(limb, stretch) != 0) return;
    }
    pointer.changed = true;
}

void move(int x, int y) {
    switch (pointer.drag) {
    case Drag::Camera: orbitCamera(session.state, x - pointer.lastX, y - pointer.lastY); break;
    case Drag::Limb:
    case Drag::Length:
    case Drag::Reach: dragLimbTo(x, y); break;
    case Drag::None: break;
    }
    pointer.lastX = x;
    pointer.lastY = y;
}

void release() {
    if (pointer.drag == Drag::Limb || pointer.drag == Drag::Length || pointer.drag == Drag::Reach) closeUndoStep();
    pointer.drag = Drag::None;
}

void zoom(int steps) {
    const Frame* frame = solvedCurrentFrame();
    if (frame == nullptr) return;
    zoomCamera(session.state, steps, *frame, cameraOf(session.state), kNearPlane);
}

}  // namespace

void notePointerEvent(const SDL_Event& event) {
    if (session.state.scene == nullptr) return;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) press(event.button.x, event.button.y);
        if (event.button.button == SDL_BUTTON_WHEELUP) zoom(1);
        if (event.button.button == SDL_BUTTON_WHEELDOWN) zoom(-1);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) release();
        break;
    case SDL_MOUSEMOTION:
        move(event.motion.x, event.motion.y);
        break;
    default: break;
    }
}

void followPointer(EditorState& state, FrameSequence& sequence) {
    const bool over = previewPointerTest() && state.playing == 0;
    state.showHandles = over ? 1 : 0;
    state.hoveredLimb = ORIGIN;
    const std::int32_t current = state.currentFrame;
    if (over && pointer.drag == Drag::None && current >= 0 && current < sequence.count()) {
        sequence.solveFrame(current);
        state.hoveredLimb =
            pickLimb(sequence.frameAt(current), cameraOf(state), centre(pointer.lastX), centre(pointer.lastY));
    }
}

bool pointerTakesEscape(bool held) {
    if (!held) {
        pointer.escapeTaken = false;
        return false;
    }
    if (pointer.drag == Drag::Limb || pointer.drag == Drag::Length || pointer.drag == Drag::Reach) {
        // The drag's step holds everything it changed, the descendants too.
        if (pointer.changed) undoChange();
        pointer.drag = Drag::None;
        pointer.changed = false;
        pointer.escapeTaken = true;
    }
    return pointer.escapeTaken;
}

bool pointerDragging() { return pointer.drag != Drag::None; }
