// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "panel/files/document_files.h"
#include "panel/menus/menu_commands.h"
#include "panel/menus/undo_captions.h"
#include "panel/message_line.h"
#include "support/frame_builders.h"
#include "support/temp_dir.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// Edits the document through the panel and checks that undo and redo bring back the stored values,
// the current frame, the selected limb and the menu captions. A row of kChanges supplies the
// placing of the panel, the change and its two captions, and the parameterized test takes it
// through change, undo and redo, moving elsewhere between them. The remaining tests cover how spin
// steps merge, digits not yet taken, the saved mark and a refused delete. Events are pumped after
// undo or redo before the widgets are read.
class PanelUndoTest;

// A change made through the panel, after `prepare` (which changes nothing
// in the document) has put the panel where the change needs it.
struct PanelChange {
    const char* name;
    // The steps receive the fixture as an argument because the table is built before any fixture
    // exists.
    std::function<void(PanelUndoTest&)> prepare;
    std::function<void(PanelUndoTest&)> change;
    const char* undo;
    const char* redo;
};

void PrintTo(const PanelChange& c, std::ostream* out) { *out << c.name; }

// The using declarations make the inherited helpers public, since the lambdas in kChanges are not
// members and call them from outside.
class PanelUndoTest : public ShownPanelTest, public ::testing::WithParamInterface<PanelChange> {
public:
    using PanelTest::click;
    using PanelTest::pickItem;
    using PanelTest::setActive;
    using PanelTest::setSpin;

    // The combo lists limbs from TORSO on, so TORSO is item 0.
    void selectLimb(int limb) { pickItem("combolimbs", limb - TORSO); }

    // Elsewhere in the document than any change below.
    void moveAway() {
        // Moving the frame and the limb must not count as a change, or the redo that follows the
        // second call would have nothing left to redo.
        setSpin("spinframenumber", 0);
        selectLimb(WAIST);
    }

    TempDir scratch{"zorvalit-undo"};
};

void onFrame(PanelUndoTest& t, int frame, int limb) {
    t.setSpin("spinframenumber", frame);
    t.selectLimb(limb);
}

// A row's change must alter what its frame already holds, or the test stops at its first
// ASSERT_FALSE. Easing, for example, needs a frame whose easing is not item 0.
const PanelChange kChanges[] = {
    {"XYAngleWithTheChildren",
     [](PanelUndoTest& t) {
         onFrame(t, 2, TORSO);
         // With the children altered as well, one spin edit changes several limbs, and a single
         // undo has to restore them all.
         t.setActive("checkalter", true);
     },
     [](PanelUndoTest& t) { t.setSpin("spinxy", 900); }, "Undo Change of XY angle", "Redo Change of XY angle"},
    {"YZAngle", [](PanelUndoTest& t) { onFrame(t, 1, ARMUPL); }, [](PanelUndoTest& t) { t.setSpin("spinyz", -450); },
     "Undo Change of YZ angle", "Redo Change of YZ angle"},
    {"ZXAngle", [](PanelUndoTest& t) { onFrame(t, 3, FEETR); }, [](PanelUndoTest& t) { t.setSpin("spinzx", 1234); },
     "Undo Change of ZX angle", "Redo Change of ZX angle"},
    {"Length", [](PanelUndoTest& t) { onFrame(t, 4, NECK); }, [](PanelUndoTest& t) { t.setSpin("spinlength", 2500); },
     "Undo Change of limb length", "Redo Change of limb length"},
    {"Interval", [](PanelUndoTest& t) { onFrame(t, 2, NECK); },
     [](PanelUndoTest& t) { t.setSpin("spininterval", 4321); }, "Undo Change of interval", "Redo Change of interval"},
    {"Frequency", [](PanelUndoTest& t) { onFrame(t, 2, NECK); }, [](PanelUndoTest& t) { t.setSpin("spinfreq", 9); },
     "Undo Change of frequency", "Redo Change of frequency"},
    {"Easing", [](PanelUndoTest& t) { onFrame(t, 1, NECK); }, [](PanelUndoTest& t) { t.pickItem("combotoin", 0); },
     "Undo Change of interpolation type", "Redo Change of interpolation type"},
    {"Paste",
     [](PanelUndoTest& t) {
         onFrame(t, 1, NECK);
         // Copying leaves the document alone, so it belongs in prepare; only the paste onto frame
         // 3 is the step under test.
         t.click("buttoncopy");
         onFrame(t, 3, NECK);
     },
     [](PanelUndoTest& t) { t.click("buttonpaste"); }, "Undo Paste", "Redo Paste"},
    {"Delete", [](PanelUndoTest& t) { onFrame(t, 4, LEGUPR); }, [](PanelUndoTest& t) { t.click("buttondelete"); },
     "Undo Delete Frame", "Redo Delete Frame"},
    {"NewFrame", [](PanelUndoTest& t) { onFrame(t, 1, LEGUPR); }, [](PanelUndoTest& t) { t.click("buttonnew"); },
     "Undo New Frame", "Redo New Frame"},
    {"DuplicateFrame", [](PanelUndoTest& t) { onFrame(t, 2, LEGUPR); }, [](PanelUndoTest&) { duplicateCurrentFrame(); },
     "Undo Duplicate Frame", "Redo Duplicate Frame"},
    {"Load",
     [](PanelUndoTest& t) {
         onFrame(t, 3, ARMDOWNL);
         // The loaded sequence is shorter than the one being edited, so frame 3 is gone after the
         // load and undo has to bring back both the frames and the position.
         const std::string file = t.scratch.file("two.sff");
         saveAnimation(standingSequence({300, 700}), file);
         showFileName(file.c_str());
     },
     [](PanelUndoTest&) { loadEnteredFile(); }, "Undo Load", "Redo Load"},
};

