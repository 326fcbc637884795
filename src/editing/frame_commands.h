// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "editing/frame_selection.h"

#include <cstdint>

// The commands on the frames and their transitions. Each returns a
// CommandStatus (editing/command_status.h): kNothingEditable before the
// session has a current frame, kOutOfRange for a frame or value the
// document does not have. Each change of the document is one undo step;
// those of a spin held or digits typed (interval, frequency) on one frame
// merge into one until closeUndoStep. The commands that say so act on the
// selected frames (EditorState::selection); with one selected, that is the
// current frame.

// `frame` becomes the current frame, selected alone.
int goToFrame(std::int32_t frame);
// FRAME NUMBER's rule: past the last frame gives frame 0, below frame 0 the
// last frame, anything else that frame.
int goToWrappedFrame(std::int32_t chosen);
// The strip's selection becomes `wanted`, its current frame the current one;
// kOutOfRange when it names a frame the document does not have or does not
// hold its current frame.
int selectFrames(const FrameSelection& wanted);

// Every selected frame's transition.
int setFrameInterval(std::int32_t milliseconds);
int setFrameFrequency(std::int32_t frequency);
int setFrameEasing(std::int32_t easing);   // LINEAR or SINUS
// The selected frames' intervals scaled to sum to `milliseconds`
// (scaleIntervals); kOutOfRange with its refusal in *why (a
// TimingScaleResult), the document unchanged.
int setSelectionDuration(std::int64_t milliseconds, int* why = nullptr);

// The clipboard gets the current frame whole (limbs and transition), and
// with several frames selected every one of them; the document does not
// change.
int copyFrame();
// The clipboard's frame replaces the current one; the frame keeps the rig's
// parents and children (before the first Copy the clipboard holds an
// all-zero frame, whose lists are empty). Several frames copied replace the
// current one and those after it, appended past the last one, and are
// selected.
int pasteFrame();
// Removes the selected frames; never all of them (kCommandRefused, with
// kSceneEveryFrame in *why). The frame now at the first one's place, or the
// new last, becomes current.
int deleteFrame(Outcome* why = nullptr);
// A copy of the last frame, not of the current one, with an interval of
// 500 ms, appended and made current.
int newFrame();
// Copies of the selected frames, with their transitions, inserted after the
// last of them, in order, and selected; the current frame's copy current.
int duplicateCurrentFrame();
// The frame at `from` goes to `to`, the frames between moving up or down
// one place; it stays the current frame.
int moveFrameTo(std::int32_t from, std::int32_t to);
// Every selected frame `delta` places on, as far as the first and the last
// frame allow, the others closing up; they stay selected. kCommandRefused
// when none can move.
int moveSelectedFrames(std::int32_t delta);
