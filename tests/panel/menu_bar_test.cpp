// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "anim/long_turns.h"
#include "panel/dialogs/user_guide.h"
#include "gestures/camera_moves.h"
#include "panel/menus/camera_view_items.h"
#include "panel/menus/menu_bar.h"
#include "panel/menus/preview_commands.h"
#include "pose/kinematics.h"
#include "panel/menus/undo_captions.h"
#include "panel/panel_refresh.h"
#include "panel/placement_row_layout.h"
#include "panel/strip/frame_strip_layout.h"
#include "pose/symmetry.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gdk/gdkkeysyms.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Drives the panel's menu bar through item activations and key presses and checks the outcome in
// the editor state, the document and the widgets. The fixture finds menus by their index in the
// bar and items by their caption, mnemonic underscore included, so moving a menu or rewording an
// item breaks the tests that name it. itemOfShortcut goes the other way, from a key to the item
// that owns its accelerator. Tests that replace previewPicture, uriOpener or the user guide path
// put these globals back themselves before they end.
constexpr GdkModifierType kCtrl = GDK_CONTROL_MASK;
// In C++ the two enumerators combine to an int, which does not convert back to the enum without
// the cast.
constexpr GdkModifierType kCtrlShift = GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK);

// What the item shows beside its caption ("Ctrl+O"), as the user sees it.
std::string shownShortcut(GtkWidget* item) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
    if (child == nullptr || !GTK_IS_ACCEL_LABEL(child)) return "";
    // The text is read straight from the label's struct, so the label first has to bring it up to
    // date with its accelerator.
    gtk_accel_label_refetch(GTK_ACCEL_LABEL(child));
    const char* text = GTK_ACCEL_LABEL(child)->accel_string;
    // Three leading spaces before "Ctrl+O" make find_first_not_of return 3, and three characters
    // go. If the text is empty or all spaces it returns npos, and erase clears the whole string.
    std::string shown = text != nullptr ? text : "";
    // GTK keeps the gap before the shortcut in the same text.
    shown.erase(0, shown.find_first_not_of(' '));
    return shown;
}

class MenuBarTest : public ShownPanelTest {
protected:
    GtkWidget* menuBar() const {
        // The window holds a single child, a container whose first child is the menu bar.
        return childrenOf(gtk_bin_get_child(GTK_BIN(window))).front();
    }
    GtkWidget* menu(int index) const {
        // at() throws on an index past the last menu instead of reading beyond the vector.
        return gtk_menu_item_get_submenu(GTK_MENU_ITEM(childrenOf(menuBar()).at(index)));
    }
    // The visible items of a menu: caption, or "---" for a separator.
    std::vector<std::string> captions(int index) const {
        std::vector<std::string> shown;
        for (GtkWidget* item : childrenOf(menu(index))) {
            // Hidden items are left out here, so an index into this result can be smaller than the
            // item's position among the menu's children.
            if (gtk_widget_get_visible(item)) shown.push_back(itemLabel(item));
        }
        return shown;
    }
    GtkWidget* item(int index, const std::string& caption) const {
        // Hidden items are searched too, and the first match wins.
        for (GtkWidget* i : childrenOf(menu(index))) {
            if (itemLabel(i) == caption) return i;
        }
        // ADD_FAILURE records the failure without ending the test, so the caller goes on with a
        // null item.
        ADD_FAILURE() << "no item " << caption;
        return nullptr;
    }
    void choose(int index, const std::string& caption) {
        gtk_menu_item_activate(GTK_MENU_ITEM(item(index, caption)));
        pumpEvents();
    }
    // The menu item a shortcut of the panel window activates; null for none.
    GtkWidget* itemOfShortcut(guint key, GdkModifierType modifiers) const {
        // This list belongs to the window and must not be freed, unlike the closure lists below.
        // Just the first accelerator group is searched.
        GSList* groups = gtk_accel_groups_from_object(G_OBJECT(window));
        if (groups == nullptr) return nullptr;
        guint count = 0;
        GtkAccelGroupEntry* entries =
            gtk_accel_group_query(GTK_ACCEL_GROUP(groups->data), key, modifiers, &count);
        // A shortcut that is not bound, or is bound twice, has no single owner. The check also
        // guards entries, which is null when nothing matches.
        if (count != 1) return nullptr;
        for (int m = 0; m < int(childrenOf(menuBar()).size()); ++m) {
            for (GtkWidget* i : childrenOf(menu(m))) {
                GList* closures = gtk_widget_list_accel_closures(i);
                // The closure is what ties the two sides together: the group maps a key to it, and
                // the item lists it among its own. An item with two shortcuts, such as Redo, has
                // two closures and is found by either key.
                const bool owns = g_list_find(closures, entries[0].closure) != nullptr;
                g_list_free(closures);
                if (owns) return i;
            }
        }
        return nullptr;
    }
};

