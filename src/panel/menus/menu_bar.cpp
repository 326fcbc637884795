// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/menu_bar.h"

#include "editing/editing_session.h"
#include "editing/history_commands.h"
#include "editing/session_changes.h"
#include "panel/files/document_files.h"
#include "panel/menus/figure_menu.h"
#include "panel/menus/menu_commands.h"
#include "panel/menus/camera_view_items.h"
#include "panel/menus/motion_view_items.h"
#include "panel/menus/pose_menu.h"
#include "panel/menus/preview_commands.h"
#include "panel/menus/reach_item.h"
#include "panel/menus/symmetry_items.h"
#include "panel/menus/recent_files.h"
#include "panel/menus/seeing_items.h"
#include "panel/menus/undo_captions.h"
#include "panel/panel_window.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

#include <string>

// Builds the panel window's menu bar and keeps its changing items in step with the editing
// session, the recent files and the panel's environment check. createMenuBar fills panelMenus, the
// refresh functions read it, and onPanelDestroy empties it, so a refresh before or after the
// window's life finds null pointers and returns. Command items carry their MenuCommand as object
// data, and one handler passes a click or an accelerator on to runMenuCommand. File and Edit are
// refreshed as they are selected, and session changes arrive through followSessionInMenus.
PanelMenus panelMenus;

namespace {

// Holds the command number itself, packed into the pointer, so there is nothing to free;
// kRecentNameKey holds a string the item owns.
constexpr char kCommandKey[] = "zorvalit-menu-command";
constexpr char kRecentNameKey[] = "zorvalit-recent-name";

void onCommandActivate(GtkMenuItem* item, gpointer) {
    // Missing data would read as 0, which is MenuCommand::New, so this handler belongs only on
    // items that had kCommandKey set, as addCommand does.
    runMenuCommand(MenuCommand(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), kCommandKey))));
}

// A shortcut works whether or not its item can be chosen in the menu at the
// moment (Undo with nothing to undo does nothing), and also before the menu
// was ever shown.
gboolean alwaysActivateAccel(GtkWidget*, guint, gpointer) { return TRUE; }

// Returns the new menu, not the item on the bar; a caller that needs the item gets it with
// gtk_menu_get_attach_widget.
GtkWidget* addSubmenu(GtkWidget* bar, const char* caption) {
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(caption);
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
    return menu;
}

GtkWidget* addCommand(GtkWidget* menu, GtkAccelGroup* accelGroup, MenuCommand command) {
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(commandCaption(command));
    g_object_set_data(G_OBJECT(item), kCommandKey, GINT_TO_POINTER(int(command)));
    g_signal_connect(item, "activate", G_CALLBACK(onCommandActivate), nullptr);
    bool first = true;
    // The whole table is walked because a command may have several rows. Redo has Ctrl+Shift+Z and
    // then Ctrl+Y: the first gets GTK_ACCEL_VISIBLE and shows beside the caption, the second works
    // without being shown.
    for (std::size_t i = 0; i < kShortcutCount; ++i) {
        const Shortcut& s = kShortcuts[i];
        if (s.command != command) continue;
        gtk_widget_add_accelerator(item, "activate", accelGroup, s.key, s.modifiers,
                                   first ? GTK_ACCEL_VISIBLE : GtkAccelFlags(0));
        // The signal belongs to the item, not to one key, so a single connection answers for all
        // its shortcuts.
        if (first) g_signal_connect(item, "can-activate-accel", G_CALLBACK(alwaysActivateAccel), nullptr);
        first = false;
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    return item;
}

// The preview's key of `action` beside `item`, on a group of the item's own
// that no window has: a panel accelerator would take the letter from the
// entries, where it is text.
void showPreviewKey(GtkWidget* item, PreviewAction action) {
    for (std::size_t i = 0; i < kPreviewKeyCount; ++i) {
        if (kPreviewKeys[i].action != action) continue;
        GtkAccelGroup* shownOnly = gtk_accel_group_new();
        gtk_widget_add_accelerator(item, "activate", shownOnly, kPreviewKeys[i].key, kPreviewKeys[i].modifiers,
                                   GTK_ACCEL_VISIBLE);
        // Hands the only reference we hold to the item, so the group lives as long as the item and
        // goes with it.
        g_object_set_data_full(G_OBJECT(item), "zorvalit-preview-key", shownOnly, g_object_unref);
        return;
    }
}

void addSeparator(GtkWidget* menu) { gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new()); }

