// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "editing/document_change.h"
#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "support/temp_dir.h"

#include <string>

namespace {

// Checks that the "of N" label beside the frame number follows whatever changes the number of
// frames: buttons, undo and redo, a direct command and a file load. A table pairs each action with
// the label it must leave, and one test runs them all on the same panel, restarting the document
// and the undo history for each row.
class FrameCountTest : public ShownPanelTest {
public:
    using PanelTest::click;

    void load(const FrameSequence& file) {
        const std::string name = temp.file("loaded.sff");
        // A failure here ends only load; the label then stays at "of 5" and the row fails as well.
        ASSERT_EQ(file.save(name.c_str()), 0);
        gtk_entry_set_text(GTK_ENTRY(widget("entryfile")), name.c_str());
        click("buttonload");
    }

protected:
    void SetUp() override {
        ShownPanelTest::SetUp();
        clearUndoHistory();
    }
    void TearDown() override {
        clearUndoHistory();
        ShownPanelTest::TearDown();
    }

    const TempDir temp{"zorvalit-count"};
};

struct CountCase {
    const char* action;
    // A lambda without captures converts to a plain function pointer, so the fixture comes in as
    // an argument and click has to be public.
    void (*run)(FrameCountTest& test);
    const char* shown;
};

}  // namespace

// Each from a fresh document of five frames.
TEST_F(FrameCountTest, CountFollowsEveryChangeOfTheFrames) {
    const CountCase cases[] = {
        {"nothing", [](FrameCountTest&) {}, "of 5"},
        {"New Frame", [](FrameCountTest& t) { t.click("buttonnew"); }, "of 6"},
        {"Delete", [](FrameCountTest& t) { t.click("buttondelete"); }, "of 4"},
        {"Delete twice, undo", [](FrameCountTest& t) {
             t.click("buttondelete");
             t.click("buttondelete");
             // 5 - 2 + 1 = 4: one undo restores one deletion.
             undoChange();
         }, "of 4"},
        {"Delete, undo, redo", [](FrameCountTest& t) {
             t.click("buttondelete");
             undoChange();
             redoChange();
         }, "of 4"},
        {"Duplicate Frame", [](FrameCountTest&) { duplicateCurrentFrame(); }, "of 6"},
        {"Load of three frames", [](FrameCountTest& t) { t.load(makeSequence(3)); }, "of 3"},
    };
    ASSERT_FALSE(temp.path.empty());
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.action);
        startEditing(5);
        // Otherwise an undo could reach steps of the previous row.
        clearUndoHistory();
        ASSERT_EQ(labelText("labelframecount"), "of 5");
        c.run(*this);
        // Undo, redo and duplicate are called directly and, unlike click, run no events
        // themselves.
        pumpEvents();
        EXPECT_EQ(labelText("labelframecount"), c.shown);
    }
}
