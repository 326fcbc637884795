// SPDX-License-Identifier: GPL-3.0-or-later
// The workplace on a real panel: the kept items come back with what they
// stand for, changes are written together once the timer fires, and a file
// that cannot be used is said once and changes nothing.
#include "panel_fixture.h"

#include "panel/menus/menu_bar.h"
#include "panel/workplace/remembered_items.h"
#include "panel/workplace/workplace.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

// The preview's size.
constexpr int kPreviewWidth = 800;
constexpr int kPreviewHeight = 600;

// The timer started last; the test fires it.
struct FakeTimer {
    // Null means no write is waiting: stopFake and fire both clear it, and fire fails the test
    // when it finds it null.
    GSourceFunc function = nullptr;
    gpointer data = nullptr;
    int started = 0;
    int stopped = 0;
};
// Kept at file scope because the two replacement functions are plain function pointers and have no
// test object to store into; SetUp resets it so counts don't leak between tests.
FakeTimer fakeTimer;

// The running count doubles as the source id, so the first timer gets 1; GLib never uses 0 as a
// valid id.
guint startFake(guint milliseconds, GSourceFunc function, gpointer data) {
    EXPECT_LE(milliseconds, 1000u) << "written within a second";
    fakeTimer.function = function;
    fakeTimer.data = data;
    return guint(++fakeTimer.started);
}

// The id is ignored since only the timer started last is kept. TRUE is what g_source_remove
// answers when it found the source.
gboolean stopFake(guint) {
    ++fakeTimer.stopped;
    fakeTimer.function = nullptr;
    return TRUE;
}

// Puts the fake timer in the place of the real one, so that a write happens only when a test calls
// fire or flushWorkplace and no test has to wait.
class WorkplaceTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        fakeTimer = FakeTimer{};
        saved = workplaceTimer;
        workplaceTimer = {startFake, stopFake};
    }
    void TearDown() override {
        // Ends the workplace while the fake is still in place, so a timer stopped here reaches
        // stopFake; the real function would be handed an id GLib never gave out.
        endWorkplace();
        workplaceTimer = saved;
        PanelTest::TearDown();
    }

    // Creates the folder first, as the temporary one starts empty. Binary mode and a std::string
    // let text with zero bytes through unchanged.
    void writeSettings(const std::string& text) const {
        g_mkdir_with_parents(dir.file("zorvalit").c_str(), 0700);
        std::ofstream out(file, std::ios::binary);
        out << text;
    }

    // Start-up's steps with the settings file; what it says on standard
    // error goes into `said`. The item named `without` is taken out of the
    // menus first, as a build without it has them.
    void start(const char* without = nullptr) {
        buildPanel();
        if (without != nullptr) {
            GtkWidget* item = menuItemNamed(panelMenus.bar, without);
            // A failed ASSERT leaves only this helper; the calling test goes on.
            ASSERT_NE(item, nullptr) << without;
            gtk_widget_destroy(item);
        }
        ::testing::internal::CaptureStderr();
        // Only this call is captured, so `said` holds what reading the settings reports and
        // nothing from the later steps.
        beginWorkplace(window, file, kPreviewWidth);
        said = ::testing::internal::GetCapturedStderr();
        showPanel();
        startEditing(3);
        startWorkplace(window, nullptr);
        pumpEvents();
    }

    // As a click on it does.
    void click(const char* name) {
        GtkWidget* item = menuItemNamed(panelMenus.bar, name);
        ASSERT_NE(item, nullptr) << name;
        gtk_menu_item_activate(GTK_MENU_ITEM(item));
        pumpEvents();
    }

    // Has no null check, unlike click, so the name must be that of an item still in the menus.
    bool active(const char* name) const {
        return gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(menuItemNamed(panelMenus.bar, name))) != FALSE;
    }

    void fire() {
        ASSERT_NE(fakeTimer.function, nullptr) << "no write is waiting";
        // The pointer is copied and cleared before the call, as the source is spent once it runs.
        // Clearing afterwards would wipe out a timer the callback itself had started.
        const GSourceFunc function = fakeTimer.function;
        fakeTimer.function = nullptr;
        EXPECT_FALSE(function(fakeTimer.data)) << "the timer runs once";
    }

    WorkplaceTimer saved{};
    TempDir dir;
    // Uses `dir`, so it must stay declared after it: members are initialised in the order of
    // declaration.
    std::string file = dir.file("zorvalit/settings.ini");
    std::string said;
};

