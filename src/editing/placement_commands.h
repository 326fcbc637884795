// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The commands on where the selected figure stands in the current frame
// (anim/placement.h). Each returns a CommandStatus (editing/command_status.h).
// The changes of one kind that follow each other (a spin held, digits typed,
// a drag of the root handle) are one undo step, until closeUndoStep.

// A fixed underlying type, so that a number out of the list is a value to refuse.
enum PlacementValue : int { kPositionX, kPositionY, kPositionZ, kFacing };

// One value of the selected figure's placement becomes `target` (model units
// for the position, radians for the facing): the difference is taken in
// double precision and added as a float, as the limb values are. Refused
// with kOutOfRange for a target that is not a finite number.
int adjustSelectedPlacement(PlacementValue which, double target);

// A drag of the selected figure's root handle in the preview: its position
// moved by (dx, dy, dz), or its facing turned by dFacing radians. Nothing is
// recorded for a step that does not move it; a step that is not finite is
// refused with kOutOfRange.
int dragMoveFigure(float dx, float dy, float dz);
int dragTurnFigure(float dFacing);
