// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "editing/playback_clock.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <string>

namespace {

// Drives the panel's Load and Save buttons against real files in a temporary directory, then
// checks the document, the editor state, the message line and standard error. The tests type a
// path into the file entry and click, with makeSequence supplying files to load and a second
// FrameSequence rereading what was saved, so the bytes on disk are judged and not the panel's own
// report. The panel starts with five frames, hence the "5 frames" in the save messages. Refused
// operations must leave the document alone and give the same reason in both places.
class PanelFileTest : public ShownPanelTest {
protected:
    void SetUp() override {
        ShownPanelTest::SetUp();
        // With an empty dir, path("walk.sff") would be "/walk.sff" in the root directory; a fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_FALSE(dir.empty());
    }

    std::string path(const char* name) const { return dir + "/" + name; }

    void typeName(const std::string& name) {
        gtk_entry_set_text(GTK_ENTRY(widget("entryfile")), name.c_str());
        pumpEvents();
    }

    // Clicks the button and returns what went to standard error meanwhile.
    std::string clickCapturing(const char* button) {
        ::testing::internal::CaptureStderr();
        // click also runs the pending events, so output from work that the click queued still
        // falls inside the capture.
        click(button);
        return ::testing::internal::GetCapturedStderr();
    }

    const TempDir temp{"zorvalit-panel"};
    // Refers to the string inside temp, so it is declared after temp and is valid just as long.
    const std::string& dir = temp.path;
};

}  // namespace

TEST_F(PanelFileTest, SaveWritesTheDocumentUnderTheTypedName) {
    typeName(path("walk.sff"));
    EXPECT_EQ(clickCapturing("buttonsave"), "");
    FrameSequence reread;
    ASSERT_EQ(reread.load(path("walk.sff").c_str()), 0);
    EXPECT_TRUE(sameStoredValues(reread, document()));
    // The message drops the directory and keeps only the file's own name.
    EXPECT_EQ(messageLineText(), "Saved walk.sff: 5 frames");
}

TEST_F(PanelFileTest, LoadKeepsTheFrameAndTheLimbAndRebuildsTheRig) {
    FrameSequence file = makeSequence(3);
    // makeSequence gives a frame the same values whatever the count, so without this shift a load
    // that merely dropped two frames would pass.
    for (std::int32_t k = 0; k < file.count(); ++k) file.limbsAt(k)[ARMUPR].angleZX += 1.0f;
    ASSERT_EQ(file.save(path("three.sff").c_str()), 0);

    setSpin("spinframenumber", 1);
    // The combo lists the limbs from TORSO on, so an item number is one less than the limb's id.
    pickItem("combolimbs", ARMUPR - 1);
    typeName(path("three.sff"));
    EXPECT_EQ(clickCapturing("buttonload"), "");

    ASSERT_EQ(document().count(), 3);
    EXPECT_TRUE(sameStoredValues(document(), file));
    EXPECT_EQ(state.currentFrame, 1);
    EXPECT_EQ(state.selectedLimb, ARMUPR);
    // Angles are stored in radians and shown in tenths of a degree: 1800 / pi is about 572.958.
    EXPECT_NEAR(shown("spinzx"), limb(1, ARMUPR).angleZX * 572.95776, 1e-3);
    for (int i = 0; i < 3; ++i) {
        // The copy is rebuilt from kLimbParents, and the loaded frame must already agree with it.
        Frame rig = frame(i);
        rebuildHierarchy(rig, kLimbParents);
        for (int k = 0; k < kLimbCount; ++k) {
            EXPECT_EQ(frame(i).limbs[k].parent, kLimbParents[k]);
            EXPECT_EQ(frame(i).limbs[k].children, rig.limbs[k].children);
            EXPECT_EQ(frame(i).limbs[k].orientation.w, rig.limbs[k].orientation.w);
            EXPECT_EQ(frame(i).limbs[k].orientation.z, rig.limbs[k].orientation.z);
        }
    }
    EXPECT_EQ(messageLineText(), "Loaded three.sff: 3 frames");
}

TEST_F(PanelFileTest, LoadOfFewerFramesMovesToTheLastOne) {
    ASSERT_EQ(makeSequence(2).save(path("two.sff").c_str()), 0);
    // Index 4 does not exist in a file of two frames, so the load has to move the editor to 2 - 1
    // = 1.
    setSpin("spinframenumber", 4);
    typeName(path("two.sff"));
    click("buttonload");
    ASSERT_EQ(document().count(), 2);
    EXPECT_EQ(state.currentFrame, 1);
    EXPECT_EQ(shown("spinframenumber"), 1);
}

