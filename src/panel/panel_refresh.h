// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The widgets follow the session: refresh, playback and the sensitivity.

// Writes the model into the widgets with their value handlers blocked, so
// showing never changes the document. Does nothing before the widgets are
// realized or the session has its document (session.state.scene).
void refreshPanel();
// The panel's listener of the session (editing/session_changes.h): a change
// of the frames, the current frame or the selected limb is shown, except
// the one a value handler makes, which its widget shows already.
void followSessionInPanel(unsigned changes);
// While playing: FRAME NUMBER shows `frame`, the frame being played. Only
// that spin changes, with its handler blocked, so neither the document nor
// playback is touched; the other controls keep what they show.
void showPlayedFrame(std::int32_t frame);
// Shows the playback progress, clamped to [0, 1]; NaN shows as 0.
void setProgress(float fraction);
// Stores the sensitivity and makes it the step of the angle and length spins
// and of the placement row's.
void applySensitivity(float sensitivity);