void onRecentActivate(GtkMenuItem* item, gpointer) {
    const char* name = static_cast<const char*>(g_object_get_data(G_OBJECT(item), kRecentNameKey));
    // Copied: the item is rebuilt whenever File opens again, which a dialog
    // of the opening can let happen.
    const std::string chosen = name != nullptr ? name : "";
    if (!chosen.empty()) openRecentDocument(chosen.c_str());
}

// "_1 walk.sff": a mnemonic by number, the file's own underscores kept.
std::string recentCaption(int number, const std::string& file) {
    // A mnemonic is one character, so only 1 to 9 get one: 9 gives "_9  ", 10 gives "10  ".
    std::string caption = number < 10 ? "_" + std::to_string(number) + "  " : std::to_string(number) + "  ";
    gchar* shown = g_filename_display_basename(file.c_str());
    // A doubled underscore is drawn as one, so "my_walk.sff" as number 1 becomes "_1
    // my__walk.sff" and reads "1  my_walk.sff". Going byte by byte does not split a character: in
    // UTF-8 the underscore's byte never occurs inside a longer one.
    for (const char* c = shown; *c != '\0'; ++c) {
        caption += *c;
        if (*c == '_') caption += '_';
    }
    g_free(shown);
    return caption;
}

// The File menu is about to open: files used since, by this editor or
// another program, show; files deleted since show no more.
void onFileMenuSelect(GtkMenuItem*, gpointer) { refreshRecentFiles(); }
// Undo, Redo and Delete Frame are brought up to date here whatever change notices came before.
void onEditMenuSelect(GtkMenuItem*, gpointer) { refreshEditMenu(); }

// The menu item follows the panel's check; the check follows the menu item.
// Each sets the other only when they differ, so neither loops.
void onEnvironmentCheckToggled(GtkToggleButton* check, gpointer) {
    // Null until createMenuBar has stored the item, and again once onPanelDestroy has emptied
    // panelMenus.
    if (panelMenus.environment == nullptr) return;
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(panelMenus.environment), gtk_toggle_button_get_active(check));
}

void onEnvironmentItemToggled(GtkCheckMenuItem* item, gpointer) {
    GtkWidget* check = panelWidgetNamed("checkenviroment");
    if (check != nullptr) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(check), gtk_check_menu_item_get_active(item));
}

void onPanelDestroy(GtkWidget* window, gpointer) {
    // When createMenuBar has already run for a newer window, the end of the older one must not
    // wipe the newer one's pointers.
    if (panelWindow != window) return;
    panelWindow = nullptr;
    panelMenus = PanelMenus{};
}

GtkWidget* addEnvironmentItem(GtkWidget* menu, GtkWidget* window) {
    GtkWidget* item = gtk_check_menu_item_new_with_mnemonic(translate(N_("_Display Environment")));
    gtk_widget_set_name(item, "display-environment");
    // The check must be stored on `window` under this name before createMenuBar runs; without it
    // the item starts unticked and does not follow the check.
    GtkWidget* check = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(window), "checkenviroment"));
    if (check != nullptr) {
        // The state is copied before either "toggled" handler is connected, so setting it up
        // triggers neither.
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(check)));
        g_signal_connect(check, "toggled", G_CALLBACK(onEnvironmentCheckToggled), nullptr);
    }
    g_signal_connect(item, "toggled", G_CALLBACK(onEnvironmentItemToggled), nullptr);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    return item;
}

}  // namespace

GtkWidget* addCommandItem(GtkWidget* menu, GtkAccelGroup* accelGroup, MenuCommand command) {
    return addCommand(menu, accelGroup, command);
}