TEST_F(MenuBarTest, TheMenuBarSitsAboveTheFixedAreaWhichKeepsItsSizeAndEveryPosition) {
    // The placement row and the frame strip lie below the fixed area, each
    // with a height of its own.
    GtkWidget* fixed = widget("fixed1");
    GtkAllocation area, bar, whole;
    gtk_widget_get_allocation(fixed, &area);
    gtk_widget_get_allocation(menuBar(), &bar);
    gtk_widget_get_allocation(window, &whole);
    EXPECT_EQ(area.width, 800);
    EXPECT_EQ(area.height, 270);
    EXPECT_GT(bar.height, 0);
    EXPECT_EQ(bar.y, 0);
    // Allocations are measured from the window, so the area starting at the bar's height means
    // that no gap lies between them.
    EXPECT_EQ(area.y, bar.height);
    EXPECT_EQ(whole.width, 800);
    // The sum leaves no room for spacing between the four parts; a border or a further row would
    // have to be added here.
    EXPECT_EQ(whole.height, bar.height + 270 + kPlacementRowHeight + kFrameStripHeight);
    GtkAllocation row;
    gtk_widget_get_allocation(widget("placementrow"), &row);
    EXPECT_EQ(row.y, area.y + 270);
    EXPECT_EQ(row.height, kPlacementRowHeight);

    // Relative to the fixed area each widget is where it was put, as large
    // as it asked to be.
    for (GtkWidget* child : childrenOf(fixed)) {
        SCOPED_TRACE(gtk_widget_get_name(child));
        gint x = -1, y = -1, width = 0, height = 0;
        // The fixed area stores positions relative to itself, while allocations are relative to
        // the window. Under a bar 25 pixels high, a child put at y = 40 is allocated y = 65, and
        // 65 - 25 gives 40 again.
        gtk_container_child_get(GTK_CONTAINER(fixed), child, "x", &x, "y", &y, nullptr);
        // A dimension that was never requested comes back as -1, which no allocation equals, so
        // each child needs an explicit width and height.
        gtk_widget_get_size_request(child, &width, &height);
        GtkAllocation placed;
        gtk_widget_get_allocation(child, &placed);
        EXPECT_EQ(placed.x - area.x, x);
        EXPECT_EQ(placed.y - area.y, y);
        EXPECT_EQ(placed.width, width);
        EXPECT_EQ(placed.height, height);
    }
}

TEST_F(MenuBarTest, MenusHoldTheirItemsInOrder) {
    std::vector<std::string> titles;
    for (GtkWidget* top : childrenOf(menuBar())) titles.push_back(itemLabel(top));
    // The underscores mark the mnemonics, so moving one to another letter changes the expected
    // text as well.
    EXPECT_EQ(titles, (std::vector<std::string>{"_File", "_Edit", "_Pose", "_View", "F_igure", "_Help"}));
    EXPECT_EQ(captions(0), (std::vector<std::string>{"_New", "_Open…", "_Save", "Save _As…", "_Export…", "---", "_Quit"}));
    // The first two captions change with the undo history, so they are asked for instead of
    // written out.
    EXPECT_EQ(captions(1), (std::vector<std::string>{undoCaption(), redoCaption(), "---", "_Copy", "_Paste",
                                                     "_Delete Frame", "New _Frame", "D_uplicate Frame", "_Timing…", "---",
                                                     "_Mirror Pose", "Copy Right Side _to Left",
                                                     "Copy Left Side to Ri_ght", "Reset _Limb", "Reset Fr_ame",
                                                     "Sh_ortest Turns", "---", "Reach With _Hands and Feet",
                                                     "_Symmetric Posing"}));
    EXPECT_EQ(captions(3), (std::vector<std::string>{"_Display Environment", "Motion _Path", "_Next Frame",
                                                     "See-Through _Head", "_Onion Frames",
                                                     "_Reset Camera", "_Front", "_Side", "_Top",
                                                     "Follo_w Figure", "F_loor", "F_it Figure"}));
    EXPECT_EQ(captions(4), (std::vector<std::string>{"_Add Figure", "Add Figure From _File…", "_Remove Figure",
                                                     "---", "Re_name…", "_Colour…", "---", "_Previous Figure",
                                                     "Ne_xt Figure"}));
    EXPECT_EQ(captions(5), (std::vector<std::string>{"_User Guide", "_Keyboard Shortcuts", "_About"}));
}

