// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/editor_state.h"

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

// The editor state the panel edits; set by start-up once the document has
// its first frame. Until then every handler leaves the model alone.
extern EditorState* editorState;

// Writes the model into the widgets with their value handlers blocked, so
// showing never changes the document. Does nothing before the widgets are
// realized or editorState is set.
void refreshPanel();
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
