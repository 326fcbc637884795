// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/frame.h"
#include "pose/symmetry.h"

#include <cstdint>

// The Edit menu's changes of the current frame's pose. Each is one undo step
// and returns a CommandStatus (editing/command_status.h): kNothingEditable
// before the session has a current frame (and, for resetSelectedLimb, a
// selected limb).

// Left and right of the figure swapped across its middle plane.
int mirrorCurrentPose();
// The side other than `from` becomes the reflection of `from`.
int copyCurrentSide(BodySide from);
// The selected limb back to the standing pose, its descendants carried
// along when Alter Children limbs is on.
int resetSelectedLimb();
// Every limb of the current frame back to the standing pose.
int resetCurrentFrame();
// The Pose menu's poses (pose/pose_apply.h) put on the selected figure's
// current frame: its angles only, no timing and no placement changed.
int applyPose(const Frame& pose, bool mirrored);
// The same for limb `limb` and the limbs below it, and with Symmetric
// Posing their partners mirrored (for a limb on the middle, whose subtree
// holds both sides, nothing more); kOutOfRange for a limb other than TORSO
// to FEETL.
int applyPoseToLimb(const Frame& pose, std::int32_t limb, bool mirrored);
