// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/camera_view_items.h"

#include "editing/editing_session.h"
#include "gestures/camera_fit.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

namespace {

// Adds two check items that write their state straight into the session as 1 or 0, and fits the
// camera to the figures on request. The handlers and the fit leave the session alone while no
// scene is open.
void onFollowToggled(GtkCheckMenuItem* item, gpointer) {
    if (session.state.scene == nullptr) return;
    session.state.followFigure = gtk_check_menu_item_get_active(item) ? 1 : 0;
}

void onFloorToggled(GtkCheckMenuItem* item, gpointer) {
    if (session.state.scene == nullptr) return;
    session.state.showFloor = gtk_check_menu_item_get_active(item) ? 1 : 0;
}

// A new check item starts unchecked, so building the menu sends no "toggled". The name, unlike the
// caption, is the same in every language.
void addCheckItem(GtkWidget* menu, const char* caption, const char* name, GCallback toggled) {
    GtkWidget* item = gtk_check_menu_item_new_with_mnemonic(caption);
    gtk_widget_set_name(item, name);
    g_signal_connect(item, "toggled", toggled, nullptr);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
}

}  // namespace

PreviewPicture (*previewPicture)() = nullptr;

void addCameraViewItems(GtkWidget* viewMenu) {
    addCheckItem(viewMenu, translate(N_("Follo_w Figure")), "follow-figure", G_CALLBACK(onFollowToggled));
    addCheckItem(viewMenu, translate(N_("F_loor")), "floor", G_CALLBACK(onFloorToggled));
}

// Asks for the picture at each call, so a resized preview is fitted at its present size.
void fitFigureInPreview() {
    if (session.state.scene == nullptr || previewPicture == nullptr) return;
    const PreviewPicture picture = previewPicture();
    fitFiguresInView(session.state, picture.width, picture.height, picture.fieldOfViewDegrees, picture.nearPlane);
}