// One shortcut with the place of the item that must own it. Items are given by position because a
// caption such as Undo's changes at run time.
struct ShortcutCase {
    guint key;
    GdkModifierType modifiers;
    int menu;
    int position;            // among the menu's items, separators counted
    const char* shownAs;     // beside the item; empty when another shortcut is shown
};

// Positions count hidden items too: Quit is at 7 here but at index 6 among the visible captions of
// its menu. Ctrl+D in menu 1 counts Undo 0, Redo 1, separator 2, Copy 3, Paste 4, Delete Frame 5,
// New Frame 6, Duplicate Frame 7. Inserting an item shifts every case behind it. Letters are
// lower-case key values even with Shift, which is carried by the modifiers.
const ShortcutCase kShortcutCases[] = {
    {GDK_n, kCtrl, 0, 0, "Ctrl+N"},
    {GDK_o, kCtrl, 0, 1, "Ctrl+O"},
    {GDK_s, kCtrl, 0, 2, "Ctrl+S"},
    {GDK_s, kCtrlShift, 0, 3, "Shift+Ctrl+S"},
    {GDK_q, kCtrl, 0, 7, "Ctrl+Q"},
    {GDK_z, kCtrl, 1, 0, "Ctrl+Z"},
    {GDK_z, kCtrlShift, 1, 1, "Shift+Ctrl+Z"},
    {GDK_y, kCtrl, 1, 1, ""},
    {GDK_d, kCtrl, 1, 7, "Ctrl+D"},
    {GDK_m, kCtrl, 1, 10, "Ctrl+M"},
    {GDK_r, kCtrlShift, 1, 11, "Shift+Ctrl+R"},
    {GDK_l, kCtrlShift, 1, 12, "Shift+Ctrl+L"},
    {GDK_F1, GdkModifierType(0), 5, 0, "F1"},
    {GDK_Page_Up, kCtrl, 4, 7, "Ctrl+Page Up"},
    {GDK_Page_Down, kCtrl, 4, 8, "Ctrl+Page Down"},
};

TEST_F(MenuBarTest, EachShortcutBelongsToItsItem) {
    for (const ShortcutCase& c : kShortcutCases) {
        GtkWidget* expected = childrenOf(menu(c.menu)).at(c.position);
        SCOPED_TRACE(itemLabel(expected));
        EXPECT_EQ(itemOfShortcut(c.key, c.modifiers), expected);
        // An item shows one shortcut although it may own several: Redo shows Shift+Ctrl+Z, so for
        // Ctrl+Y the ownership alone is checked.
        if (*c.shownAs != '\0') {
            EXPECT_EQ(shownShortcut(expected), c.shownAs);
        }
    }
    // The query compares modifiers exactly, so the binding of Ctrl+Y does not answer for
    // Ctrl+Shift+Y.
    EXPECT_EQ(itemOfShortcut(GDK_y, kCtrlShift), nullptr);
}

