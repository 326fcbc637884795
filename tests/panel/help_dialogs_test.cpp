// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "panel/dialogs/user_guide.h"
#include "panel/menus/menu_bar.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Chooses entries of the Help menu in a shown panel and checks the window or the opener call that
// results. chooseHelp finds the new window by comparing the top-level lists from before and after
// the activation and keeps it in dialog, which the tests read and TearDown destroys. Table rows
// and message texts are read back by walking the widget tree for labels. The guide tests swap the
// global uriOpener for a scripted function that records into the shared opener, so SetUp resets
// that record and TearDown puts openWithDesktop and an empty guide path back.
class HelpDialogTest : public ShownPanelTest {
protected:
    void TearDown() override {
        if (dialog != nullptr) gtk_widget_destroy(dialog);
        ShownPanelTest::TearDown();
    }

    // Chooses Help > `caption` and returns the window it opened.
    GtkWidget* chooseHelp(const char* caption) {
        // GTK hands out the list without references to its widgets, so these pointers serve for
        // comparison alone; the list itself is freed below.
        GList* before = gtk_window_list_toplevels();
        GList* menus = gtk_container_get_children(GTK_CONTAINER(panelMenus.bar));
        // Help is taken to be the last menu of the bar. A menu added behind it would make the
        // caption lookup search the wrong one.
        GtkWidget* help = gtk_menu_item_get_submenu(GTK_MENU_ITEM(g_list_last(menus)->data));
        g_list_free(menus);
        GList* items = gtk_container_get_children(GTK_CONTAINER(help));
        for (GList* i = items; i != nullptr; i = i->next) {
            // The caption is compared with the raw label, so it must include the mnemonic
            // underscore, as in "_About". g_strcmp0 also accepts a null label.
            if (g_strcmp0(gtk_menu_item_get_label(GTK_MENU_ITEM(i->data)), caption) == 0) {
                gtk_menu_item_activate(GTK_MENU_ITEM(i->data));
            }
        }
        g_list_free(items);
        pumpEvents();
        GList* after = gtk_window_list_toplevels();
        for (GList* w = after; w != nullptr; w = w->next) {
            // Hidden top-levels are passed over, and of several new visible windows the last in
            // the list is kept. If none matches, dialog keeps its value, which is null on a test's
            // first call.
            if (g_list_find(before, w->data) == nullptr && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
                dialog = GTK_WIDGET(w->data);
            }
        }
        g_list_free(before);
        g_list_free(after);
        return dialog;
    }

    // Owned by the fixture once set: TearDown destroys it, so a test must not do so itself.
    GtkWidget* dialog = nullptr;
};

// Depth first, with the given widget itself included. Each level frees its own child list; the
// collected labels still belong to the dialog and are valid only while it lives.
void collectLabels(GtkWidget* widget, std::vector<GtkWidget*>& labels) {
    if (GTK_IS_LABEL(widget)) labels.push_back(widget);
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c != nullptr; c = c->next) collectLabels(GTK_WIDGET(c->data), labels);
        g_list_free(children);
    }
}

// Each row of the dialog's table: the keys, and what they do.
std::map<std::string, std::string> shortcutRows(GtkWidget* dialog) {
    std::vector<GtkWidget*> labels;
    collectLabels(dialog, labels);
    // Keyed by the row in the table, so that the two labels of a row meet in one pair whatever
    // order the walk finds them in.
    std::map<guint, std::pair<std::string, std::string>> rows;
    for (GtkWidget* label : labels) {
        GtkWidget* parent = gtk_widget_get_parent(label);
        if (!GTK_IS_TABLE(parent)) continue;
        guint left = 0, top = 0, right = 0;
        gtk_container_child_get(GTK_CONTAINER(parent), label, "left-attach", &left, "right-attach", &right,
                                "top-attach", &top, nullptr);
        // A label attached from 0 to 2 spans two columns and is skipped; one from 1 to 2 spans one
        // and becomes the description, since its left is not 0.
        if (right - left != 1) continue;   // a heading
        (left == 0 ? rows[top].first : rows[top].second) = gtk_label_get_text(GTK_LABEL(label));
    }
    std::map<std::string, std::string> byKeys;
    // Rows come in ascending order, so of two with the same keys the lower one's description
    // stays.
    for (const auto& row : rows) byKeys[row.second.first] = row.second.second;
    return byKeys;
}

