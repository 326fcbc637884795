// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editing_session.h"
#include "panel/files/document_files.h"
#include "panel/panel_refresh.h"
#include "panel/panel_units.h"
#include "panel/setting_handlers.h"

// Carries changes of the panel's setting widgets over to the editor. The onion, alter and
// environment handlers write straight into session.state, and do nothing while it has no scene.
// The sensitivity scale and the exit button hand over to applySensitivity and quitEditor without
// that test, and a spin's text change is taken without effect.
void onSpinOnionValueChanged(GtkSpinButton* spin, gpointer) {
    if (session.state.scene == nullptr) return;
    session.state.onionOpacity = static_cast<float>(gtk_spin_button_get_value(spin) * double(kOpacityPerPercent));
}

void onScaleCsValueChanged(GtkRange* scale, gpointer) {
    applySensitivity(static_cast<float>(gtk_range_get_value(scale)));
}

void onCheckAlterToggled(GtkToggleButton* check, gpointer) {
    if (session.state.scene == nullptr) return;
    session.state.alterChildren = gtk_toggle_button_get_active(check) ? 1 : 0;
}

void onCheckEnviromentToggled(GtkToggleButton* check, gpointer) {
    if (session.state.scene == nullptr) return;
    session.state.showEnvironment = gtk_toggle_button_get_active(check) ? 1 : 0;
}

// Text typed into a spin counts once the spin takes it as its value.
void onSpinTextChanged(GtkEditable*, gpointer) {}

void onButtonExitClicked(GtkButton*, gpointer) { quitEditor(); }
