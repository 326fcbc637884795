// SPDX-License-Identifier: GPL-3.0-or-later
// The unsaved state and the document's files: undoing back to what was
// loaded or saved counts as unchanged, and a file that fails leaves the
// session as it was.

#include "session_fixture.h"

#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "editing/session_changes.h"
#include "support/temp_dir.h"

#include <cstddef>
#include <fstream>
#include <ostream>
#include <string>

namespace {

// Takes a session through edits, undo, redo, saves, loads and recovery, and checks
// documentChanged(), the name and the notes after each. The unchanged state is a point in the
// history: two edits need two undos to get back to it, and a redo leaves it again. Loads and saves
// that succeed move that point, while failed ones must move nothing. Tests that check notes call
// takeNotes() just before the step they look at, so that earlier notes do not mix in.
TEST_F(SessionTest, UndoingBackToTheLoadedDocumentCountsAsUnchanged) {
    ASSERT_FALSE(documentChanged());
    ASSERT_EQ(setFrameInterval(250), kCommandDone);
    ASSERT_EQ(adjustSelectedLimb(kAngleZX, -0.5), kCommandDone);
    EXPECT_TRUE(documentChanged());
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(documentChanged());
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_FALSE(documentChanged());
    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_TRUE(documentChanged());
}

TEST_F(SessionTest, ASaveMovesTheUnchangedPointAndNamesTheDocument) {
    TempDir temp;
    const std::string saved = temp.file("saved.sff");
    ASSERT_EQ(newFrame(), kCommandDone);
    takeNotes();
    Outcome status;
    ASSERT_EQ(saveDocumentTo(saved, &status), 0);
    EXPECT_EQ(status.code, kOk);
    EXPECT_FALSE(documentChanged());
    EXPECT_EQ(documentName(), saved);
    // One note carries both flags, so a listener is told once about the whole save.
    EXPECT_EQ(takeNotes(), std::vector<unsigned>{kHistoryChanged | kNameChanged});

    FrameSequence onDisk;
    // The return value is the number of frames read: the five of the fixture and the new one.
    ASSERT_EQ(onDisk.loadReplacing(saved.c_str()), 6);
    EXPECT_TRUE(sameStoredValues(onDisk, document()));

    // Back before the save is a change again.
    ASSERT_EQ(undoChange(), kCommandDone);
    // The unchanged point now lies after newFrame, so undoing moves away from it and redoing comes
    // back.
    EXPECT_TRUE(documentChanged());
    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_FALSE(documentChanged());
}

TEST_F(SessionTest, ALoadReplacesTheDocumentAsOneUndoableStep) {
    TempDir temp;
    const std::string other = temp.file("other.sff");
    const FrameSequence three = distinctFrames(3);
    ASSERT_EQ(three.save(other.c_str()), 0);
    // The last of five frames, an index the three loaded ones do not have; the load has to bring
    // it down to 2.
    state.currentFrame = 4;
    const FrameSequence before = document();
    takeNotes();

    Outcome status;
    ASSERT_EQ(loadDocumentFrom(other, &status), 3);
    EXPECT_TRUE(sameStoredValues(document(), three));
    EXPECT_EQ(state.currentFrame, 2) << "past the new end";
    EXPECT_EQ(documentName(), other);
    EXPECT_FALSE(documentChanged());
    EXPECT_EQ(takeNotes(),
              std::vector<unsigned>{kFramesChanged | kHistoryChanged | kCurrentFrameChanged | kNameChanged});

    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameStoredValues(document(), before));
    // The old frames are back, but the unchanged point belongs to the loaded file, so this counts
    // as a change.
    EXPECT_TRUE(documentChanged());
}

struct BadFile {
    const char* name;
    const char* contents;   // null: no such file
    // Given separately because the contents hold zero bytes, at which a plain C string would end.
    std::size_t size;
    int code;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

const BadFile kBadFiles[] = {
    {"Missing", nullptr, 0, kFileCannotOpen},
    {"NoFrames", "\0\0\0\0", 4, kFileNoFrames},
    {"Truncated", "\x05\0\0\0\x01\x02", 6, kFileTruncated},
};

class RefusedFile : public SessionTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RefusedFile, LeavesTheDocumentItsNameAndItsHistory) {
    TempDir temp;
    const std::string name = temp.file("bad.sff");
    if (GetParam().contents != nullptr) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the load reads it.
        std::ofstream(name, std::ios::binary) << std::string(GetParam().contents, GetParam().size);
    }
    // Gives the session an unsaved change and an undo step that a failed load could lose.
    ASSERT_EQ(setFrameInterval(321), kCommandDone);
    const FrameSequence before = document();
    takeNotes();

    Outcome status;
    EXPECT_EQ(loadDocumentFrom(name, &status), -1);
    EXPECT_EQ(status.code, GetParam().code);
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_EQ(documentName(), "walk.sff");
    EXPECT_TRUE(documentChanged());
    EXPECT_TRUE(takeNotes().empty());
    ASSERT_EQ(undoChange(), kCommandDone);
    // The undo reached the interval edit, 321 back to 300, so the refused load added no step and
    // dropped none.
    EXPECT_EQ(document().interval(2), 300);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(SessionTest, AFailedSaveKeepsTheNameAndTheUnsavedState) {
    ASSERT_EQ(setFrameInterval(321), kCommandDone);
    takeNotes();
    Outcome status;
    EXPECT_EQ(saveDocumentTo("/nonexistent-folder/walk.sff", &status), -1);
    // Just some failure is asked for, not a particular code.
    EXPECT_NE(status.code, kOk);
    EXPECT_EQ(documentName(), "walk.sff");
    EXPECT_TRUE(documentChanged());
    EXPECT_TRUE(takeNotes().empty());
}

TEST_F(SessionTest, ARecoveredDocumentCountsAsChanged) {
    const FrameSequence expected = distinctFrames(2);
    Scene recovered = Scene::ofSequence(expected);
    ASSERT_EQ(openRecoveredDocument(recovered, "/home/someone/walk.sff"), kCommandDone);
    EXPECT_TRUE(sameStoredValues(document(), expected));
    EXPECT_EQ(state.currentFrame, 0);
    EXPECT_EQ(documentName(), "/home/someone/walk.sff");
    // Holds although nothing was edited: the recovered frames have not been saved under that name.
    EXPECT_TRUE(documentChanged());
}

TEST_F(SessionTest, StartingToEditForgetsTheStepsOfTheDocumentBefore) {
    ASSERT_EQ(newFrame(), kCommandDone);
    takeNotes();
    startEditingDocument("run.sff");
    // The new frame is still in the document; its undo step is gone and the present state becomes
    // the unchanged one.
    EXPECT_FALSE(canUndo());
    EXPECT_FALSE(documentChanged());
    EXPECT_EQ(documentName(), "run.sff");
    const std::vector<unsigned> notes = takeNotes();
    ASSERT_EQ(notes.size(), 1u);
    // Masked, because the note may carry further flags.
    EXPECT_EQ(notes[0] & (kHistoryChanged | kNameChanged), kHistoryChanged | kNameChanged);
}

}  // namespace