TEST_F(WorkplaceTest, AFirstStartSaysNothingWritesNothingAndPutsThePreviewBesideThePanel) {
    start();
    EXPECT_EQ(said, "");
    EXPECT_EQ(fakeTimer.started, 0);
    flushWorkplace();
    EXPECT_FALSE(g_file_test(file.c_str(), G_FILE_TEST_EXISTS)) << "nothing changed, nothing written";
    // The bare test screen is 1600 wide; the panel, 800 wide, at its left.
    int x = -1, y = -1;
    // The preview fits exactly: 800 for the panel plus 800 for the preview is the screen's 1600.
    ASSERT_TRUE(workplacePreviewSpot(window, kPreviewWidth, kPreviewHeight, &x, &y));
    EXPECT_EQ(x, 800);
    EXPECT_EQ(y, 0);
}

TEST_F(WorkplaceTest, KeptItemsComeBackWithWhatTheyStandForAndThePanelWhereItWas) {
    writeSettings(
        "[Export]\nwidth=640\n[Workplace]\npanel-x=37\npanel-y=52\npreview-x=700\npreview-y=300\n"
        "display-environment=false\nmotion-path=true\nnext-frame=true\nreach-with-hands-and-feet=true\n"
        "see-through-head=true\nonion-frames=3\nsymmetric-posing=true\n"
        "follow-figure=true\nfloor=true\n");
    // Compared byte for byte at the end, so even a rewrite with the same values in another layout
    // would fail.
    const std::string before = readFile(file);
    start();
    EXPECT_EQ(said, "");
    EXPECT_TRUE(active("motion-path"));
    EXPECT_EQ(state.showMotionPath, 1);
    EXPECT_EQ(state.showNextFrame, 1);
    EXPECT_EQ(state.reachByDefault, 1);
    EXPECT_EQ(state.seeThroughHead, 1);
    EXPECT_EQ(state.symmetricPosing, 1);
    EXPECT_EQ(state.followFigure, 1);
    EXPECT_EQ(state.showFloor, 1);
    EXPECT_TRUE(active("onion-frames-3"));
    EXPECT_FALSE(active("onion-frames-1"));
    EXPECT_EQ(state.onionFrames, 3);
    EXPECT_FALSE(active("display-environment"));
    EXPECT_EQ(state.showEnvironment, 0);
    EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget("checkenviroment"))))
        << "the panel's check follows the item";
    int x = 0, y = 0;
    gtk_window_get_position(GTK_WINDOW(window), &x, &y);
    EXPECT_EQ(x, 37);
    EXPECT_EQ(y, 52);
    ASSERT_TRUE(workplacePreviewSpot(window, kPreviewWidth, kPreviewHeight, &x, &y));
    EXPECT_EQ(x, 700);
    EXPECT_EQ(y, 300);
    // Restoring sets the menu items much as a user would, and that must not be taken for a change
    // to save.
    EXPECT_EQ(fakeTimer.started, 0) << "what was read is no change";
    EXPECT_EQ(readFile(file), before);
}