TEST_F(MenuBarTest, CtrlSWhileTheFileNameIsTypedSavesUnderThatName) {
    const TempDir temp{"zorvalit-menu"};
    const std::string name = temp.file("walk.sff");
    gtk_widget_grab_focus(widget("entryfile"));
    // The name is set without Return or a change of focus, so the save has to read it from the
    // entry itself.
    gtk_entry_set_text(GTK_ENTRY(widget("entryfile")), name.c_str());
    press(GDK_s, kCtrl);
    FrameSequence saved;
    // load returns 0 on success. The assertion stops the test here, since a comparison with a
    // document that was not loaded would say nothing.
    ASSERT_EQ(saved.load(name.c_str()), 0);
    EXPECT_TRUE(sameStoredValues(saved, document()));
}

TEST_F(MenuBarTest, AValueTypedIntoASpinCountsBeforeTheShortcutRuns) {
    const TempDir temp{"zorvalit-menu"};
    const std::string name = temp.file("turned.sff");
    gtk_entry_set_text(GTK_ENTRY(widget("entryfile")), name.c_str());
    // Typed, not yet entered with Return or by leaving the spin.
    gtk_widget_grab_focus(widget("spinxy"));
    // Setting the text of a spin button does not change its value, so the shortcut has to take the
    // text over before it saves.
    gtk_entry_set_text(GTK_ENTRY(widget("spinxy")), "450");
    press(GDK_s, kCtrl);
    FrameSequence saved;
    ASSERT_EQ(saved.load(name.c_str()), 0);
    // The spin counts tenths of a degree and the file holds radians: 450 * pi / 1800 = 0.785398.
    EXPECT_FLOAT_EQ(saved.frameAt(0).limbs[TORSO].angleXY, 0.78539819f);
}

TEST_F(MenuBarTest, EditItemsRunWhatThePanelsButtonsRun) {
    setSpin("spinframenumber", 1);
    choose(1, "_Copy");
    setSpin("spinframenumber", 3);
    choose(1, "_Paste");
    EXPECT_TRUE(sameStoredValues(frame(3), frame(1)));

    choose(1, "_Delete Frame");
    // Five frames less one. Frame 3 is now the last, and the current index still points at a frame
    // that exists.
    ASSERT_EQ(document().count(), 4);
    EXPECT_EQ(state.currentFrame, 3);

    // Kept for comparison, because New Frame adds its frame behind this one and makes it current.
    const Frame last = frame(3);
    choose(1, "New _Frame");
    ASSERT_EQ(document().count(), 5);
    EXPECT_EQ(state.currentFrame, 4);
    EXPECT_EQ(frame(4).interval, 500);
    // The new frame takes over the pose of the frame before it, here checked on one limb.
    EXPECT_EQ(frame(4).limbs[ARMUPR].angleXY, last.limbs[ARMUPR].angleXY);
}

// The menu item, the panel's check button and state.showEnvironment must agree whichever changes
// first. The item is toggled first, then the button, and last the state alone followed by a
// refresh.
TEST_F(MenuBarTest, DisplayEnvironmentFollowsAndDrivesThePanelsCheck) {
    GtkCheckMenuItem* shown = GTK_CHECK_MENU_ITEM(item(3, "_Display Environment"));
    GtkToggleButton* check = GTK_TOGGLE_BUTTON(widget("checkenviroment"));
    EXPECT_TRUE(gtk_check_menu_item_get_active(shown));

    gtk_menu_item_activate(GTK_MENU_ITEM(shown));
    EXPECT_FALSE(gtk_check_menu_item_get_active(shown));
    EXPECT_FALSE(gtk_toggle_button_get_active(check));
    EXPECT_EQ(state.showEnvironment, 0);

    setActive("checkenviroment", true);
    EXPECT_TRUE(gtk_check_menu_item_get_active(shown));
    EXPECT_EQ(state.showEnvironment, 1);

    // The refresh shows the model's value with the check's handler held.
    state.showEnvironment = 0;
    refreshPanel();
    EXPECT_FALSE(gtk_check_menu_item_get_active(shown));
    // The refresh carries the state to the widgets and must not write back: a handler that ran
    // while they were being set could change the flag again.
    EXPECT_EQ(state.showEnvironment, 0);
}

