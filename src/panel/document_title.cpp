// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/document_title.h"

#include "panel/document_commands.h"
#include "panel/document_name.h"
#include "panel/document_recovery.h"
#include "panel/frame_strip.h"
#include "panel/menu_bar.h"
#include "panel/panel_window.h"
#include "panel/translate.h"

std::string documentTitle() {
    return std::string(translate("Zorvalit   O-|-<    ver 0.2.2")) + " - " + (documentChanged() ? "*" : "") +
           documentDisplayName();
}

void documentStatusChanged() {
    if (panelWindow != nullptr) gtk_window_set_title(GTK_WINDOW(panelWindow), documentTitle().c_str());
    refreshEditMenu();
    followDocumentInRecovery();
    // Every edit and undo ends here: the thumbnail of a changed frame follows.
    refreshFrameStrip();
}
