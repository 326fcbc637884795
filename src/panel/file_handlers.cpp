// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/file_handlers.h"
#include "panel/files/document_files.h"

#include <cstdio>
#include <string>

// Passes the file buttons and the window's close on to the document commands.
void onButtonLoadClicked(GtkButton*, gpointer) { loadEnteredFile(); }

void onButtonSaveClicked(GtkButton*, gpointer) { saveDocument(); }

gboolean onPanelDeleteEvent(GtkWidget*, GdkEvent*, gpointer) {
    quitEditor();
    // TRUE stops GTK from destroying the window, even after a Cancel.
    return TRUE;
}