GtkWidget* createMenuBar(GtkWidget* window) {
    panelWindow = window;
    // Pointers left from an earlier window go before any item is made, so no refresh reaches
    // widgets of that window.
    panelMenus = PanelMenus{};
    g_signal_connect(window, "destroy", G_CALLBACK(onPanelDestroy), nullptr);
    GtkAccelGroup* accelGroup = gtk_accel_group_new();
    gtk_window_add_accel_group(GTK_WINDOW(window), accelGroup);
    // The window holds its own reference now; `accelGroup` stays usable below because the window
    // keeps it alive.
    g_object_unref(accelGroup);

    GtkWidget* bar = gtk_menu_bar_new();
    panelMenus.bar = bar;

    GtkWidget* file = addSubmenu(bar, translate(N_("_File")));
    panelMenus.fileMenu = file;
    addCommand(file, accelGroup, MenuCommand::New);
    addCommand(file, accelGroup, MenuCommand::Open);
    addCommand(file, accelGroup, MenuCommand::Save);
    addCommand(file, accelGroup, MenuCommand::SaveAs);
    addCommand(file, accelGroup, MenuCommand::Export);
    // Kept in panelMenus because refreshRecentFiles finds the place of the recent files by it, and
    // hides it when there are none, so that it does not stand right against the separator before
    // Quit.
    panelMenus.recentSeparator = gtk_separator_menu_item_new();
    gtk_menu_shell_append(GTK_MENU_SHELL(file), panelMenus.recentSeparator);
    addSeparator(file);
    addCommand(file, accelGroup, MenuCommand::Quit);
    g_signal_connect(gtk_menu_get_attach_widget(GTK_MENU(file)), "select", G_CALLBACK(onFileMenuSelect), nullptr);

    GtkWidget* edit = addSubmenu(bar, translate(N_("_Edit")));
    panelMenus.undo = addCommand(edit, accelGroup, MenuCommand::Undo);
    panelMenus.redo = addCommand(edit, accelGroup, MenuCommand::Redo);
    addSeparator(edit);
    addCommand(edit, accelGroup, MenuCommand::Copy);
    addCommand(edit, accelGroup, MenuCommand::Paste);
    panelMenus.deleteFrame = addCommand(edit, accelGroup, MenuCommand::DeleteFrame);
    addCommand(edit, accelGroup, MenuCommand::NewFrame);
    addCommand(edit, accelGroup, MenuCommand::DuplicateFrame);
    addCommand(edit, accelGroup, MenuCommand::Timing);
    addSeparator(edit);
    addCommand(edit, accelGroup, MenuCommand::MirrorPose);
    addCommand(edit, accelGroup, MenuCommand::CopyRightToLeft);
    addCommand(edit, accelGroup, MenuCommand::CopyLeftToRight);
    addCommand(edit, accelGroup, MenuCommand::ResetLimb);
    addCommand(edit, accelGroup, MenuCommand::ResetFrame);
    addCommand(edit, accelGroup, MenuCommand::ShortestTurns);
    addSeparator(edit);
    addReachItem(edit);
    addSymmetricPosingItem(edit);
    g_signal_connect(gtk_menu_get_attach_widget(GTK_MENU(edit)), "select", G_CALLBACK(onEditMenuSelect), nullptr);

    addPoseMenu(bar);

    GtkWidget* view = addSubmenu(bar, translate(N_("_View")));
    panelMenus.environment = addEnvironmentItem(view, window);
    addMotionViewItems(view);
    addSeeingItems(view);
    // The camera commands have no row in kShortcuts, so addCommand gives them no working
    // accelerator; showPreviewKey only displays the key the preview answers to.
    showPreviewKey(addCommand(view, accelGroup, MenuCommand::ResetCamera), PreviewAction::ResetCamera);
    showPreviewKey(addCommand(view, accelGroup, MenuCommand::FrontView), PreviewAction::FrontView);
    showPreviewKey(addCommand(view, accelGroup, MenuCommand::SideView), PreviewAction::SideView);
    showPreviewKey(addCommand(view, accelGroup, MenuCommand::TopView), PreviewAction::TopView);
    addCameraViewItems(view);
    showPreviewKey(addCommand(view, accelGroup, MenuCommand::FitFigure), PreviewAction::FitFigure);

    addFigureMenu(bar, accelGroup);

    GtkWidget* help = addSubmenu(bar, translate(N_("_Help")));
    addCommand(help, accelGroup, MenuCommand::UserGuide);
    addCommand(help, accelGroup, MenuCommand::KeyboardShortcuts);
    addCommand(help, accelGroup, MenuCommand::About);

    // Must come before refreshRecentFiles: shown afterwards, the separator hidden for an empty
    // recent list would appear again.
    gtk_widget_show_all(bar);
    refreshRecentFiles();
    refreshEditMenu();
    return bar;
}

