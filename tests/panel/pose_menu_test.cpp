// SPDX-License-Identifier: GPL-3.0-or-later
// The Pose menu on a real panel: its place and items with their pictures,
// what choosing a pose does to the document, and the questions of Save
// Pose… and Delete Pose… answered as a user would.

#include "panel_fixture.h"

#include "anim/pose_library.h"
#include "editing/history_commands.h"
#include "panel/dialogs/question_dialog.h"
#include "panel/menus/pose_menu.h"
#include "panel/menus/pose_pictures.h"
#include "panel/menus/undo_captions.h"
#include "pose/float_bits.h"
#include "pose/pose_apply.h"
#include "support/file_contents.h"
#include "support/scratch_data_home.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Finds the widget named `name` inside `parent`.
GtkWidget* findNamed(GtkWidget* parent, const char* name) {
    // Searches depth first and tests the parent itself before its children, so the first match in
    // child order wins. GTK gives a widget without a name of its own its type's name, so there is
    // a string to compare in either case.
    if (std::string(gtk_widget_get_name(parent)) == name) return parent;
    if (!GTK_IS_CONTAINER(parent)) return nullptr;
    for (GtkWidget* child : childrenOf(parent)) {
        if (GtkWidget* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

// The dialogs' answers, in turn: each looks at the dialog and gives the
// button the user presses.
std::deque<std::function<gint(GtkDialog*)>> answers;
std::vector<std::string> asked;  // each dialog's title, in turn

// The title is recorded before an answer is looked for, so a dialog the test did not foresee still
// shows up in `asked`. With no answers left it is cancelled, and the test does not wait for a
// user.
gint answerInTurn(GtkDialog* dialog) {
    asked.push_back(gtk_window_get_title(GTK_WINDOW(dialog)));
    if (answers.empty()) return GTK_RESPONSE_CANCEL;
    // Copied out of the queue before pop_front, which destroys the front element; the call then
    // runs on the copy.
    const auto answer = answers.front();
    answers.pop_front();
    return answer(dialog);
}

// The name is captured by value because the answer runs later, when the string passed in may be
// gone.
std::function<gint(GtkDialog*)> typeName(const std::string& name) {
    return [name](GtkDialog* dialog) {
        gtk_entry_set_text(GTK_ENTRY(findNamed(GTK_WIDGET(dialog), "pose-name")), name.c_str());
        return gint(GTK_RESPONSE_ACCEPT);
    };
}

std::function<gint(GtkDialog*)> pressButton(gint response) {
    return [response](GtkDialog*) { return response; };
}

// Looks at the three angles alone and compares them bit for bit, with no tolerance; other
// differences between the limbs do not count.
bool sameAngles(const Limb& a, const Limb& b) {
    return bitsOf(a.angleXY) == bitsOf(b.angleXY) && bitsOf(a.angleYZ) == bitsOf(b.angleYZ) &&
           bitsOf(a.angleZX) == bitsOf(b.angleZX);
}

// How many of the picture's pixels are darker than mid grey.
int darkPixels(GdkPixbuf* picture) {
    // Rows start `stride` bytes apart, which can be more than width times channels. With 4
    // channels and a stride of 256, the pixel at x = 5, y = 2 starts at byte 2 * 256 + 5 * 4 =
    // 532. The first three channels are summed against 384: 127 + 128 + 128 counts as dark, 128
    // three times does not, and a fourth channel is ignored.
    const int channels = gdk_pixbuf_get_n_channels(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture);
    const guchar* pixels = gdk_pixbuf_get_pixels(picture);
    int dark = 0;
    for (int y = 0; y < gdk_pixbuf_get_height(picture); ++y) {
        for (int x = 0; x < gdk_pixbuf_get_width(picture); ++x) {
            const guchar* p = pixels + y * stride + x * channels;
            if (p[0] + p[1] + p[2] < 3 * 128) ++dark;
        }
    }
    return dark;
}

// The rows of the picture that hold a dark pixel: the figure's height.
int figureRows(GdkPixbuf* picture) {
    const int channels = gdk_pixbuf_get_n_channels(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture);
    const guchar* pixels = gdk_pixbuf_get_pixels(picture);
    // -1 stands for no dark row yet, since row 0 is a valid first row.
    int first = -1, last = -1;
    for (int y = 0; y < gdk_pixbuf_get_height(picture); ++y) {
        for (int x = 0; x < gdk_pixbuf_get_width(picture); ++x) {
            const guchar* p = pixels + y * stride + x * channels;
            if (p[0] + p[1] + p[2] < 3 * 128) {
                if (first < 0) first = y;
                last = y;
            }
        }
    }
    // Both ends count: dark pixels from row 5 to row 40 give 36, also when rows between them are
    // empty. A picture without dark pixels gives 0.
    return first < 0 ? 0 : last - first + 1;
}

// In the order the menu is expected to list them. Whole vectors are compared, so a missing, extra
// or misplaced pose fails, and the list's size serves as an index to what follows it in the menu.
const std::vector<std::string> kShipped = {
    "Arms Out", "Arms Up", "Crouch", "Kick", "Punch", "Run Contact", "Run Passing",
    "Sit", "Stand", "Star", "T-Pose", "Walk Contact", "Walk Passing",
};

// Runs the menu on the shipped poses and a folder for the user's own that starts out absent.
// Dialogs go through questionRunner, which is pointed at answerInTurn for the length of a test.
class PoseMenuTest : public ShownPanelTest {
protected:
    void SetUp() override {
        // Both folders are settled before the panel is set up and the menu first opened, so that
        // opening already reads the right ones. remove_all accepts a folder that does not exist.
        ownFolder = useScratchDataHome() + "/zorvalit/poses";
        std::filesystem::remove_all(ownFolder);
        setShippedPoseFolder(SHIPPED_POSES);
        ShownPanelTest::SetUp();
        openPoseMenu();
        questionRunner = answerInTurn;
        // The queue and the titles are globals that outlive a test, so what the last one left is
        // dropped.
        answers.clear();
        asked.clear();
    }
    void TearDown() override {
        // The runner is global too, so GTK's own is put back. Answers left over may refer to local
        // variables of the finished test; they are dropped without being called.
        questionRunner = gtk_dialog_run;
        answers.clear();
        setShippedPoseFolder("");
        std::filesystem::remove_all(ownFolder);
        ShownPanelTest::TearDown();
    }

    GtkWidget* menuBar() const { return childrenOf(gtk_bin_get_child(GTK_BIN(window))).front(); }
    GtkWidget* poseTitle() const {
        for (GtkWidget* top : childrenOf(menuBar())) {
            if (itemLabel(top) == "_Pose") return top;
        }
        ADD_FAILURE() << "no Pose menu";
        return nullptr;
    }
    GtkWidget* poseMenu() const { return gtk_menu_item_get_submenu(GTK_MENU_ITEM(poseTitle())); }
    // As the user opens it: the menu fills itself then.
    void openPoseMenu() {
        // Selecting the title is enough to have the menu filled, without a click. Tests that
        // change files in the folder call this again before they look at the menu.
        gtk_menu_item_select(GTK_MENU_ITEM(poseTitle()));
        gtk_menu_item_deselect(GTK_MENU_ITEM(poseTitle()));
        pumpEvents();
    }
    static std::vector<std::string> captions(GtkWidget* menu) {
        std::vector<std::string> shown;
        for (GtkWidget* item : childrenOf(menu)) shown.push_back(itemLabel(item));
        return shown;
    }
    // The same pose captions stand in the main menu and in both submenus, so the menu passed in
    // decides what choosing the item does: "Punch" from pose-apply-mirrored applies the pose
    // mirrored.
    static GtkWidget* item(GtkWidget* menu, const std::string& caption) {
        for (GtkWidget* i : childrenOf(menu)) {
            if (itemLabel(i) == caption) return i;
        }
        ADD_FAILURE() << "no item " << caption;
        return nullptr;
    }
    // The name belongs to the item in the Pose menu; what is returned is the menu that hangs from
    // it.
    GtkWidget* submenu(const char* name) const {
        return gtk_menu_item_get_submenu(GTK_MENU_ITEM(findNamed(poseMenu(), name)));
    }
    static void choose(GtkWidget* menuItem) {
        gtk_menu_item_activate(GTK_MENU_ITEM(menuItem));
        pumpEvents();
    }
    const Frame& currentFrame() const { return frame(state.currentFrame); }
    const Frame& pose(const std::string& name) const {
        const PoseEntry* entry = poseMenuLibrary().find(name);
        EXPECT_NE(entry, nullptr) << name;
        return entry->frame;
    }

    std::string ownFolder;
};

TEST_F(PoseMenuTest, SitsBetweenEditAndViewWithEveryPoseAndItsPicture) {
    std::vector<std::string> titles;
    for (GtkWidget* top : childrenOf(menuBar())) titles.push_back(itemLabel(top));
    EXPECT_EQ(titles, (std::vector<std::string>{"_File", "_Edit", "_Pose", "_View", "F_igure", "_Help"}));

    std::vector<std::string> expected = kShipped;
    for (const char* rest : {"---", "Apply _Mirrored", "Apply to Selected _Limb", "---", "_Save Pose…", "_Delete Pose…"}) {
        expected.push_back(rest);
    }
    EXPECT_EQ(captions(poseMenu()), expected);
    EXPECT_EQ(captions(submenu("pose-apply-mirrored")), kShipped);
    EXPECT_EQ(captions(submenu("pose-apply-to-limb")), kShipped);
    EXPECT_FALSE(gtk_widget_is_sensitive(findNamed(poseMenu(), "pose-delete"))) << "no pose of the user's to delete";

    std::vector<std::string> pictures;
    for (const std::string& name : kShipped) {
        SCOPED_TRACE(name);
        GtkWidget* image = gtk_image_menu_item_get_image(GTK_IMAGE_MENU_ITEM(item(poseMenu(), name)));
        ASSERT_NE(image, nullptr);
        GdkPixbuf* picture = gtk_image_get_pixbuf(GTK_IMAGE(image));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(gdk_pixbuf_get_width(picture), kPosePictureWidth);
        EXPECT_EQ(gdk_pixbuf_get_height(picture), kPosePictureHeight);
        // The whole figure shows, and large: it takes most of the height.
        EXPECT_GT(figureRows(picture), kPosePictureHeight * 2 / 3);
        // A count equal to the height would mean dark pixels in both the top and the bottom row,
        // as when the figure is cut off.
        EXPECT_LT(figureRows(picture), kPosePictureHeight);
        // figureRows measures from the first dark row to the last, so two far-apart specks would
        // pass for a tall figure. The number of dark pixels rules that out.
        EXPECT_GT(darkPixels(picture), 30);
        const int size = gdk_pixbuf_get_rowstride(picture) * gdk_pixbuf_get_height(picture);
        // The length is given because pixel data can hold zero bytes, which would end a C string
        // early.
        pictures.emplace_back(reinterpret_cast<const char*>(gdk_pixbuf_get_pixels(picture)), size);
    }
    // Compares each pair once: 13 poses make 13 * 12 / 2 = 78 comparisons.
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            EXPECT_NE(pictures[a], pictures[b]) << kShipped[a] << " looks like " << kShipped[b];
        }
    }
}

// An item puts its pose on the current frame as one step that Undo names.
TEST_F(PoseMenuTest, APoseIsAppliedAsOneStep) {
    const FrameSequence before = document();
    choose(item(poseMenu(), "Kick"));
    // Built from the copy taken before the choice, since the document's own frame has changed by
    // now.
    Frame expected = before.frameAt(state.currentFrame);
    takePose(expected, pose("Kick"), false);
    EXPECT_TRUE(sameStoredValues(currentFrame(), expected));
    // Had the frame held the Kick pose from the start, the check above would pass without anything
    // being applied.
    EXPECT_FALSE(sameStoredValues(currentFrame(), before.frameAt(state.currentFrame)));
    EXPECT_EQ(undoCaption(), "Undo Apply Pose");
    ASSERT_EQ(undoChange(), 0);
    EXPECT_TRUE(sameStoredValues(document(), before));
}

TEST_F(PoseMenuTest, TheSubmenusApplyMirroredAndToTheSelectedLimb) {
    const FrameSequence before = document();
    choose(item(submenu("pose-apply-mirrored"), "Punch"));
    Frame expected = before.frameAt(state.currentFrame);
    takePose(expected, pose("Punch"), true);
    EXPECT_TRUE(sameStoredValues(currentFrame(), expected));
    // Back to the starting frame, so that the limb's expected result below can be built from
    // `before` again.
    ASSERT_EQ(undoChange(), 0);

    // Rows of the combo count from 0 and lie one below the limb numbers here, which the next line
    // confirms.
    pickItem("combolimbs", ARMUPL - 1);
    ASSERT_EQ(state.selectedLimb, ARMUPL);
    choose(item(submenu("pose-apply-to-limb"), "Arms Up"));
    expected = before.frameAt(state.currentFrame);
    takeLimbPose(expected, pose("Arms Up"), ARMUPL, false);
    EXPECT_TRUE(sameStoredValues(currentFrame(), expected));
    // The lower left arm follows the chosen upper arm into the pose, while the right arm keeps its
    // old angles.
    EXPECT_TRUE(sameAngles(currentFrame().limbs[ARMDOWNL], pose("Arms Up").limbs[ARMDOWNL]));
    EXPECT_TRUE(sameAngles(currentFrame().limbs[ARMUPR], before.frameAt(state.currentFrame).limbs[ARMUPR]));
    EXPECT_EQ(undoCaption(), "Undo Apply Pose to Limb");
}

// A refused name is said in the dialog, which stays; a good one is saved,
// listed as the user's and deletable; saving under it again asks first, and
// a refusal there keeps the old pose.
TEST_F(PoseMenuTest, SavePoseRefusesBadNamesAndAsksBeforeReplacing) {
    std::string reasonShown;
    // The second answer runs when the dialog comes up again after the refused name. It reads the
    // reason first, then types a good name by calling the function typeName returns on this same
    // dialog.
    answers = {typeName("left/right"),
               [&](GtkDialog* dialog) {
                   reasonShown = gtk_label_get_text(GTK_LABEL(findNamed(GTK_WIDGET(dialog), "pose-name-reason")));
                   return typeName("My Wave")(dialog);
               }};
    choose(findNamed(poseMenu(), "pose-save"));
    EXPECT_EQ(reasonShown, "a pose's name cannot hold '/'");
    EXPECT_EQ(asked, (std::vector<std::string>{"Save Pose", "Save Pose"}));
    const std::string file = ownFolder + "/My Wave.sff";
    // A saved pose is an ordinary animation file, so a FrameSequence can read it back for
    // comparison.
    FrameSequence saved;
    ASSERT_EQ(saved.loadReplacing(file.c_str()), 1);
    EXPECT_TRUE(sameStoredValues(saved.frameAt(0), currentFrame()));
    EXPECT_EQ(messageLineText(), "Pose “My Wave” saved");

    openPoseMenu();
    // With 13 shipped poses at indexes 0 to 12, index 13 is the separator and 14 the first pose of
    // the user's.
    EXPECT_EQ(captions(poseMenu()).at(kShipped.size() + 1), "My Wave") << "after a separator";
    EXPECT_TRUE(gtk_widget_is_sensitive(findNamed(poseMenu(), "pose-delete")));

    const std::string first = readFile(file);
    // The frame has to differ from the saved pose; otherwise a kept file and a replaced one would
    // have the same contents.
    setSpin("spinxy", shown("spinxy") + 30.0);
    asked.clear();
    // The first Cancel declines the replacement, which brings the name dialog back, and the second
    // closes that one. The three titles below show this path.
    answers = {typeName("My Wave"), pressButton(GTK_RESPONSE_CANCEL), pressButton(GTK_RESPONSE_CANCEL)};
    choose(findNamed(poseMenu(), "pose-save"));
    EXPECT_EQ(asked, (std::vector<std::string>{"Save Pose", "Replace Pose", "Save Pose"}));
    EXPECT_EQ(readFile(file), first);

    asked.clear();
    answers = {typeName("My Wave"), pressButton(GTK_RESPONSE_ACCEPT)};
    choose(findNamed(poseMenu(), "pose-save"));
    EXPECT_EQ(asked, (std::vector<std::string>{"Save Pose", "Replace Pose"}));
    ASSERT_EQ(saved.loadReplacing(file.c_str()), 1);
    EXPECT_TRUE(sameStoredValues(saved.frameAt(0), currentFrame()));
    EXPECT_NE(readFile(file), first);
}

// Delete Pose… offers the user's poses only and removes the one chosen.
TEST_F(PoseMenuTest, DeletePoseOffersOnlyTheUsersPoses) {
    // A library of the test's own writes the files straight into the folder, without the dialogs.
    // "Stand" is also the name of a shipped pose.
    PoseLibrary own;
    own.userFolder = ownFolder;
    ASSERT_EQ(own.save("Bow", currentFrame(), nullptr), 0);
    ASSERT_EQ(own.save("Stand", currentFrame(), nullptr), 0);
    std::vector<std::string> offered;
    answers = {[&](GtkDialog* dialog) {
        GtkComboBox* choice = GTK_COMBO_BOX(findNamed(GTK_WIDGET(dialog), "pose-to-delete"));
        GtkTreeModel* model = gtk_combo_box_get_model(choice);
        GtkTreeIter it;
        for (gboolean more = gtk_tree_model_get_iter_first(model, &it); more; more = gtk_tree_model_iter_next(model, &it)) {
            // For a string column the model hands out a new copy, which must be freed once it is
            // stored in the vector. The -1 ends the list of columns.
            gchar* text = nullptr;
            gtk_tree_model_get(model, &it, 0, &text, -1);
            offered.push_back(text);
            g_free(text);
        }
        // Row 1 is "Stand", the second of the two offered, so "Bow" must survive.
        gtk_combo_box_set_active(choice, 1);
        return gint(GTK_RESPONSE_ACCEPT);
    }};
    // The files were saved after the menu was last filled, so it has to be opened again before
    // Delete Pose can offer them.
    openPoseMenu();
    choose(findNamed(poseMenu(), "pose-delete"));
    EXPECT_EQ(offered, (std::vector<std::string>{"Bow", "Stand"}));
    EXPECT_TRUE(std::filesystem::exists(ownFolder + "/Bow.sff"));
    EXPECT_FALSE(std::filesystem::exists(ownFolder + "/Stand.sff"));
    openPoseMenu();
    // With the user's file gone, the name must still be found, now as an entry that is not the
    // user's own.
    ASSERT_NE(poseMenuLibrary().find("Stand"), nullptr);
    EXPECT_FALSE(poseMenuLibrary().find("Stand")->own) << "the shipped Stand is back";
}

// A file that is no pose is left out of the menu with a line on standard
// error naming it.
TEST_F(PoseMenuTest, ABadPoseFileIsSaidOnStandardError) {
    std::filesystem::create_directories(ownFolder);
    ASSERT_TRUE(writeFile(ownFolder + "/Broken.sff", "\x05"));
    // The capture starts before the menu is opened again, because the complaint is written while
    // the menu fills. The opening in SetUp came before the file existed.
    testing::internal::CaptureStderr();
    openPoseMenu();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(ownFolder + "/Broken.sff"), std::string::npos) << said;
    std::vector<std::string> expected = kShipped;
    for (const char* rest : {"---", "Apply _Mirrored", "Apply to Selected _Limb", "---", "_Save Pose…", "_Delete Pose…"}) {
        expected.push_back(rest);
    }
    // The user's folder holds nothing but the bad file, so neither an item nor an extra separator
    // may appear.
    EXPECT_EQ(captions(poseMenu()), expected);
}

