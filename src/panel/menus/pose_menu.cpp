// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/pose_menu.h"

#include "editing/editing_session.h"
#include "editing/pose_commands.h"
#include "panel/dialogs/pose_dialogs.h"
#include "panel/menus/pose_pictures.h"
#include "panel/translate.h"
#include "pose/symmetry.h"
#include "reasons/reason.h"

#include <glib/gi18n.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// The names of the shipped poses, so that the translators see them.
const char* const kShippedNames[] = {
    N_("Stand"), N_("T-Pose"), N_("Arms Out"), N_("Arms Up"), N_("Star"), N_("Sit"), N_("Crouch"),
    N_("Walk Contact"), N_("Walk Passing"), N_("Run Contact"), N_("Run Passing"), N_("Punch"), N_("Kick"),
};

constexpr char kPoseNameKey[] = "zorvalit-pose-name";

PoseLibrary library;
// The bad pose files already said: the menu reads the folders at every
// opening, and one line per file is enough.
std::set<std::string> saidSkipped;
GtkWidget* poseMenu = nullptr;

enum class Use { Whole, Mirrored, SelectedLimb };

// The chosen item's pose, copied: applying it tells the views, and nothing
// they do may pull the library from under it. False when it is gone.
bool chosenPose(GtkMenuItem* item, Frame* pose) {
    const char* name = static_cast<const char*>(g_object_get_data(G_OBJECT(item), kPoseNameKey));
    const PoseEntry* entry = name != nullptr ? library.find(name) : nullptr;
    if (entry == nullptr) return false;
    *pose = entry->frame;
    return true;
}

void onWholeActivate(GtkMenuItem* item, gpointer) {
    Frame pose;
    if (chosenPose(item, &pose)) applyPose(pose, false);
}

void onMirroredActivate(GtkMenuItem* item, gpointer) {
    Frame pose;
    if (chosenPose(item, &pose)) applyPose(pose, true);
}

void onSelectedLimbActivate(GtkMenuItem* item, gpointer) {
    Frame pose;
    if (chosenPose(item, &pose) && session.state.scene != nullptr) {
        applyPoseToLimb(pose, session.state.selectedLimb, false);
    }
}

// The menu shows what the dialogs left when it opens next.
void onSaveActivate(GtkMenuItem*, gpointer) { savePoseAsked(library); }
void onDeleteActivate(GtkMenuItem*, gpointer) { deletePoseAsked(library); }

void onPoseMenuSelect(GtkMenuItem*, gpointer) { refreshPoseMenu(); }

void addPoseItem(GtkWidget* menu, const PoseEntry& pose, Use use) {
    GtkWidget* item = gtk_image_menu_item_new_with_label(poseCaption(pose).c_str());
    Frame shown = pose.frame;
    if (use == Use::Mirrored) mirrorPose(shown);
    GdkPixbuf* picture = posePicture(shown);
    gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(item), gtk_image_new_from_pixbuf(picture));
    g_object_unref(picture);
    // Desktops that hide menu pictures would leave nothing to tell the
    // poses apart by but their names.
    gtk_image_menu_item_set_always_show_image(GTK_IMAGE_MENU_ITEM(item), TRUE);
    g_object_set_data_full(G_OBJECT(item), kPoseNameKey, g_strdup(pose.name.c_str()), g_free);
    GCallback activate = use == Use::Whole      ? G_CALLBACK(onWholeActivate)
                         : use == Use::Mirrored ? G_CALLBACK(onMirroredActivate)
                                                : G_CALLBACK(onSelectedLimbActivate);
    g_signal_connect(item, "activate", activate, nullptr);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
}

// Every pose, the user's after the shipped ones behind a separator.
void addPoseList(GtkWidget* menu, Use use) {
    bool shippedSeen = false;
    bool ownSeen = false;
    for (const PoseEntry& pose : library.poses) {
        if (pose.own && !ownSeen && shippedSeen) gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
        (pose.own ? ownSeen : shippedSeen) = true;
        addPoseItem(menu, pose, use);
    }
}

GtkWidget* addPoseSubmenu(GtkWidget* menu, const char* caption, const char* name, Use use) {
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(caption);
    gtk_widget_set_name(item, name);
    GtkWidget* submenu = gtk_menu_new();
    addPoseList(submenu, use);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), submenu);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    return item;
}

GtkWidget* addAction(GtkWidget* menu, const char* caption, const char* name, GCallback activate) {
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(caption);
    gtk_widget_set_name(item, name);
    g_signal_connect(item, "activate", activate, nullptr);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    return item;
}

void onMenuDestroy(GtkWidget* menu, gpointer) {
    if (poseMenu == menu) poseMenu = nullptr;
}

}  // namespace

void setShippedPoseFolder(const std::string& folder) { library.shippedFolder = folder; }

const PoseLibrary& poseMenuLibrary() { return library; }

std::string poseCaption(const PoseEntry& pose) {
    if (pose.own) return pose.name;
    for (const char* shipped : kShippedNames) {
        if (pose.name == shipped) return translate(shipped);
    }
    return pose.name;
}

void addPoseMenu(GtkWidget* bar) {
    GtkWidget* top = gtk_menu_item_new_with_mnemonic(translate(N_("_Pose")));
    poseMenu = gtk_menu_new();
    g_signal_connect(poseMenu, "destroy", G_CALLBACK(onMenuDestroy), nullptr);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), poseMenu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
    // Filled when it opens: reading the poses and drawing their pictures
    // is no part of the start.
    g_signal_connect(top, "select", G_CALLBACK(onPoseMenuSelect), nullptr);
}

void refreshPoseMenu() {
    library.userFolder = userPoseFolderFromEnvironment();
    library.reload();
    for (const Outcome& skipped : library.skipped) {
        // The reason names the file; a file broken another way later is said again.
        const std::string why = describe(skipped);
        if (!saidSkipped.insert(why).second) continue;
        // TRANSLATORS: a pose file the Pose menu passes over, and why.
        std::fprintf(stderr, translate("zorvalit: pose not offered: %s\n"), why.c_str());
    }
    if (poseMenu == nullptr) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(poseMenu));
    for (GList* c = children; c != nullptr; c = c->next) gtk_widget_destroy(GTK_WIDGET(c->data));
    g_list_free(children);

    addPoseList(poseMenu, Use::Whole);
    gtk_menu_shell_append(GTK_MENU_SHELL(poseMenu), gtk_separator_menu_item_new());
    addPoseSubmenu(poseMenu, translate(N_("Apply _Mirrored")), "pose-apply-mirrored", Use::Mirrored);
    addPoseSubmenu(poseMenu, translate(N_("Apply to Selected _Limb")), "pose-apply-to-limb", Use::SelectedLimb);
    gtk_menu_shell_append(GTK_MENU_SHELL(poseMenu), gtk_separator_menu_item_new());
    addAction(poseMenu, translate(N_("_Save Pose…")), "pose-save", G_CALLBACK(onSaveActivate));
    GtkWidget* remove = addAction(poseMenu, translate(N_("_Delete Pose…")), "pose-delete", G_CALLBACK(onDeleteActivate));
    const bool anyOwn = std::any_of(library.poses.begin(), library.poses.end(), [](const PoseEntry& p) { return p.own; });
    gtk_widget_set_sensitive(remove, anyOwn);
    gtk_widget_show_all(poseMenu);
}
