// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "panel/menus/menu_bar.h"
#include "panel/menus/recent_files.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <glib/gstdio.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The list file is shared by the whole test program, so entries of other tests may be in it. Each
// test works with files in a folder of its own and judges the list by those.
class RecentFilesTest : public ShownPanelTest {
protected:
    void SetUp() override {
        ShownPanelTest::SetUp();
        ASSERT_FALSE(temp.path.empty());
    }

    // A file that exists, so that the list shows it.
    std::string existing(const std::string& name) const {
        const std::string path = temp.file(name);
        EXPECT_TRUE(writeFile(path, "x"));
        return path;
    }

    // The listed files of this test's folder, in the list's order.
    std::vector<std::string> listedHere() const {
        std::vector<std::string> here;
        for (const std::string& file : recentFiles()) {
            // rfind from position 0 can match only at the start, so this tests for a prefix. The
            // added slash keeps a folder with a longer name out: "/tmp/a/" does not match
            // "/tmp/ab/f.sff".
            if (file.rfind(temp.path + "/", 0) == 0) here.push_back(file);
        }
        return here;
    }

    std::vector<std::string> fileMenuCaptions() const {
        std::vector<std::string> captions;
        GList* items = gtk_container_get_children(GTK_CONTAINER(panelMenus.fileMenu));
        for (GList* i = items; i != nullptr; i = i->next) {
            GtkWidget* item = GTK_WIDGET(i->data);
            // Hidden items are left out, so the captions are those a user would see.
            if (!gtk_widget_get_visible(item)) continue;
            captions.push_back(GTK_IS_SEPARATOR_MENU_ITEM(item) ? "---" : gtk_menu_item_get_label(GTK_MENU_ITEM(item)));
        }
        g_list_free(items);
        return captions;
    }

    // As a click on File does; the menu reads the list then.
    void openFileMenu() {
        // The menu knows the item it hangs from, so the File title is found without searching the
        // bar.
        GtkMenuItem* file = GTK_MENU_ITEM(gtk_menu_get_attach_widget(GTK_MENU(panelMenus.fileMenu)));
        gtk_menu_item_select(file);
        pumpEvents();
        gtk_menu_item_deselect(file);
    }

    // googletest makes a new fixture object for each test, and with it a new folder.
    const TempDir temp{"zorvalit-recent"};
};

TEST_F(RecentFilesTest, TheLatestUsedComesFirstAndFilesGoneAreLeftOut) {
    const std::string a = existing("a.sff"), b = existing("b.sff"), c = existing("c.sff");
    rememberRecentFile(a.c_str());
    rememberRecentFile(b.c_str());
    rememberRecentFile(c.c_str());
    EXPECT_EQ(listedHere(), (std::vector<std::string>{c, b, a}));

    // Remembering a listed file again moves it to the front and does not add a second entry.
    rememberRecentFile(a.c_str());
    EXPECT_EQ(listedHere(), (std::vector<std::string>{a, c, b}));

    // Nothing is remembered after the deletion, so reading the list is what leaves the missing
    // file out.
    ASSERT_EQ(unlink(b.c_str()), 0);
    EXPECT_EQ(listedHere(), (std::vector<std::string>{a, c}));
}

TEST_F(RecentFilesTest, ARelativeNameIsRememberedFromTheWorkingDirectory) {
    // The working directory belongs to the whole process, so it is kept here and restored below.
    // It is restored before the list is read, so the full path must have been worked out when the
    // file was remembered.
    gchar* before = g_get_current_dir();
    ASSERT_EQ(chdir(temp.path.c_str()), 0);
    const std::string walk = existing("walk.sff");
    rememberRecentFile("walk.sff");
    EXPECT_EQ(chdir(before), 0);
    g_free(before);
    EXPECT_EQ(listedHere(), (std::vector<std::string>{walk}));
}

