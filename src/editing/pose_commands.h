// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/symmetry.h"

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