// Counts matches that do not overlap, as each search goes on behind the last match: "aa" is found
// twice in "aaaa". `part` must not be empty, or the search would never move on.
std::size_t timesFound(const std::string& text, const std::string& part) {
    std::size_t times = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++times;
    return times;
}

// The menu reads the folders each time it opens; each bad file is said once
// in a run, also one that turns up later. Names no other test uses: what
// was said stays said for the whole process.
TEST_F(PoseMenuTest, EachBadPoseFileIsSaidOnceHoweverOftenTheMenuOpens) {
    std::filesystem::create_directories(ownFolder);
    ASSERT_TRUE(writeFile(ownFolder + "/Cracked.sff", "\x05"));
    // One capture spans all four openings, so a repeated line would raise the counts below.
    testing::internal::CaptureStderr();
    openPoseMenu();
    openPoseMenu();
    ASSERT_TRUE(writeFile(ownFolder + "/Torn.sff", "\x07"));
    openPoseMenu();
    openPoseMenu();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(timesFound(said, ownFolder + "/Cracked.sff"), 1u) << said;
    EXPECT_EQ(timesFound(said, ownFolder + "/Torn.sff"), 1u) << said;
    // Two in total, one for each file, so no other file was complained about either.
    EXPECT_EQ(timesFound(said, "pose not offered"), 2u) << said;
}

}  // namespace
