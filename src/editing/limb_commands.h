// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The commands on the selected limb of the current frame. Each returns a
// CommandStatus (editing/command_status.h). The changes of one kind to one
// limb of one frame that follow each other (a spin held, digits typed, a
// drag) are one undo step, until closeUndoStep.

// `limb` (TORSO to FEETL) becomes the selected limb.
int chooseLimb(std::int32_t limb);
// Figure `figure` becomes the selected figure and `limb` its selected limb,
// as a click on that figure's limb in the preview asks.
int chooseFigureLimb(std::int32_t figure, std::int32_t limb);

enum LimbValue { kAngleXY, kAngleYZ, kAngleZX, kLength };
// One value of the selected limb becomes `target` (radians, or model units
// for the length) through adjustLimb: the difference is taken in double
// precision and stored as a float, and angle changes reach the descendants
// when alterChildren is set.
int adjustSelectedLimb(LimbValue which, double target);

// A drag in the preview of `limb`'s end, which must be the selected limb:
// turned by dXY and dZX (its descendants along when alterChildren is set),
// or stretched by `stretch` (that limb only). Nothing is recorded for a step
// that does not move it.
int dragTurnLimb(std::int32_t limb, float dXY, float dZX);
int dragStretchLimb(std::int32_t limb, float stretch);

// A reach of `end`'s end in the preview, `end` being the selected limb: the
// upper and lower limb of its chain (pose/reach_chain.h) turned by these
// increments of angleXY, angleYZ and angleZX, nothing else, so a foot keeps
// its angles and rides on the ankle. Refused with kOutOfRange for a limb that
// ends no chain.
int reachLimbEnd(std::int32_t end, const float upperTurn[3], const float lowerTurn[3]);
