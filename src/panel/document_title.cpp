// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/document_title.h"

#include "editing/session_changes.h"
#include "panel/document_name.h"
#include "panel/panel_window.h"
#include "panel/translate.h"

// Builds the panel's title from the session and sets it again when the history or name bit is
// among the changes; without a panel window it does nothing.
std::string documentTitle() {
    return std::string(translate("Zorvalit   O-|-<    ver 0.2.2")) + " - " + (documentChanged() ? "*" : "") +
           documentDisplayName();
}

void followSessionInTitle(unsigned changes) {
    if ((changes & (kHistoryChanged | kNameChanged)) == 0 || panelWindow == nullptr) return;
    gtk_window_set_title(GTK_WINDOW(panelWindow), documentTitle().c_str());
}