TEST_F(PanelFileTest, RefusedLoadsKeepTheDocumentAndSayWhy) {
    ASSERT_EQ(makeSequence(5).save(path("short.sff").c_str()), 0);
    // Cuts the file at 4 + 466 + 100 = 570 bytes, inside the third frame, so two whole frames of
    // the promised five can be read.
    std::filesystem::resize_file(path("short.sff"), 4 + 233 * 2 + 100);
    ASSERT_TRUE(writeFile(path("empty.sff"), std::string(4, '\0')));

    struct Case {
        std::string name;
        std::string reason;
    };
    const Case cases[] = {
        {path("short.sff"), path("short.sff") + ": file ends after 2 of 5 frames"},
        {path("missing.sff"), path("missing.sff") + ": No such file or directory"},
        {dir, dir + ": Is a directory"},
        {"", "no file name given"},
        {path("empty.sff"), path("empty.sff") + ": file holds no frames"},
    };
    state.currentFrame = 3;
    // A copy from before the first case, so damage done by one refusal also shows in the cases
    // after it.
    const FrameSequence before = document();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeName(c.name);
        // Standard error gets the program's prefix and a newline; the message line gets the bare
        // reason.
        EXPECT_EQ(clickCapturing("buttonload"), "zorvalit: " + c.reason + "\n");
        EXPECT_EQ(messageLineText(), c.reason);
        EXPECT_TRUE(sameStoredValues(document(), before));
        EXPECT_EQ(state.currentFrame, 3);
    }

    // The next success says so instead.
    ASSERT_EQ(makeSequence(4).save(path("good.sff").c_str()), 0);
    typeName(path("good.sff"));
    click("buttonload");
    EXPECT_EQ(document().count(), 4);
    EXPECT_EQ(messageLineText(), "Loaded good.sff: 4 frames");
}

TEST_F(PanelFileTest, RefusedSavesSayWhyAndTheNextSaveSaysItSaved) {
    struct Case {
        std::string name;
        std::string reason;
    };
    // The second case also shows that saving does not create a missing directory.
    const Case cases[] = {
        {dir, dir + ": Is a directory"},
        {path("none/walk.sff"), path("none/walk.sff") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeName(c.name);
        EXPECT_EQ(clickCapturing("buttonsave"), "zorvalit: " + c.reason + "\n");
        EXPECT_EQ(messageLineText(), c.reason);
    }
    typeName(path("walk.sff"));
    EXPECT_EQ(clickCapturing("buttonsave"), "");
    EXPECT_EQ(messageLineText(), "Saved walk.sff: 5 frames");
    EXPECT_TRUE(std::filesystem::exists(path("walk.sff")));
}

TEST_F(PanelFileTest, AnUnlistedEasingFromAFileIsShownEmptyAndSavedUnchanged) {
    FrameSequence file = makeSequence(2);
    // The combo offers only two easings, 0 and 1, so 9 has no item to select.
    file.setEasing(1, 9);
    ASSERT_EQ(file.save(path("odd.sff").c_str()), 0);
    typeName(path("odd.sff"));
    click("buttonload");
    setSpin("spinframenumber", 1);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combotoin"))), -1);
    EXPECT_STREQ(gtk_entry_get_text(comboEntry("combotoin")), "");

    setSpin("spinxy", 300);   // an edit elsewhere in the frame
    typeName(path("again.sff"));
    click("buttonsave");
    FrameSequence reread;
    ASSERT_EQ(reread.load(path("again.sff").c_str()), 0);
    // The 9 must survive both the refresh, which left the combo empty, and the edit of the angle:
    // an empty combo must not be written back as an easing.
    EXPECT_EQ(reread.easing(1), 9);
}

TEST_F(PanelFileTest, LoadWhilePreviewingPlaysTheNewFrames) {
    FrameSequence file = makeSequence(3);
    for (std::int32_t k = 0; k < file.count(); ++k) file.limbsAt(k)[TORSO].angleXY = 1.25f;
    // The expected orientations below are read from this object, so they must be recomputed after
    // the angles change.
    file.rebuildHierarchy(kLimbParents);
    ASSERT_EQ(file.save(path("new.sff").c_str()), 0);

    setSpin("spinframenumber", 1);
    setActive("togglepreview", true);
    ASSERT_TRUE(document().isPrepared(1));
    typeName(path("new.sff"));
    click("buttonload");
    // What was prepared belongs to the old frames; if it outlived the load, playback would go on
    // showing them.
    EXPECT_FALSE(document().isPrepared(1));

    const PlaybackStep step = stepPlayback(state);
    ASSERT_EQ(step.frame, 1);
    // At position 0 the blend is the step's own frame with nothing of the next, so it can be
    // compared directly with the file's frame 1.
    document().blend(step.frame, 0.0f);
    EXPECT_FLOAT_EQ(document().blendFrame.limbs[TORSO].orientation.w, file.frameAt(1).limbs[TORSO].orientation.w);
    EXPECT_FLOAT_EQ(document().blendFrame.limbs[TORSO].orientation.z, file.frameAt(1).limbs[TORSO].orientation.z);
}