TEST_F(MenuBarTest, ReachWithHandsAndFeetIsOffAtStartAndSetsTheReachMode) {
    GtkCheckMenuItem* reach = GTK_CHECK_MENU_ITEM(item(1, "Reach With _Hands and Feet"));
    EXPECT_FALSE(gtk_check_menu_item_get_active(reach));
    EXPECT_EQ(state.reachByDefault, 0);
    // Activating a check item toggles it, so the first pass switches the mode on and the second
    // off again.
    for (const int expected : {1, 0}) {
        choose(1, "Reach With _Hands and Feet");
        EXPECT_EQ(gtk_check_menu_item_get_active(reach) ? 1 : 0, expected);
        EXPECT_EQ(state.reachByDefault, expected);
    }
}

TEST_F(MenuBarTest, SymmetricPosingIsOffAtStartAndSetsTheMode) {
    GtkWidget* symmetric = item(1, "_Symmetric Posing");
    EXPECT_STREQ(gtk_widget_get_name(symmetric), "symmetric-posing");
    EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(symmetric)));
    EXPECT_EQ(state.symmetricPosing, 0);
    for (const int expected : {1, 0}) {
        choose(1, "_Symmetric Posing");
        EXPECT_EQ(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(symmetric)) ? 1 : 0, expected);
        EXPECT_EQ(state.symmetricPosing, expected);
    }
}

// With the mode on, a value typed into the panel for the left upper arm
// gives the right one its mirror image, as Copy Left Side to Right would,
// and one undo puts both back.
TEST_F(MenuBarTest, WithSymmetricPosingATypedAngleMovesBothArms) {
    choose(1, "_Symmetric Posing");
    // The combo's rows lie one below the limb numbers; the assertion that follows confirms that
    // the intended limb was picked.
    pickItem("combolimbs", ARMUPL - 1);
    ASSERT_EQ(state.selectedLimb, ARMUPL);
    const Frame before = frame(0);
    setSpin("spinxy", 450);
    // Taken after the edit, so it already holds the turned left arm. copySide then works out where
    // the right arm must be, and the panel's own result is compared with that.
    Frame expected = frame(0);
    copySide(expected, BodySide::Left);
    // Without this the checks below would also pass if the typed value had changed nothing and the
    // arms already mirrored each other.
    EXPECT_NE(limb(0, ARMUPL).angleXY, before.limbs[ARMUPL].angleXY);
    EXPECT_EQ(limb(0, ARMUPR).angleXY, expected.limbs[ARMUPR].angleXY);
    EXPECT_EQ(limb(0, ARMUPR).angleZX, expected.limbs[ARMUPR].angleZX);
    EXPECT_EQ(limb(0, ARMDOWNR).angleXY, expected.limbs[ARMDOWNR].angleXY);
    press(GDK_z, kCtrl);
    // A single Ctrl+Z must restore both arms; had the mirrored side been recorded as a step of its
    // own, one of them would still be turned.
    EXPECT_TRUE(sameStoredValues(frame(0), before));
}

// The pose shortcuts work while an entry or a spin has the focus, and the
// entry keeps its text and its cursor keys: Ctrl+Shift+arrows stay the
// entries' word selection.
TEST_F(MenuBarTest, MirrorAndSideCopyShortcutsChangeThePoseFromTheEntries) {
    // Each case pairs a shortcut with the function that yields the same result on a copy. The
    // lambdas capture nothing, which is what lets them convert to plain function pointers.
    const struct {
        guint key;
        GdkModifierType modifiers;
        const char* focus;
        void (*expected)(Frame&);
    } cases[] = {
        {GDK_m, kCtrl, "spinxy", [](Frame& f) { mirrorPose(f); }},
        {GDK_r, kCtrlShift, "entryfile", [](Frame& f) { copySide(f, BodySide::Right); }},
        {GDK_l, kCtrlShift, "spinzx", [](Frame& f) { copySide(f, BodySide::Left); }},
    };
    gtk_entry_set_text(GTK_ENTRY(widget("entryfile")), "walk.sff");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        setSpin("spinframenumber", 1);
        gtk_widget_grab_focus(widget(c.focus));
        Frame expected = frame(1);
        c.expected(expected);
        press(c.key, c.modifiers);
        EXPECT_TRUE(sameStoredValues(frame(1), expected));
        EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), "walk.sff");
        // Undone so that the next case starts from the unchanged frame 1.
        press(GDK_z, kCtrl);
    }
    EXPECT_EQ(itemOfShortcut(GDK_Left, kCtrlShift), nullptr);
    EXPECT_EQ(itemOfShortcut(GDK_Right, kCtrlShift), nullptr);
}

