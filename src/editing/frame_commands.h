// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The commands on the frames and their transitions. Each returns a
// CommandStatus (editing/command_status.h): kNothingEditable before the
// session has a current frame, kOutOfRange for a frame or value the
// document does not have. Each change of the document is one undo step;
// those of a spin held or digits typed (interval, frequency) on one frame
// merge into one until closeUndoStep.

// `frame` becomes the current frame.
int goToFrame(std::int32_t frame);
// FRAME NUMBER's rule: past the last frame gives frame 0, below frame 0 the
// last frame, anything else that frame.
int goToWrappedFrame(std::int32_t chosen);

// The current frame's transition.
int setFrameInterval(std::int32_t milliseconds);
int setFrameFrequency(std::int32_t frequency);
int setFrameEasing(std::int32_t easing);   // LINEAR or SINUS

// The clipboard gets the current frame whole (limbs and transition); the
// document does not change.
int copyFrame();
// The clipboard's frame replaces the current one; the frame keeps the rig's
// parents and children (before the first Copy the clipboard holds an
// all-zero frame, whose lists are empty).
int pasteFrame();
// Removes the current frame; the only frame is never removed
// (kCommandRefused). Deleting the last frame moves to the new last one.
int deleteFrame();
// A copy of the last frame, not of the current one, with an interval of
// 500 ms, appended and made current.
int newFrame();
// A copy of the current frame, with its transition, inserted after it and
// made current.
int duplicateCurrentFrame();
// The frame at `from` goes to `to`, the frames between moving up or down
// one place; it stays the current frame.
int moveFrameTo(std::int32_t from, std::int32_t to);