TEST_F(WorkplaceTest, ChangesAreWrittenTogetherWhenTheTimerFiresKeepingTheFilesOtherKeys) {
    writeSettings("# mine\n[Export]\nwidth=640\n[Workplace]\nsee-through-head=true\n");
    start("see-through-head");
    click("motion-path");
    click("next-frame");
    click("display-environment");
    click("onion-frames-4");
    EXPECT_EQ(fakeTimer.started, 1) << "one write for changes close together";
    EXPECT_EQ(readFile(file).find("motion-path"), std::string::npos) << "written only when the timer fires";
    fire();
    std::string text = readFile(file);
    EXPECT_NE(text.find("motion-path=true"), std::string::npos) << text;
    EXPECT_NE(text.find("next-frame=true"), std::string::npos) << text;
    EXPECT_NE(text.find("display-environment=false"), std::string::npos) << text;
    // This item was never clicked: a write covers the unchanged items too, not just those that
    // changed.
    EXPECT_NE(text.find("reach-with-hands-and-feet=false"), std::string::npos) << text;
    EXPECT_NE(text.find("onion-frames=4"), std::string::npos) << text;
    EXPECT_NE(text.find("panel-x=0"), std::string::npos) << text;
    EXPECT_NE(text.find("# mine"), std::string::npos) << text;
    EXPECT_NE(text.find("width=640"), std::string::npos) << text;
    EXPECT_NE(text.find("see-through-head=true"), std::string::npos) << "an item this panel lacks: " << text;

    // On and off again before the timer fires: nothing to write.
    click("motion-path");
    // The first click starts the second timer and this one must not start a third, so the count
    // goes from 1 to 2. When it fires, the items equal what the file already holds.
    click("motion-path");
    EXPECT_EQ(fakeTimer.started, 2);
    // Replacing a file by renaming another over it needs no write permission on the file itself,
    // so the mode alone would not stop it; the inode and mode compared below would show it.
    ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
    struct stat first {};
    ASSERT_EQ(::stat(file.c_str(), &first), 0);
    fire();
    struct stat second {};
    ASSERT_EQ(::stat(file.c_str(), &second), 0);
    EXPECT_EQ(second.st_ino, first.st_ino) << "the file was replaced";
    EXPECT_EQ(second.st_mode & 0777, 0400u);

    // At quit, a change the timer has not written yet is written at once.
    click("reach-with-hands-and-feet");
    // The file is still read-only here, and the write has to succeed all the same.
    flushWorkplace();
    text = readFile(file);
    EXPECT_NE(text.find("reach-with-hands-and-feet=true"), std::string::npos) << text;
}

TEST_F(WorkplaceTest, BadKeysAreSaidInOneLineAndTheOthersRestored) {
    // Each value fails in its own way: 9000 lies beyond the 1600 wide screen, "yes please" is no
    // boolean, 12 is not an accepted count. A preview-x of 10 would do alone, but a corner is
    // judged as a pair, so -3000 for y rejects both. The message lists the keys alphabetically,
    // not in the file's order.
    writeSettings(
        "[Workplace]\npanel-x=9000\npanel-y=9000\nmotion-path=yes please\nnext-frame=true\n"
        "onion-frames=12\npreview-x=10\npreview-y=-3000\n");
    start();
    EXPECT_EQ(said, "zorvalit: settings: " + file +
                        ": ignored motion-path, onion-frames, panel-x, panel-y, preview-x, preview-y\n");
    EXPECT_TRUE(active("next-frame"));
    EXPECT_FALSE(active("motion-path"));
    int x = -1, y = -1;
    gtk_window_get_position(GTK_WINDOW(window), &x, &y);
    EXPECT_LT(x, 1600) << "a corner off every monitor is not restored";
    ASSERT_TRUE(workplacePreviewSpot(window, kPreviewWidth, kPreviewHeight, &x, &y));
    EXPECT_EQ(x, 800) << "the first start's place, beside the panel";
}

TEST_F(WorkplaceTest, AFileThatIsNoKeyFileIsSaidAtStartAndNeverWrittenOver) {
    // The literal is split because a hex escape takes in every hex digit after it, and E is one.
    const char bytes[] = "\x7f" "ELF\x02\x01\x01\0\0\0binary\nline without equals\n";
    // The explicit length keeps the embedded zero bytes, where a plain conversion would stop at
    // the first; the 1 taken off is the terminator.
    const std::string junk(bytes, sizeof bytes - 1);
    writeSettings(junk);
    start();
    EXPECT_EQ(said, "zorvalit: settings: " + file + ": not a key file; the workplace is as at a first start\n");
    click("motion-path");
    ::testing::internal::CaptureStderr();
    fire();
    click("next-frame");
    // A second change and a second failed write, within the same capture, to show that the message
    // isn't repeated.
    fire();
    const std::string atWrite = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(file), junk);
    EXPECT_EQ(atWrite, "zorvalit: settings: " + file + ": not a key file\n") << "said once";
}

TEST_F(WorkplaceTest, AFifoAtTheNameHoldsNothing) {
    // The folder is made here because writeSettings would create a regular file at the name, and
    // mkfifo fails if the name exists.
    ASSERT_EQ(g_mkdir_with_parents(dir.file("zorvalit").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer comes, so a start-up that simply
    // opened the name would hang here.
    start();
    EXPECT_EQ(said, "zorvalit: settings: " + file + ": not a plain file; the workplace is as at a first start\n");
    EXPECT_TRUE(active("display-environment")) << "as at a first start";
}

}  // namespace