TEST_P(PanelUndoTest, UndoAndRedoRestoreTheDocumentTheFrameAndTheLimb) {
    const PanelChange& c = GetParam();
    c.prepare(*this);
    const FrameSequence before = document();
    const std::int32_t frameBefore = state.currentFrame;
    const std::int32_t limbBefore = state.selectedLimb;
    // A bare caption means that the history is empty, so prepare recorded no step.
    EXPECT_EQ(undoCaption(), "Undo");

    c.change(*this);
    const FrameSequence after = document();
    const std::int32_t frameAfter = state.currentFrame;
    ASSERT_FALSE(sameStoredValues(after, before));
    ASSERT_TRUE(canUndo());
    EXPECT_EQ(undoCaption(), c.undo);
    moveAway();

    undoChange();
    pumpEvents();
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_EQ(state.currentFrame, frameBefore);
    EXPECT_EQ(state.selectedLimb, limbBefore);
    EXPECT_EQ(shown("spinframenumber"), frameBefore);
    EXPECT_EQ(shown("spininterval"), document().interval(frameBefore));
    // Angles are stored in radians and shown in tenths of a degree: 1800 / pi is 572.95776, so 0.5
    // rad shows as about 286.48.
    EXPECT_NEAR(shown("spinxy"), limb(frameBefore, limbBefore).angleXY * 572.95776, 1e-3);
    EXPECT_FALSE(canUndo());
    ASSERT_TRUE(canRedo());
    EXPECT_EQ(redoCaption(), c.redo);
    moveAway();

    redoChange();
    pumpEvents();
    EXPECT_TRUE(sameStoredValues(document(), after));
    // The frame after a change may differ from the one before it: deleting frame 4, the last of
    // five, cannot leave 4 current. Redo must return to the later one.
    EXPECT_EQ(state.currentFrame, frameAfter);
    EXPECT_EQ(state.selectedLimb, limbBefore);
    EXPECT_EQ(shown("spinframenumber"), frameAfter);
    EXPECT_FALSE(canRedo());
    EXPECT_EQ(redoCaption(), "Redo");
}

// The row names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryChange, PanelUndoTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<PanelChange>& info) { return info.param.name; });

TEST_F(ShownPanelTest, AHeldSpinIsOneStepUntilTheSpinIsEnteredAgain) {
    const FrameSequence before = document();
    for (int i = 0; i < 5; ++i) gtk_spin_button_spin(spin("spinxy"), GTK_SPIN_STEP_FORWARD, 0);
    pumpEvents();
    const FrameSequence afterRun = document();

    GdkEvent* focusIn = gdk_event_new(GDK_FOCUS_CHANGE);
    // gdk_event_free releases the event's window, so the event needs a reference of its own;
    // without it the widget's window would lose one still in use.
    focusIn->focus_change.window = GDK_WINDOW(g_object_ref(widget("spinxy")->window));
    focusIn->focus_change.in = TRUE;
    gtk_widget_send_focus_change(widget("spinxy"), focusIn);
    gdk_event_free(focusIn);
    gtk_spin_button_spin(spin("spinxy"), GTK_SPIN_STEP_FORWARD, 0);
    pumpEvents();

    // The focus event ended the first run, so this undo takes back only the sixth step and the
    // next one takes back the first five together.
    undoChange();
    EXPECT_TRUE(sameStoredValues(document(), afterRun));
    undoChange();
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_FALSE(canUndo());
}

// As Ctrl+Z gives it: digits typed and not yet taken are a step first, so
// that undo takes back what the panel shows.
TEST_F(ShownPanelTest, UndoTakesTypedDigitsAsAStepFirst) {
    const FrameSequence before = document();
    gtk_widget_grab_focus(widget("spinxy"));
    gtk_entry_set_text(GTK_ENTRY(widget("spinxy")), "450");
    pumpEvents();
    // Setting the entry's text does not yet make it the spin's value, so the digits are still
    // pending when undo arrives.
    ASSERT_TRUE(sameStoredValues(document(), before));

    runMenuCommand(MenuCommand::Undo);
    pumpEvents();
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_NEAR(shown("spinxy"), limb(0, state.selectedLimb).angleXY * 572.95776, 1e-3);
    runMenuCommand(MenuCommand::Redo);
    // 450 tenths are 45 degrees, or 0.785398 rad. Redo reaching that value shows that the digits
    // were stored as a step before undo removed them.
    EXPECT_FLOAT_EQ(limb(0, state.selectedLimb).angleXY, 0.78539819f);
}

TEST_F(ShownPanelTest, UndoingBackToTheSavedDocumentCountsAsUnchanged) {
    EXPECT_FALSE(documentChanged());
    setSpin("spininterval", 1234);
    EXPECT_TRUE(documentChanged());
    undoChange();
    EXPECT_FALSE(documentChanged());
    redoChange();
    EXPECT_TRUE(documentChanged());
    // The mark moves to the present position in the history, so the undo that follows now leads
    // away from the saved document.
    markDocumentSaved();
    EXPECT_FALSE(documentChanged());
    undoChange();
    EXPECT_TRUE(documentChanged());
}

TEST_F(ShownPanelTest, DeleteOfTheOnlyFrameIsNoStepAndKeepsRedo) {
    startEditing(1);
    setSpin("spininterval", 1234);
    undoChange();
    ASSERT_TRUE(canRedo());
    // The only frame cannot be deleted. Recording an empty step here would also throw away the
    // redo that was just set up.
    click("buttondelete");
    EXPECT_FALSE(canUndo());
    EXPECT_TRUE(canRedo());
}

}  // namespace