TEST_F(RecentFilesTest, OtherProgramsFilesAreNotOurs) {
    const std::string picture = existing("picture.png");
    gchar* uri = g_filename_to_uri(picture.c_str(), nullptr, nullptr);
    // Writes the shared list as another program would, with "painter" as the one application
    // registered for the picture.
    GBookmarkFile* list = g_bookmark_file_new();
    g_bookmark_file_set_mime_type(list, uri, "image/png");
    g_bookmark_file_add_application(list, uri, "painter", "painter %f");
    ASSERT_TRUE(g_bookmark_file_to_file(list, recentListPath().c_str(), nullptr));
    g_bookmark_file_free(list);
    g_free(uri);
    const std::string walk = existing("walk.sff");
    rememberRecentFile(walk.c_str());
    EXPECT_EQ(listedHere(), (std::vector<std::string>{walk}));
    // Kept for the program it belongs to.
    EXPECT_NE(readFile(recentListPath()).find("picture.png"), std::string::npos);
}

TEST_F(RecentFilesTest, AListThatCannotBeReadIsNeitherShownNorWrittenOver) {
    // XML that breaks off inside a tag, so the list cannot be parsed. It must be found unchanged,
    // byte for byte, after a file was remembered and the list read.
    ASSERT_TRUE(writeFile(recentListPath(), "<xbel version=\"1.0\"><bookmark"));
    const std::string walk = existing("walk.sff");
    ::testing::internal::CaptureStderr();
    rememberRecentFile(walk.c_str());
    EXPECT_EQ(listedHere(), std::vector<std::string>{});
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("zorvalit: recent files: "), std::string::npos);
    EXPECT_EQ(readFile(recentListPath()), "<xbel version=\"1.0\"><bookmark");
    // The list is the whole test program's.
    EXPECT_EQ(unlink(recentListPath().c_str()), 0);
}

TEST_F(RecentFilesTest, AtMostTheLimitAreListed) {
    std::vector<std::string> files;
    for (int i = 0; i < kRecentFileLimit + 2; ++i) {
        files.push_back(existing("f" + std::to_string(i) + ".sff"));
        rememberRecentFile(files.back().c_str());
    }
    // The latest comes first and the two oldest fall out: with a limit of 10, f11 down to f2 would
    // be expected, without f1 and f0.
    std::reverse(files.begin(), files.end());
    files.resize(kRecentFileLimit);
    EXPECT_EQ(listedHere(), files);
}