// Edit > Shortest Turns on the current frame: the arm that a full turn made
// go the long way round to both neighbours turns the short way again, as
// one undo step.
TEST_F(MenuBarTest, ShortestTurnsShortensTheCurrentFramesTurns) {
    Frame turned = frame(2);
    Limb& arm = turned.limbs[ARMUPR];
    // A full turn less leaves the arm in the same place but makes the turns from and to its
    // neighbours go the long way round. The sum is done in double and rounded once.
    arm.angleXY = static_cast<float>(double(arm.angleXY) - 2.0 * kHalfTurn);
    // The limb keeps its rotation both as angles and as an orientation, so the second is rebuilt
    // whenever the first is changed by hand.
    arm.orientation.fromAngles(arm.angleXY, arm.angleYZ, arm.angleZX);
    scene.assignPose(0, 2, turned);
    // A long turn is charged to the frame its transition starts from: the way from 1 to 2 belongs
    // to frame 1, the way from 2 to 3 to frame 2. Changing frame 2 therefore shows up in both.
    ASSERT_TRUE(startsLongTurn(scene, 1));
    ASSERT_TRUE(startsLongTurn(scene, 2));
    setSpin("spinframenumber", 2);
    choose(1, "Sh_ortest Turns");
    EXPECT_FALSE(startsLongTurn(scene, 1));
    EXPECT_FALSE(startsLongTurn(scene, 2));
    EXPECT_EQ(itemLabel(panelMenus.undo), "Undo Shortest Turns");
    press(GDK_z, kCtrl);
    // Undo leads back to the pose with the extra turn, not to the one before the test changed it.
    EXPECT_TRUE(sameStoredValues(frame(2), turned));
}

TEST_F(MenuBarTest, FollowFigureAndFloorAreOffAtStartAndSetTheirFlags) {
    const struct {
        const char* caption;
        const char* name;
        // A pointer to member lets one loop check a different flag of the state for each item.
        std::int32_t EditorState::*flag;
    } cases[] = {
        {"Follo_w Figure", "follow-figure", &EditorState::followFigure},
        {"F_loor", "floor", &EditorState::showFloor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        GtkWidget* check = item(3, c.caption);
        ASSERT_NE(check, nullptr);
        EXPECT_STREQ(gtk_widget_get_name(check), c.name);
        EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(check)));
        // Member access binds tighter than .*, so this reads the member of state that c.flag
        // points to.
        EXPECT_EQ(state.*c.flag, 0);
        for (const int expected : {1, 0}) {
            choose(3, c.caption);
            EXPECT_EQ(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(check)) ? 1 : 0, expected);
            EXPECT_EQ(state.*c.flag, expected);
        }
    }
}

// Gives the fitting code a preview of fixed size. The test passes the same 1000 and 500 to
// figureCamera, so the two have to change together.
PreviewPicture widePreview() {
    PreviewPicture picture;
    picture.width = 1000;
    picture.height = 500;
    return picture;
}

// Fit Figure from the View menu and F in the preview bring the camera from
// far off to where the figure just fits the preview; F typed into the panel
// stays text.
TEST_F(MenuBarTest, FitFigureFromTheMenuAndKeyFInThePreviewFitTheFigure) {
    previewPicture = widePreview;
    state.yaw = 40.0f;
    state.pitch = 20.0f;
    Frame pose = frame(state.currentFrame);
    // The pose is a copy, so solving it leaves the document untouched.
    solvePose(pose);
    float fitted[2] = {0.0f, 0.0f};
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "menu" : "key");
        // Set far off again before each way; otherwise the key would start from the distance the
        // menu had already found.
        state.cameraDistance = 30.0f;
        if (way == 0) {
            choose(3, "F_it Figure");
        } else {
            EXPECT_TRUE(runPreviewKey(GDK_f, GdkModifierType(0)));
        }
        fitted[way] = state.cameraDistance;
        ScreenCamera camera = figureCamera(state, 1000, 500, 90.0);
        EXPECT_TRUE(figureInView(pose, camera, 1.0));
        // The figure must be in view at the distance found and no longer in view 15 percent
        // nearer. The second check rules out a distance that is merely large enough.
        camera.distance *= 0.85;
        EXPECT_FALSE(figureInView(pose, camera, 1.0));
        EXPECT_EQ(state.yaw, 40.0f);
        EXPECT_EQ(state.pitch, 20.0f);
    }
    // Exact equality is meant: from the same start, menu and key must arrive at the very same
    // distance.
    EXPECT_EQ(fitted[0], fitted[1]);
    // A shortcut of the window on a bare F would take the letter away from the entries, so the key
    // must not be bound there.
    EXPECT_EQ(itemOfShortcut(GDK_f, GdkModifierType(0)), nullptr);
    previewPicture = nullptr;
}

