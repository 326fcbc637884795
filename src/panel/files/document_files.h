// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once


// Files (src/panel/files/document_files.cpp). Each that would drop unsaved changes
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
