// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/symmetry.h"

// The Edit menu's changes of the current frame's pose. Each is one undo step
// and refreshes the panel; none does anything before editorState is set.

// Left and right of the figure swapped across its middle plane.
void mirrorCurrentPose();
// The side other than `from` becomes the reflection of `from`.
void copyCurrentSide(BodySide from);
// The selected limb back to the standing pose, its descendants carried
// along when Alter Children limbs is on.
void resetSelectedLimb();
// Every limb of the current frame back to the standing pose.
void resetCurrentFrame();
