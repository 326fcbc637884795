// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/placement.h"
#include "anim/scene.h"
#include "editing/frame_selection.h"
#include "pose/frame.h"
#include "pose/rig.h"

#include <cstdint>
#include <vector>

// What the user is editing and how the preview shows it. One instance exists
// for the whole run; start-up gives the fields their working values.
struct EditorState {
    std::int32_t currentFrame = 0;
    std::int32_t playing = 0;            // 1 while the preview plays the animation
    std::int32_t selectedLimb = 0;       // TORSO to FEETL; drawn red, edited by the panel
    float onionOpacity = 0.0f;           // the larger, the less the earlier frame fades
    float yaw = 0.0f;                    // camera turn about y, degrees
    float pitch = 0.0f;                  // camera turn about x, degrees
    float cameraDistance = 4.0f;         // eye to the figure's root; the box is drawn 1 farther
    std::int32_t hoveredLimb = 0;        // the limb under the pointer, highlighted; 0 for none
    std::int32_t showHandles = 0;        // joint dots while the pointer is over the preview
    float sensitivity = 0.0f;            // camera key step and panel spin increments
    std::int32_t alterChildren = 0;      // limb edits carry over to descendants
    std::int32_t showEnvironment = 0;    // draw the environment box
    std::int32_t showMotionPath = 0;     // the selected limb's path to the next frame
    std::int32_t showNextFrame = 0;      // the next frame as a second onion skin
    std::int32_t reachByDefault = 0;     // a plain drag of a hand or foot reaches, as Ctrl+drag does
    std::int32_t seeThroughHead = 0;     // limbs behind the head show through it
    std::int32_t onionFrames = 0;        // onion frames before (and with showNextFrame after) the current one
    std::int32_t symmetricPosing = 0;    // a left or right limb's edit gives its partner the mirrored pose
    // View check items, kept from document to document.
    std::int32_t followFigure = 0;       // the camera keeps the selected figure's root at the centre
    std::int32_t showFloor = 0;          // the ground grid under the figures
    Scene* scene = nullptr;
    std::int32_t selectedFigure = 0;     // whose poses the limb and pose commands edit
    Frame clipboard;                     // all zero until the first Copy
    Placement clipboardPlacement;        // where the copied figure stood
    std::int32_t hoveredRoot = 0;        // 1 while the pointer is on the selected figure's root handle
    std::vector<Frame> copiedFrames;     // a Copy of several frames, in order; empty after one of one
    std::vector<Placement> copiedPlacements;
    FrameSelection frameSelection;       // the strip's; read through selection()

    // The selected figure's poses.
    const FrameSequence& poses() const { return scene->poses(selectedFigure); }

    // The selected frames. A current frame moved by something other than the
    // strip and the frame commands stands alone.
    FrameSelection selection() const;
    // Whether frameSelection is that selection as it stands, so that a view
    // shown on every played frame can read it without a copy.
    bool selectionHolds() const;

    // The working values of a fresh editing session on `document`, its
    // first figure selected.
    void reset(Scene* document);
};
