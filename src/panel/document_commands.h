// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "editing/frame_commands.h"
#include "editing/history_commands.h"

#include <gtk/gtk.h>

#include <string>

// The panel's side of the commands on the open document that its buttons,
// the menus and the shortcuts of both windows share: the questions, the
// choosers and the messages, around the editing commands (src/editing),
// which change the session. All do nothing before session.state is set.

// The Edit menu's captions, translated: "Undo Change of XY angle", or "Undo"
// when there is nothing to undo; likewise for Redo (src/panel/undo_commands.cpp).
std::string undoCaption();
std::string redoCaption();

// Files (src/panel/document_files.cpp). Each that would drop unsaved changes
// asks first (askToKeepChanges) and does nothing when the user cancels.
void newDocument();
void openDocument();        // a file chooser, then a load of the chosen file
void openRecentDocument(const char* name);
void loadEnteredFile();     // the Load button: the file named in the entry
void saveDocument();        // the entry's name, else the document's, else asks
void saveDocumentAs();      // always asks for a name
void quitEditor();          // EXIT, closing the panel, Escape, Ctrl+Q
// What unsaved changes would give way to; the question names it.
enum NextStep { kClosingEditor, kOpeningFile, kLoadingFile, kStartingAnew };
// The unsaved-changes dialog "Save changes to NAME before closing?" (or
// opening, loading, starting anew: `next`): true when the caller may go on
// (saved, or Don't Save), false on Cancel or a failed save. True at once
// without unsaved changes.
bool askToKeepChanges(NextStep next);

// The file choosers (src/panel/file_chooser.cpp), filtered to animation
// files: the chosen name, or empty when the user cancels.
std::string chooseFileToOpen(GtkWindow* parent);
std::string chooseFileToSave(GtkWindow* parent, const std::string& suggested);
// The recent files under File: a loaded or saved file goes to the top.
void rememberRecentFile(const char* name);