// A quit may come right after; the next run, and GTK's file chooser, read
// the entry as GtkRecentManager records one.
TEST_F(RecentFilesTest, TheListIsWrittenAtOnceAsGtkKeepsIt) {
    const std::string walk = existing("walk.sff");
    rememberRecentFile(walk.c_str());
    // Read with GLib's own parser and not through recentFiles(), so the test sees the stored entry
    // as other programs do.
    GBookmarkFile* list = g_bookmark_file_new();
    ASSERT_TRUE(g_bookmark_file_load_from_file(list, recentListPath().c_str(), nullptr));
    gchar* uri = g_filename_to_uri(walk.c_str(), nullptr, nullptr);
    gchar* mime = g_bookmark_file_get_mime_type(list, uri, nullptr);
    EXPECT_STREQ(mime, "application/x-zorvalit-animation");
    gchar* exec = nullptr;
    guint count = 0;
    EXPECT_TRUE(g_bookmark_file_get_application_info(list, uri, "zorvalit", &exec, &count, nullptr, nullptr));
    // As GLib expands the stored "zorvalit %f".
    EXPECT_EQ(std::string(exec), "zorvalit " + walk);
    // The file was remembered once, so one registration is counted.
    EXPECT_EQ(count, 1u);
    EXPECT_TRUE(g_bookmark_file_has_group(list, uri, "zorvalit", nullptr));
    g_free(exec);
    g_free(mime);
    g_free(uri);
    g_bookmark_file_free(list);
    GStatBuf info;
    ASSERT_EQ(g_stat(recentListPath().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the owner reads and writes,
    // nobody else does.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Each kind of file is listed under its own type, as the MIME package
// names it.
TEST_F(RecentFilesTest, EachFileIsListedUnderItsType) {
    // The last row shows that the ending is matched whatever its case.
    const struct {
        const char* file;
        const char* type;
    } cases[] = {
        {"walk.sff", "application/x-zorvalit-animation"},
        {"pair.zscene", "application/x-zorvalit-scene"},
        {"PAIR.ZSCENE", "application/x-zorvalit-scene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = existing(c.file);
        rememberRecentFile(path.c_str());
        GBookmarkFile* list = g_bookmark_file_new();
        ASSERT_TRUE(g_bookmark_file_load_from_file(list, recentListPath().c_str(), nullptr));
        gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
        gchar* mime = g_bookmark_file_get_mime_type(list, uri, nullptr);
        EXPECT_STREQ(mime, c.type);
        g_free(mime);
        g_free(uri);
        g_bookmark_file_free(list);
    }
}

// The list was replaced by a regular file where a link was; GLib's own
// writers (g_file_replace) put it where the link points.
TEST_F(RecentFilesTest, AListThatIsALinkIsWrittenWhereItPoints) {
    const std::string list = recentListPath();
    const std::string elsewhere = temp.file("synced/recently-used.xbel");
    ASSERT_EQ(g_mkdir_with_parents(temp.file("synced").c_str(), 0700), 0);
    // The list of the tests before, moved behind the link.
    if (g_file_test(list.c_str(), G_FILE_TEST_EXISTS)) {
        ASSERT_EQ(g_rename(list.c_str(), elsewhere.c_str()), 0);
    }
    // If no earlier test left a list, the link points to a file that does not exist yet, and
    // remembering a file must create it there.
    ASSERT_EQ(symlink(elsewhere.c_str(), list.c_str()), 0);
    const std::string walk = existing("walk.sff");
    rememberRecentFile(walk.c_str());
    // Replacing the list by renaming a new file over it would have turned the link into a regular
    // file.
    EXPECT_TRUE(g_file_test(list.c_str(), G_FILE_TEST_IS_SYMLINK));
    EXPECT_NE(readFile(elsewhere).find("walk.sff"), std::string::npos);
    EXPECT_EQ(listedHere(), std::vector<std::string>{walk});
    GStatBuf info;
    ASSERT_EQ(g_stat(elsewhere.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The list goes back for the tests after.
    ASSERT_EQ(unlink(list.c_str()), 0);
    // Moved out before the test's folder goes, which would take the list with it.
    ASSERT_EQ(g_rename(elsewhere.c_str(), list.c_str()), 0);
}

TEST_F(RecentFilesTest, TheFileMenuListsThemBetweenSaveAsAndQuit) {
    // GTK reads a single underscore in a caption as a mnemonic, so the one in the file name has to
    // be doubled: my_walk.sff becomes my__walk.sff. The "_1" in front makes the digit the key to
    // press.
    const std::string a = existing("a.sff"), walk = existing("my_walk.sff");
    rememberRecentFile(a.c_str());
    rememberRecentFile(walk.c_str());
    openFileMenu();
    // Files of earlier tests are gone with their folders, so not listed.
    EXPECT_EQ(fileMenuCaptions(), (std::vector<std::string>{"_New", "_Open…", "_Save", "Save _As…", "_Export…", "---", "_1  my__walk.sff",
                                                  "_2  a.sff", "---", "_Quit"}));
    ASSERT_EQ(panelMenus.recentItems.size(), 2u);
    // The caption has just the file's name, so the tooltip carries the full path. GTK returns a
    // new string, freed below.
    gchar* tip = gtk_widget_get_tooltip_text(panelMenus.recentItems[0]);
    EXPECT_STREQ(tip, walk.c_str());
    g_free(tip);
}

TEST_F(RecentFilesTest, ChoosingARecentFileOpensIt) {
    FrameSequence three = makeSequence(3);
    // An interval chosen for this test, so that the opened document can be told from one with the
    // fixture's usual values.
    three.setInterval(2, 1234);
    const std::string walk = temp.file("walk.sff");
    ASSERT_EQ(three.save(walk.c_str()), 0);
    rememberRecentFile(walk.c_str());
    // Opening the menu fills recentItems; the item to activate does not exist for this file before
    // that.
    openFileMenu();
    ASSERT_FALSE(panelMenus.recentItems.empty());
    gtk_menu_item_activate(GTK_MENU_ITEM(panelMenus.recentItems[0]));
    pumpEvents();
    EXPECT_TRUE(sameStoredValues(document(), three));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), walk.c_str());
}

}  // namespace
