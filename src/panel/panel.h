// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editing_session.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <string>

// The control panel as the rest of the program uses it; its handlers stay
// inside src/panel.

// Builds the hidden control panel window "window1" with every widget placed,
// configured and connected to its handler. Call once, after gtk_init and the
// binding of the message domain; the caller shows the window.
GtkWidget* createControlPanel();
// "delete-event" of the panel window (the window manager's close): quits as
// EXIT does, asking first about unsaved changes; the window stays for the
// shutdown. Start-up connects it.
gboolean onPanelDeleteEvent(GtkWidget* window, GdkEvent* event, gpointer userData);

// The panel edits the session (editing/editing_session.h); until start-up
// sets session.state every handler leaves the model alone.

// Writes the model into the widgets with their value handlers blocked, so
// showing never changes the document. Does nothing before the widgets are
// realized or session.state is set.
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

// A failure that must not pass for a success (a file that would not load or
// save): the reason goes under "Debug Messages" and, as one line, to
// standard error.
void showFailure(const std::string& reason);
// A message that is no failure ("Saved walk.sff: 6 frames"), in the same line;
// an empty text clears it.
void showMessage(const std::string& text);
// Puts `name` into the Filename entry, so that Save writes back to the file
// the document came from. A name that is not UTF-8 cannot be held by the
// entry and leaves it as it was.
void showFileName(const char* name);
