// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/preview_pointer.h"

#include "core/platform.h"
#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "editing/placement_commands.h"
#include "pose/reach_chain.h"
#include "gestures/camera_centre.h"
#include "gestures/camera_moves.h"
#include "gestures/limb_drag.h"
#include "gestures/limb_pick.h"
#include "gestures/limb_reach.h"
#include "gestures/root_drag.h"
#include "preview/placed_pose.h"
#include "preview/preview_window.h"
#include "preview/projection.h"

namespace {

enum class Drag { None, Limb, Length, Reach, Camera, Ground, Height, Facing };

// The drags that change the document: each is one undo step, which
// Escape takes back.
bool editsDocument(Drag drag) { return drag != Drag::None && drag != Drag::Camera; }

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
    ScreenCamera camera = figureCamera(state, width, height, kFieldOfViewDegrees);
    camera.target = cameraCentre(state);
    return camera;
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

// Figure `figure`'s current frame where the scene shows it.
Frame placedCurrentFrame(const EditorState& state, std::int32_t figure) {
    FrameSequence& sequence = state.scene->posesToEdit(figure);
    sequence.solveFrame(state.currentFrame);
    Frame placed = sequence.frameAt(state.currentFrame);
    placePose(placed, state.scene->placementAt(figure, state.currentFrame));
    return placed;
}

// The selected figure's root where the scene shows it in the current frame.
Vec3 placedRoot(const EditorState& state) {
    const Placement& placement = state.scene->placementAt(state.selectedFigure, state.currentFrame);
    return {placement.x, placement.y, placement.z};
}

struct FigureLimb {
    std::int32_t figure = 0;
    std::int32_t limb = ORIGIN;
    bool end = false;   // its end, which drags it
};

// The limb under the pointer, of any figure: an end before a limb, the
// selected figure before the others, as it is drawn on top of them.
FigureLimb pickInScene(const EditorState& state, const ScreenCamera& camera, double x, double y) {
    const std::int32_t figures = state.scene->figureCount();
    FigureLimb found;
    for (int pass = 0; pass < 2 && found.limb == ORIGIN; ++pass) {
        for (std::int32_t k = 0; k < figures && found.limb == ORIGIN; ++k) {
            const std::int32_t figure = k == 0 ? state.selectedFigure : (k <= state.selectedFigure ? k - 1 : k);
            const Frame placed = placedCurrentFrame(state, figure);
            found.figure = figure;
            found.end = pass == 0;
            found.limb = pass == 0 ? pickLimbEnd(placed, camera, x, y) : pickLimb(placed, camera, x, y);
        }
    }
    return found;
}

void press(int x, int y) {
    pointer.lastX = x;
    pointer.lastY = y;
    pointer.drag = Drag::Camera;
    if (session.state.playing != 0) return;
    if (solvedCurrentFrame() == nullptr) return;
    const ScreenCamera camera = cameraOf(session.state);
    // The root's handle lies on the torso's and the waist's start: it wins.
    if (pointerOnRoot(placedRoot(session.state), camera, centre(x), centre(y))) {
        pointer.drag = keyStateReader(VK_SHIFT) != 0     ? Drag::Height
                       : keyStateReader(VK_CONTROL) != 0 ? Drag::Facing
                                                         : Drag::Ground;
        pointer.changed = false;
        closeUndoStep();
        return;
    }
    const FigureLimb picked = pickInScene(session.state, camera, centre(x), centre(y));
    if (picked.limb == ORIGIN) return;
    chooseFigureLimb(picked.figure, picked.limb);
    const std::int32_t end = picked.end ? picked.limb : ORIGIN;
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
    const Placement& placement =
        session.state.scene->placementAt(session.state.selectedFigure, session.state.currentFrame);
    if (pointer.drag == Drag::Reach) {
        const ChainReach reach = dragPlacedReach(*frame, placement, limb, camera, centre(x), centre(y));
        const float upper[] = {reach.upperTurn.dXY, reach.upperTurn.dYZ, reach.upperTurn.dZX};
        const float lower[] = {reach.lowerTurn.dXY, reach.lowerTurn.dYZ, reach.lowerTurn.dZX};
        if (reachLimbEnd(limb, upper, lower) != 0) return;
    } else if (pointer.drag == Drag::Limb) {
        const LimbTurn turn = dragPlacedLimbEnd(*frame, placement, limb, camera, centre(x), centre(y));
        if (turn.dXY == 0.0f && turn.dZX == 0.0f) return;
        if (dragTurnLimb(limb, turn.dXY, turn.dZX) != 0) return;
    } else {
        const float stretch = stretchPlacedLimbEnd(*frame, placement, limb, camera, centre(x), centre(y));
        if (stretch == 0.0f) return;
        if (dragStretchLimb(limb, stretch) != 0) return;
    }
    pointer.changed = true;
}

// One step of a drag of the root handle, from where the pointer was last.
void dragRootTo(int x, int y) {
    if (solvedCurrentFrame() == nullptr) return;
    const ScreenCamera camera = cameraOf(session.state);
    const Vec3 root = placedRoot(session.state);
    const double fromX = centre(pointer.lastX), fromY = centre(pointer.lastY);
    int result = kCommandDone;
    bool moves = false;
    if (pointer.drag == Drag::Ground) {
        const Vec3 step = moveOverGround(root, camera, fromX, fromY, centre(x), centre(y));
        moves = step.x != 0.0f || step.z != 0.0f;
        if (moves) result = dragMoveFigure(step.x, 0.0f, step.z);
    } else if (pointer.drag == Drag::Height) {
        const float rise = raiseByPointer(root, camera, fromY, centre(y));
        moves = rise != 0.0f;
        if (moves) result = dragMoveFigure(0.0f, rise, 0.0f);
    } else {
        const float turn = turnByPointer(fromX, centre(x));
        moves = turn != 0.0f;
        if (moves) result = dragTurnFigure(turn);
    }
    if (moves && result == kCommandDone) pointer.changed = true;
}

void move(int x, int y) {
    switch (pointer.drag) {
    case Drag::Camera: orbitCamera(session.state, x - pointer.lastX, y - pointer.lastY); break;
    case Drag::Limb:
    case Drag::Length:
    case Drag::Reach: dragLimbTo(x, y); break;
    case Drag::Ground:
    case Drag::Height:
    case Drag::Facing: dragRootTo(x, y); break;
    case Drag::None: break;
    }
    pointer.lastX = x;
    pointer.lastY = y;
}

void release() {
    if (editsDocument(pointer.drag)) closeUndoStep();
    pointer.drag = Drag::None;
}

void zoom(int steps) {
    if (solvedCurrentFrame() == nullptr) return;
    const Frame placed = placedCurrentFrame(session.state, session.state.selectedFigure);
    zoomCamera(session.state, steps, placed, cameraOf(session.state), kNearPlane);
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
    // A root handle being dragged stays highlighted.
    const bool rootDragged = pointer.drag == Drag::Ground || pointer.drag == Drag::Height || pointer.drag == Drag::Facing;
    state.hoveredRoot = over && rootDragged ? 1 : 0;
    const std::int32_t current = state.currentFrame;
    if (over && pointer.drag == Drag::None && current >= 0 && current < sequence.count()) {
        const ScreenCamera camera = cameraOf(state);
        // On the root's handle the press takes the handle, not a limb.
        if (state.scene != nullptr &&
            pointerOnRoot(placedRoot(state), camera, centre(pointer.lastX), centre(pointer.lastY))) {
            state.hoveredRoot = 1;
            return;
        }
        sequence.solveFrame(current);
        // The highlight is drawn on the selected figure where it stands.
        Frame placed = sequence.frameAt(current);
        if (state.scene != nullptr) placePose(placed, state.scene->placementAt(state.selectedFigure, current));
        state.hoveredLimb = pickLimb(placed, camera, centre(pointer.lastX), centre(pointer.lastY));
    }
}

bool pointerTakesEscape(bool held) {
    if (!held) {
        pointer.escapeTaken = false;
        return false;
    }
    if (editsDocument(pointer.drag)) {
        // The drag's step holds everything it changed, the descendants too.
        if (pointer.changed) undoChange();
        pointer.drag = Drag::None;
        pointer.changed = false;
        pointer.escapeTaken = true;
    }
    return pointer.escapeTaken;
}

bool pointerDragging() { return pointer.drag != Drag::None; }
