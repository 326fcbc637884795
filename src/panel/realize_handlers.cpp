// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/panel_widgets.h"
#include "panel/realize_handlers.h"

// Fills panelWidgets as GTK realizes the panel's widgets, one pointer for each handler. Refresh,
// progress and sensitivity read these pointers and skip a null one, so a widget takes part only
// once its handler has run. The three angle spins are also made to wrap, so that stepping on from
// one end continues at the other.
void onSpinXyRealize(GtkWidget* widget, gpointer) {
    panelWidgets.spinxy = widget;
    gtk_spin_button_set_wrap(GTK_SPIN_BUTTON(widget), TRUE);
}

void onSpinYzRealize(GtkWidget* widget, gpointer) {
    panelWidgets.spinyz = widget;
    gtk_spin_button_set_wrap(GTK_SPIN_BUTTON(widget), TRUE);
}

void onSpinZxRealize(GtkWidget* widget, gpointer) {
    panelWidgets.spinzx = widget;
    gtk_spin_button_set_wrap(GTK_SPIN_BUTTON(widget), TRUE);
}

// Does not turn wrapping on: unlike an angle, a length's two ends are different values.
void onSpinLengthRealize(GtkWidget* widget, gpointer) { panelWidgets.spinlength = widget; }

// The wrap-around of frame numbers is the value handler's; the spin itself
// does not wrap.
void onSpinFrameNumberRealize(GtkWidget* widget, gpointer) {
    panelWidgets.spinframenumber = widget;
    // With this policy a typed number beyond the range becomes the nearest end instead of being
    // dropped for the old value.
    gtk_spin_button_set_update_policy(GTK_SPIN_BUTTON(widget), GTK_UPDATE_ALWAYS);
}

void onSpinOnionRealize(GtkWidget* widget, gpointer) { panelWidgets.spinonion = widget; }
void onSpinIntervalRealize(GtkWidget* widget, gpointer) { panelWidgets.spininterval = widget; }
void onSpinFreqRealize(GtkWidget* widget, gpointer) { panelWidgets.spinfreq = widget; }
void onComboLimbsRealize(GtkWidget* widget, gpointer) { panelWidgets.combolimbs = widget; }
void onComboToinRealize(GtkWidget* widget, gpointer) { panelWidgets.combotoin = widget; }
void onCheckAlterRealize(GtkWidget* widget, gpointer) { panelWidgets.checkalter = widget; }
void onCheckEnviromentRealize(GtkWidget* widget, gpointer) { panelWidgets.checkenviroment = widget; }
void onEntryFileRealize(GtkWidget* widget, gpointer) { panelWidgets.entryfile = widget; }
void onProgressBar1Realize(GtkWidget* widget, gpointer) { panelWidgets.progressbar1 = widget; }