TEST_F(HelpDialogTest, KeyboardShortcutsListsTheKeysOfBothWindows) {
    ASSERT_NE(chooseHelp("_Keyboard Shortcuts"), nullptr);
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), GTK_WINDOW(window));
    const std::map<std::string, std::string> rows = shortcutRows(dialog);
    // The maps are compared whole, so a row that is added, dropped or reworded in the dialog needs
    // the same change here. Descriptions may repeat, as "Redo" does, but each key text stands
    // once.
    const std::map<std::string, std::string> expected = {
        {"Ctrl+N", "New"},
        {"Ctrl+O", "Open"},
        {"Ctrl+S", "Save"},
        {"Shift+Ctrl+S", "Save As"},
        {"Ctrl+Q", "Quit"},
        {"Ctrl+Z", "Undo"},
        {"Shift+Ctrl+Z", "Redo"},
        {"Ctrl+Y", "Redo"},
        {"Ctrl+D", "Duplicate Frame"},
        {"Ctrl+M", "Mirror Pose"},
        {"Shift+Ctrl+R", "Copy Right Side to Left"},
        {"Shift+Ctrl+L", "Copy Left Side to Right"},
        {"F1", "User Guide"},
        {"Ctrl+Page Up", "Previous Figure"},
        {"Ctrl+Page Down", "Next Figure"},
        {"Page Up", "Previous frame"},
        {"Page Down", "Next frame"},
        {"Home", "First frame"},
        {"End", "Last frame"},
        {"Space", "Start or stop playback"},
        {"Tab", "Select the next limb"},
        {"Shift+Tab", "Select the previous limb"},
        {"0", "Reset the camera"},
        {"1", "View from the front"},
        {"3", "View from the side"},
        {"7", "View from the top"},
        {"F", "Fit the figures in the view"},
        {"Left Right Up Down", "Turn the camera (hold)"},
        {"Escape", "Quit"},
        {"Ctrl+drag a hand or foot", "Reach: the arm or leg bends to bring it to the pointer"},
        {"Drag the root's ring", "Move the figure over the ground (Shift: up and down, Ctrl: turn it)"},
        {"Left Right", "Go to the frame before or after"},
        {"Shift+Left Shift+Right", "Select the frames on the way too"},
        {"Shift+Ctrl+Left Shift+Ctrl+Right", "Move the selected frames"},
        {"Ctrl+A", "Select every frame"},
        {"Delete", "Delete the selected frames"},
        {"Shift+click", "Select the frames from the last one clicked"},
        {"Ctrl+click", "Add a frame to the selection or drop it"},
        {"Double-click an interval", "Type the frame's interval in place"},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(HelpDialogTest, AboutNamesTheVersionAndTheLicence) {
    ASSERT_NE(chooseHelp("_About"), nullptr);
    ASSERT_TRUE(GTK_IS_ABOUT_DIALOG(dialog));
    GtkAboutDialog* about = GTK_ABOUT_DIALOG(dialog);
    EXPECT_STREQ(gtk_about_dialog_get_program_name(about), "Zorvalit");
    EXPECT_STREQ(gtk_about_dialog_get_version(about), ZORVALIT_VERSION);
    const std::string licence = gtk_about_dialog_get_license(about);
    // rfind from position 0 can match at the very start or not at all, so this demands that the
    // text begins with the identifier.
    EXPECT_EQ(licence.rfind("GPL-3.0-or-later", 0), 0u) << licence;
    EXPECT_NE(licence.find("either version 3 of the License, or (at your option) any later version"),
              std::string::npos);
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), GTK_WINDOW(window));
}

// The desktop's opener, scripted: what it was asked to open, and how it answers.
struct ScriptedOpener {
    std::vector<std::string> uris;
    // 0 means the guide was opened; with any other value scriptedOpen also hands out why.
    int result = 0;
    std::string why;
};
// A free function has no object to record into, so the script is global and has to be reset for
// each test.
ScriptedOpener opener;

int scriptedOpen(GtkWindow*, const char* uri, std::string* why) {
    opener.uris.push_back(uri);
    if (opener.result != 0) *why = opener.why;
    return opener.result;
}