void refreshEditMenu() {
    // One test serves for redo and deleteFrame too, since createMenuBar sets all three before it
    // calls this.
    if (panelMenus.undo == nullptr) return;
    gtk_menu_item_set_label(GTK_MENU_ITEM(panelMenus.undo), undoCaption().c_str());
    // The caption is shown letter for letter, so an underscore in it stays visible and does not
    // become a mnemonic.
    gtk_menu_item_set_use_underline(GTK_MENU_ITEM(panelMenus.undo), FALSE);
    gtk_widget_set_sensitive(panelMenus.undo, canUndo());
    gtk_menu_item_set_label(GTK_MENU_ITEM(panelMenus.redo), redoCaption().c_str());
    gtk_menu_item_set_use_underline(GTK_MENU_ITEM(panelMenus.redo), FALSE);
    gtk_widget_set_sensitive(panelMenus.redo, canRedo());
    const EditorState* state = editableState();
    // At least one frame has to stay: with 5 frames, 3 selected leave the item choosable (3 < 5),
    // all 5 do not. Without an editable state it stays choosable.
    gtk_widget_set_sensitive(panelMenus.deleteFrame,
                             state == nullptr || state->selection().size() < state->scene->count());
}

// `changes` is a set of bits and several may come at once, hence two separate tests. A change of
// frames alone does not touch the Edit menu here; onEditMenuSelect catches up when it opens.
void followSessionInMenus(unsigned changes) {
    if ((changes & kHistoryChanged) != 0) refreshEditMenu();
    if ((changes & kFramesChanged) != 0) refreshFigureMenu();
}

void refreshRecentFiles() {
    if (panelMenus.fileMenu == nullptr) return;
    // The old items go first, so that the position worked out below counts only the fixed ones,
    // and the list is cleared so that no pointer to a destroyed item remains.
    for (GtkWidget* item : panelMenus.recentItems) gtk_widget_destroy(item);
    panelMenus.recentItems.clear();
    const std::vector<std::string> files = recentFiles();
    // Just after the separator that follows Save As.
    GList* children = gtk_container_get_children(GTK_CONTAINER(panelMenus.fileMenu));
    // Five commands stand before the separator, at 0 to 4, so it has index 5 and the first recent
    // file goes in at 6, the next at 7. Looking the index up keeps this right when commands are
    // added above.
    int position = g_list_index(children, panelMenus.recentSeparator) + 1;
    g_list_free(children);
    int number = 1;
    for (const std::string& file : files) {
        GtkWidget* item = gtk_menu_item_new_with_mnemonic(recentCaption(number++, file).c_str());
        // The item owns this copy of the full name and frees it when destroyed, which is why
        // onRecentActivate copies it before opening. The caption has only the base name.
        g_object_set_data_full(G_OBJECT(item), kRecentNameKey, g_strdup(file.c_str()), g_free);
        gchar* shown = g_filename_display_name(file.c_str());
        // The full name tells apart two files with the same base name in different folders.
        gtk_widget_set_tooltip_text(item, shown);
        g_free(shown);
        g_signal_connect(item, "activate", G_CALLBACK(onRecentActivate), nullptr);
        gtk_menu_shell_insert(GTK_MENU_SHELL(panelMenus.fileMenu), item, position++);
        // The show_all of createMenuBar covered only the items there were then, so each new one is
        // shown by itself.
        gtk_widget_show(item);
        panelMenus.recentItems.push_back(item);
    }
    gtk_widget_set_visible(panelMenus.recentSeparator, !files.empty());
}