// The View items the preview's keys run show those keys, which the panel's
// entries still type as text, moving no camera.
TEST_F(MenuBarTest, CameraItemsShowThePreviewsKeysWhichTheEntriesStillTypeAsText) {
    const struct {
        const char* caption;
        const char* shown;
        guint key;
        const char* typed;
    } items[] = {{"F_it Figure", "F", GDK_f, "walf"},
                 {"_Reset Camera", "0", GDK_0, "wal0"},
                 {"_Front", "1", GDK_1, "wal1"},
                 {"_Side", "3", GDK_3, "wal3"},
                 {"_Top", "7", GDK_7, "wal7"}};
    for (const auto& c : items) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(shownShortcut(item(3, c.caption)), c.shown);
        // Start values that none of these items would leave in place, so a key that reached the
        // camera would show in the checks below.
        state.cameraDistance = 30.0f;
        state.yaw = 33.0f;
        state.pitch = 44.0f;
        GtkWidget* entry = widget("entryfile");
        gtk_widget_grab_focus(entry);
        gtk_entry_set_text(GTK_ENTRY(entry), "wal");
        // -1 puts the cursor behind the last character, so that the key is appended: "wal" and F
        // give "walf".
        gtk_editable_set_position(GTK_EDITABLE(entry), -1);
        press(c.key, GdkModifierType(0));
        EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(entry)), c.typed);
        EXPECT_EQ(state.cameraDistance, 30.0f);
        EXPECT_EQ(state.yaw, 33.0f);
        EXPECT_EQ(state.pitch, 44.0f);
    }
}

TEST_F(MenuBarTest, ResetCameraTurnsTheCameraBackToTheStart) {
    state.yaw = 123.5f;
    state.pitch = 271.0f;
    // Set to a known value and remembered, because the reset must leave the sensitivity alone
    // while it changes the other three.
    const float sensitivity = state.sensitivity = 4.0f;
    state.cameraDistance = 2.5f;
    choose(3, "_Reset Camera");
    EXPECT_EQ(state.yaw, 0.0f);
    EXPECT_EQ(state.pitch, 0.0f);
    EXPECT_EQ(state.cameraDistance, 4.0f);
    EXPECT_EQ(state.sensitivity, sensitivity);
}

TEST_F(MenuBarTest, FrontSideAndTopGiveFixedViews) {
    const struct {
        const char* caption;
        float yaw, pitch;
    } kViews[] = {{"_Side", 90.0f, 0.0f}, {"_Top", 0.0f, 90.0f}, {"_Front", 0.0f, 0.0f}};
    for (const auto& v : kViews) {
        SCOPED_TRACE(v.caption);
        // Both angles start off every fixed view, so an item that set just one of them would fail:
        // Top, for one, has to bring yaw from 33 back to 0 as well as pitch to 90.
        state.yaw = 33.0f;
        state.pitch = 44.0f;
        choose(3, v.caption);
        EXPECT_EQ(state.yaw, v.yaw);
        EXPECT_EQ(state.pitch, v.pitch);
    }
}

