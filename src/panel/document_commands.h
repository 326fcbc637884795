// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

#include <string>

// The commands on the open document that the panel's buttons, the menus and
// the shortcuts of both windows share, so that each works the same way from
// wherever it is given. All act on editorState and do nothing before it is set.

// Undo and redo (src/panel/undo_commands.cpp). Each refreshes panel and
// preview and calls documentStatusChanged.
bool canUndo();
bool canRedo();
void undoChange();
void redoChange();
// The Edit menu's captions, translated: "Undo Change of XY angle", or "Undo"
// when there is nothing to undo; likewise for Redo.
std::string undoCaption();
std::string redoCaption();
// Edit > Duplicate Frame, Ctrl+D: a copy of the current frame, with its
// transition, inserted after it and made current; one undo step.
void duplicateCurrentFrame();

// Whether the document differs from what was last loaded or saved; undoing
// back to that point counts as unchanged.
bool documentChanged();
// Files calls this after each successful load and save: the document as it
// is now counts as unchanged.
void markDocumentSaved();
// Called after every change, undo, redo, load and save: the title and the
// menus follow the document's state (src/panel/document_title.cpp).
void documentStatusChanged();

// Files (src/panel/document_files.cpp). Each that would drop unsaved changes
// asks first (askToKeepChanges) and does nothing when the user cancels.
// Whatever replaces the document (New, a load, a recovery) does it inside
// recordDocumentChange(wholeDocumentChange(kNewDocument or kLoadDocument), ...)
// of panel/document_change.h, so that it can be undone; the Load button does.
void newDocument();
void openDocument();        // a file chooser, then a load of the chosen file
void openRecentDocument(const char* name);
void loadEnteredFile();     // the Load button: the file named in the entry
void saveDocument();        // the entry's name, else the document's, else asks
void saveDocumentAs();      // always asks for a name
void quitEditor();          // EXIT, closing the panel, Escape, Ctrl+Q
// Start-up: the document just loaded is `name`'s, unchanged, with no undo
// steps, and the title shows it.
void startEditingDocument(const char* name);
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