// Every text of the dialog's labels, one after the other, and whether each
// of them can be selected (to copy the path).
std::string dialogText(GtkWidget* dialog, bool* allSelectable) {
    std::vector<GtkWidget*> labels;
    // The message area leaves out the dialog's buttons, whose labels would otherwise count as text
    // that cannot be selected. With no label at all the flag ends up false.
    collectLabels(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog)), labels);
    std::string text;
    *allSelectable = !labels.empty();
    for (GtkWidget* label : labels) {
        // The newline after each text lets a test ask for the path as a line of its own.
        text += std::string(gtk_label_get_text(GTK_LABEL(label))) + "\n";
        *allSelectable = *allSelectable && gtk_label_get_selectable(GTK_LABEL(label));
    }
    return text;
}

class UserGuideTest : public HelpDialogTest {
protected:
    void SetUp() override {
        HelpDialogTest::SetUp();
        // A failure here skips the test body, but TearDown still runs, and it does not depend on
        // the opener having been swapped.
        ASSERT_FALSE(temp.path.empty());
        opener = ScriptedOpener{};
        uriOpener = scriptedOpen;
    }
    void TearDown() override {
        uriOpener = openWithDesktop;
        setUserGuidePath(std::string());
        HelpDialogTest::TearDown();
    }

    // A README at `name` under the temporary directory; its full path.
    std::string writeGuide(const std::string& name) {
        const std::filesystem::path path = temp.file(name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "# Zorvalit\n";
        // canonical needs the file to exist, so it comes after the write. It resolves links in the
        // temporary directory's own path, which keeps the result comparable with the path that is
        // opened.
        return std::filesystem::canonical(path).string();
    }

    // The space in the name shows that a URI is opened, not a path.
    const TempDir temp{"zorvalit guide"};
};

// The build tree holds a link to the source tree's README: the source's opens,
// where the pages of docs/ and every file the README links to lie beside it.
TEST_F(UserGuideTest, HelpUserGuideOpensTheReadmeALinkLeadsTo) {
    const std::string readme = writeGuide("source/README.md");
    const std::filesystem::path link = temp.file("build/share/doc/zorvalit/README.md");
    std::filesystem::create_directories(link.parent_path());
    // The target comes first and is absolute, so the link holds although it lies in a different
    // directory.
    std::filesystem::create_symlink(readme, link);
    setUserGuidePath(link.string());

    EXPECT_EQ(chooseHelp("_User Guide"), nullptr) << "a window opened although the guide did";
    // readme starts with a slash, which makes three after "file:", and the space of the
    // directory's name becomes %20.
    std::string uri = "file://" + readme;
    uri.replace(uri.find(' '), 1, "%20");
    EXPECT_EQ(opener.uris, std::vector<std::string>{uri});
    EXPECT_EQ(messageLineText(), "");
}

TEST_F(UserGuideTest, WhenNothingOpensTheGuideTheMessageLineAndADialogSayWhereItIs) {
    const std::string readme = writeGuide("share/doc/zorvalit/README.md");
    setUserGuidePath(readme);
    opener.result = -1;
    opener.why = "No application is registered as handling this file";

    ASSERT_NE(chooseHelp("_User Guide"), nullptr);
    EXPECT_EQ(opener.uris.size(), 1u);
    EXPECT_EQ(messageLineText(), readme + ": no program opens it");
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), GTK_WINDOW(window));
    bool selectable = false;
    const std::string text = dialogText(dialog, &selectable);
    // The leading newline also requires some text in front of the path.
    EXPECT_NE(text.find("\n" + readme + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(opener.why), std::string::npos) << text;
    EXPECT_TRUE(selectable);
}

// A package installed without its documentation (as minimal systems
// install them) still says where the guide belongs.
TEST_F(UserGuideTest, AMissingGuideIsNamedAndNothingIsOpened) {
    // canonical fails on a path that does not exist, so it resolves the directory, and the missing
    // part is appended as text.
    const std::string missing = std::filesystem::canonical(temp.path).string() + "/share/doc/zorvalit/README.md";
    setUserGuidePath(missing);

    ASSERT_NE(chooseHelp("_User Guide"), nullptr);
    EXPECT_TRUE(opener.uris.empty());
    EXPECT_EQ(messageLineText(), missing + ": not installed");
    bool selectable = false;
    EXPECT_NE(dialogText(dialog, &selectable).find("\n" + missing + "\n"), std::string::npos);
}

}  // namespace