TEST_F(MenuBarTest, UndoAndRedoSayWhatTheyWouldDoAndTheirShortcutsDoIt) {
    GtkWidget* undo = panelMenus.undo;
    GtkWidget* redo = panelMenus.redo;
    // With nothing to undo the caption is the bare word and the item is insensitive; a step adds
    // its description.
    EXPECT_EQ(itemLabel(undo), "Undo");
    EXPECT_FALSE(gtk_widget_get_sensitive(undo));
    EXPECT_FALSE(gtk_widget_get_sensitive(redo));

    const float before = limb(0, TORSO).angleXY;
    setSpin("spinxy", 450);
    const float turned = limb(0, TORSO).angleXY;
    EXPECT_EQ(itemLabel(undo), "Undo Change of XY angle");
    EXPECT_TRUE(gtk_widget_get_sensitive(undo));

    press(GDK_z, kCtrl);
    EXPECT_EQ(limb(0, TORSO).angleXY, before);
    EXPECT_EQ(itemLabel(redo), "Redo Change of XY angle");
    EXPECT_TRUE(gtk_widget_get_sensitive(redo));
    EXPECT_FALSE(gtk_widget_get_sensitive(undo));

    press(GDK_z, kCtrlShift);
    EXPECT_EQ(limb(0, TORSO).angleXY, turned);
    // Undone once more so that Ctrl+Y, the second shortcut of Redo, has a step to bring back.
    press(GDK_z, kCtrl);
    press(GDK_y, kCtrl);
    EXPECT_EQ(limb(0, TORSO).angleXY, turned);
    // The only undone step has been redone, so the caption loses its description again.
    EXPECT_EQ(itemLabel(redo), "Redo");
}

TEST_F(MenuBarTest, TheEditMenuReadsItsCaptionsAgainWhenItOpens) {
    setSpin("spininterval", 250);
    // Overwrites the caption behind the panel's back, so that the right text can come back only if
    // opening the menu reads it anew.
    gtk_menu_item_set_label(GTK_MENU_ITEM(panelMenus.undo), "stale");
    gtk_menu_item_select(GTK_MENU_ITEM(childrenOf(menuBar()).at(1)));
    pumpEvents();
    EXPECT_EQ(itemLabel(panelMenus.undo), "Undo Change of interval");
    // Closes the menu again so that it is not left open when the fixture goes down.
    gtk_menu_item_deselect(GTK_MENU_ITEM(childrenOf(menuBar()).at(1)));
}

TEST_F(MenuBarTest, CtrlDDuplicatesTheCurrentFrameAfterIt) {
    setSpin("spinframenumber", 2);
    const Frame copied = frame(2);
    press(GDK_d, kCtrl);
    // Five frames become six, and the copy, at index 3 right behind its original, becomes the
    // current one.
    ASSERT_EQ(document().count(), 6);
    EXPECT_EQ(state.currentFrame, 3);
    EXPECT_TRUE(sameStoredValues(frame(3), copied));
    EXPECT_EQ(itemLabel(panelMenus.undo), "Undo Duplicate Frame");
}

// Global because noteOpenedUri is a free function; the test clears it before use.
std::vector<std::string> openedUris;

int noteOpenedUri(GtkWindow*, const char* uri, std::string*) {
    openedUris.push_back(uri);
    // 0 reports success, so no dialog about a guide that could not be opened gets in the way of
    // the next key press.
    return 0;
}

// F1 is a key the entry and the spins would take as typed text if the
// window did not look at its shortcuts first.
TEST_F(MenuBarTest, F1OpensTheUserGuideWhateverHasTheFocus) {
    const TempDir temp{"zorvalit-menu"};
    const std::string guide = temp.file("README.md");
    ASSERT_TRUE(writeFile(guide, "# Zorvalit\n"));
    setUserGuidePath(guide);
    openedUris.clear();
    uriOpener = noteOpenedUri;
    for (const char* focus : {"entryfile", "spinxy", "spininterval"}) {
        gtk_widget_grab_focus(widget(focus));
        press(GDK_F1, GdkModifierType(0));
    }
    uriOpener = openWithDesktop;
    setUserGuidePath(std::string());
    // Three equal entries mean that each focus led to exactly one opening. The path is made
    // canonical because the guide is opened under its resolved name, and the directory's name has
    // no space that would need escaping.
    EXPECT_EQ(openedUris, std::vector<std::string>(3, "file://" + std::filesystem::canonical(guide).string()));
}

}  // namespace
