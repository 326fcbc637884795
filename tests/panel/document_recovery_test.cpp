// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"
#include "question_answers.h"

#include "anim/scene_file.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "editing/history_commands.h"
#include "panel/dialogs/recovery_offer.h"
#include "panel/files/document_recovery.h"
#include "reasons/reason.h"
#include "recovery/recovery_files.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Drives recovery of unsaved changes through a shown panel whose questions are answered from a
// prepared list instead of by a person. Tests lay out the recovery folder, call start(), edit
// through widgets or the scene, and run the main loop until the files on disk reach the expected
// state. `own` names the set this run writes; sets under stems such as "100-1" stand for editors
// that ended earlier. Those sets must exist before start(), because the offer runs inside it.
class DocumentRecoveryTest : public ShownPanelTest {
protected:
    void SetUp() override {
        ShownPanelTest::SetUp();
        ASSERT_FALSE(temp.path.empty());
        // The question hook is in place before any document opens, so no question reaches
        // gtk_dialog_run, which would block the test waiting for a person.
        questionAnswers = &answers;
        questionRunner = answerQuestion;
        // Nothing has written walk.sff by now: the document has a name but no file behind it.
        startEditingDocument(walk.c_str());
    }
    void TearDown() override {
        // Also runs after tests that stopped recovery themselves, so a second stop has to be
        // harmless.
        stopRecovery(false);
        questionRunner = gtk_dialog_run;
        // `answers` is a member and dies with the fixture, so the global pointer to it must not
        // outlive the test.
        questionAnswers = nullptr;
        ShownPanelTest::TearDown();
    }

    // Starts recovery and lets the main loop run the offer of left-behind
    // documents.
    void start() {
        startRecovery(state);
        ASSERT_NE(recoveryFiles(), nullptr);
        // Copied, not pointed to: tests still read these paths after stopRecovery, and every
        // further start() refreshes them.
        own = *recoveryFiles();
        for (int i = 0; i < 20; ++i) pumpEvents();
    }

    // Runs the main loop until `done` holds; false after `timeoutMs`.
    bool runUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        // `done` is tested before the deadline, so a condition that already holds succeeds without
        // running the loop. The iteration does not block and the sleep is 1 ms, so the deadline is
        // noticed even when no event arrives.
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (Clock::now() > end) return false;
            g_main_context_iteration(nullptr, FALSE);
            g_usleep(1000);
        }
        return true;
    }
    // symlink_status looks at the name itself, so a link to a regular file does not count.
    // fs::exists would follow such a link and report a copy before one was written.
    bool regularCopy() const { return fs::is_regular_file(fs::symlink_status(own.document())); }
    bool copyWritten() {
        // Existence alone is not enough: the write may still be running, and the tests go on to
        // read the name file and the copy.
        return runUntil([this] { return fs::exists(own.document()) && !recoveryWriteRunning(); });
    }

    // Relative to the value shown, so two calls in a row are two different edits, each with its
    // own undo step.
    void change() { setSpin("spinxy", shown("spinxy") + 50); }
    static ino_t inodeOf(const std::string& path) {
        struct stat info {};
        // 0 stands for a file that cannot be examined, so callers must rule it out before
        // comparing two results.
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    std::string documentBytes() const {
        // The scratch file lies outside the recovery folder and is overwritten by each call; the
        // returned bytes are the caller's own and stay as they were.
        const std::string copy = temp.file("expected.sff");
        EXPECT_EQ(document().save(copy.c_str()), 0);
        return readFile(copy);
    }
    // The scene file's bytes of `scene`, as a save writes them.
    std::string sceneBytes(const Scene& of) const {
        const std::string file = temp.file("expected.zscene");
        EXPECT_EQ(saveScene(of, file.c_str()), 0);
        return readFile(file);
    }
    bool sceneCopyWritten() {
        return runUntil([this] { return fs::exists(own.sceneDocument()) && !recoveryWriteRunning(); });
    }
    // Two figures of `frames` frames, the second placed and named apart, the
    // first moved off its spot: nothing an animation file holds.
    static Scene twoFigures(int frames) {
        Scene two = Scene::ofSequence(makeSequence(frames));
        EXPECT_EQ(two.addCopyOf(0), 1);
        EXPECT_EQ(two.rename(1, "Partner"), kOk);
        // The first value moves with the frame: frame 0 gets 0, frame 2 gets 0.25 * 2 = 0.5. All
        // these fractions are exact in binary floating point, which suits the byte comparisons.
        for (int i = 0; i < frames; ++i) two.setPlacement(0, i, {0.25f * float(i), 0.5f, -1, 0.125f});
        return two;
    }
    // What an editor killed while editing `original` leaves behind.
    RecoveryFiles leftBehind(const std::string& stem, const FrameSequence& frames, const std::string& original,
                             std::time_t savedAt) {
        // Does nothing if the folder is there already, so one test can leave several sets behind.
        fs::create_directories(state);
        const RecoveryFiles files{state, stem};
        EXPECT_EQ(frames.save(files.document().c_str()), 0);
        EXPECT_TRUE(writeFile(files.originalName(), original));
        // The lock file merely exists; nothing here holds a lock on it.
        EXPECT_TRUE(writeFile(files.lock(), ""));
        // Set after the save, which would otherwise leave the current time. The given time fixes
        // the order of the offers, whatever order the sets were made in.
        const timeval times[2] = {{savedAt, 0}, {savedAt, 0}};
        EXPECT_EQ(::utimes(files.document().c_str(), times), 0);
        return files;
    }

    // Must stay declared before `walk` and `state`: members are initialized in declaration order,
    // and both take their paths from it.
    const TempDir temp{"zorvalit-recovery"};
    const std::string walk = temp.file("walk.sff");
    const std::string state = temp.file("state/zorvalit");
    // Holds no usable paths until start() has filled it in.
    RecoveryFiles own;
    QuestionAnswers answers;
};

TEST_F(DocumentRecoveryTest, AChangeIsCopiedWithinTwoSecondsAndASaveRemovesTheCopy) {
    start();
    EXPECT_FALSE(fs::exists(own.document()));   // nothing unsaved yet
    EXPECT_TRUE(fs::exists(own.lock()));
    // Taken before the edit, so the two seconds include the time the edit itself takes.
    const Clock::time_point changed = Clock::now();
    change();
    ASSERT_TRUE(runUntil([this] { return fs::exists(own.document()); }, 2000));
    EXPECT_LT(Clock::now() - changed, std::chrono::milliseconds(2000));
    ASSERT_TRUE(copyWritten());
    EXPECT_EQ(readFile(own.document()), documentBytes());
    EXPECT_EQ(readFile(own.originalName()), walk);

    click("buttonsave");
    EXPECT_FALSE(fs::exists(own.document()));
    EXPECT_FALSE(fs::exists(own.originalName()));
    // The lock outlives the copy: a save ends the need for a copy, but recovery goes on running.
    EXPECT_TRUE(fs::exists(own.lock()));
}

// Each write puts a new file in place of the old one, so the file's inode
// tells whether it was written again.
TEST_F(DocumentRecoveryTest, WithoutAnotherChangeTheCopyIsNotWrittenAgain) {
    start();
    change();
    ASSERT_TRUE(copyWritten());
    const ino_t inode = inodeOf(own.document());
    // Without this, two failed lookups would compare as 0 == 0 and the test would pass with no
    // copy at all.
    ASSERT_NE(inode, 0u);
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(1500);
    // Simply lets the loop run for 1500 ms. The 3000 ms limit is longer, so the lambda ends the
    // wait and the result needs no check.
    runUntil([end] { return Clock::now() > end; }, 3000);
    EXPECT_EQ(inodeOf(own.document()), inode);
}

TEST_F(DocumentRecoveryTest, ALaterChangeReachesTheCopyAndUndoingToTheSavedStateRemovesIt) {
    start();
    change();
    ASSERT_TRUE(copyWritten());
    change();
    // The first change already left a copy, so only its contents can show that the second one
    // arrived.
    ASSERT_TRUE(runUntil([this] { return readFile(own.document()) == documentBytes(); }));
    // Two changes were made, so two undos lead back to the state the document was opened in.
    undoChange();
    undoChange();
    ASSERT_FALSE(documentChanged());
    ASSERT_TRUE(runUntil([this] { return !fs::exists(own.document()) && !recoveryWriteRunning(); }));
    EXPECT_FALSE(fs::exists(own.originalName()));
}

TEST_F(DocumentRecoveryTest, AQuitOnPurposeRemovesEverythingASignalKeepsTheLatestChange) {
    start();
    change();
    stopRecovery(false);
    // An empty folder covers the copy, the name file and the lock together.
    EXPECT_TRUE(fs::is_empty(state));

    // The document still carries the first change; this start uses the same folder again.
    start();
    change();   // not yet due: stopping writes it
    const std::string latest = documentBytes();
    stopRecovery(true);
    // Read straight after the stop with no main loop in between, so stopRecovery(true) must finish
    // its write before it returns.
    EXPECT_EQ(readFile(own.document()), latest);
    EXPECT_EQ(readFile(own.originalName()), walk);
    EXPECT_FALSE(fs::exists(own.lock()));
}

TEST_F(DocumentRecoveryTest, RecoverOpensTheCopyUnsavedUnderItsOriginalName) {
    FrameSequence killed = makeSequence(3);
    // Alters the last of the three frames, so the recovered document cannot be mistaken for a
    // plain makeSequence(3).
    killed.limbsAt(2)[NECK].angleYZ = 0.75f;
    const std::string original = temp.file("jump.sff");
    const RecoveryFiles stale = leftBehind("100-1", killed, original, 1700000000);
    // Read before start(), because recovering deletes the earlier set.
    const std::string copied = readFile(stale.document());
    answers.answers = {kRecoverAnswer};
    start();

    ASSERT_EQ(answers.asked.size(), 1u);
    const AskedQuestion& asked = answers.asked[0];
    EXPECT_EQ(asked.title, "Recover Unsaved Changes");
    EXPECT_EQ(asked.text, "Recover unsaved changes to " + original + "?");
    EXPECT_NE(asked.secondary.find("holds 3 frames."), std::string::npos) << asked.secondary;
    EXPECT_EQ(asked.defaultResponse, kRecoverAnswer);

    EXPECT_TRUE(sameStoredValues(document(), killed));
    EXPECT_TRUE(documentChanged());
    EXPECT_EQ(documentName(), original);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), original.c_str());
    EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(window)), std::string("Zorvalit   O-|-<    ver 0.2.2 - *jump.sff"));
    EXPECT_EQ(messageLineText(), "Recovered jump.sff: 3 frames, not saved yet");
    // The copy is now this editor's, and the earlier set is gone.
    EXPECT_EQ(readFile(own.document()), copied);
    // The name file follows the recovered document, so another crash would offer it under jump.sff
    // and not under walk.sff.
    EXPECT_EQ(readFile(own.originalName()), original);
    for (const std::string& gone : {stale.document(), stale.originalName(), stale.lock()}) {
        EXPECT_FALSE(fs::exists(gone)) << gone;
    }

    // Save writes the recovered document to where it came from, byte for byte.
    click("buttonsave");
    // jump.sff did not exist until now: leftBehind() only recorded its name.
    EXPECT_EQ(readFile(original), copied);
    EXPECT_FALSE(fs::exists(own.document()));
}

// The copy was figure 0's animation file, so a crash lost every other
// figure and every placement.
TEST_F(DocumentRecoveryTest, AnEditedSceneIsCopiedWholeAsASceneFile) {
    const std::string jacks = temp.file("jacks.zscene");
    ASSERT_EQ(saveScene(twoFigures(4), jacks.c_str()), 0);
    Outcome why;
    // Loading returns the number of frames, here the 4 given to twoFigures().
    ASSERT_EQ(loadDocumentFrom(jacks, &why), 4) << describe(why);
    start();
    change();
    ASSERT_TRUE(sceneCopyWritten());
    // With two figures only the scene kind is written; an animation file beside it would be a
    // second, incomplete copy.
    EXPECT_FALSE(fs::exists(own.document()));
    ASSERT_EQ(scene.figureCount(), 2);
    const std::string copied = readFile(own.sceneDocument());
    EXPECT_EQ(copied, sceneBytes(scene));
    EXPECT_NE(copied, readFile(jacks));   // the change is in it
    EXPECT_EQ(readFile(own.originalName()), jacks);
    // It loads back to the same scene, bit for bit.
    Scene loaded;
    ASSERT_EQ(loadScene(own.sceneDocument().c_str(), loaded, &why), 4) << describe(why);
    // Compares the scenes through their saved bytes, so every stored value counts without being
    // listed here.
    EXPECT_EQ(sceneBytes(loaded), copied);

    // A signal keeps a change not yet copied, as a scene too.
    change();
    const std::string latest = sceneBytes(scene);
    stopRecovery(true);
    EXPECT_EQ(readFile(own.sceneDocument()), latest);
    EXPECT_FALSE(fs::exists(own.document()));
}

// Whichever kind the document needs is written, and the copy of the other
// kind goes: a later start offers only the latest.
TEST_F(DocumentRecoveryTest, SwitchingKindsLeavesOneCopy) {
    start();
    change();
    ASSERT_TRUE(copyWritten());
    EXPECT_FALSE(fs::exists(own.sceneDocument()));

    ASSERT_EQ(scene.addCopyOf(0), 1);
    change();
    // Waits for the old kind to go and the write to end. Waiting for the new file alone could stop
    // midway, with both kinds present.
    ASSERT_TRUE(runUntil([this] { return !fs::exists(own.document()) && !recoveryWriteRunning(); }));
    ASSERT_TRUE(fs::exists(own.sceneDocument()));
    EXPECT_EQ(readFile(own.sceneDocument()), sceneBytes(scene));

    // Back to one figure, which an animation file can hold, so the kind switches back.
    ASSERT_EQ(scene.removeFigure(1), kOk);
    change();
    ASSERT_TRUE(runUntil([this] { return !fs::exists(own.sceneDocument()) && !recoveryWriteRunning(); }));
    ASSERT_TRUE(fs::exists(own.document()));
    EXPECT_EQ(readFile(own.document()), documentBytes());
}

TEST_F(DocumentRecoveryTest, RecoverOpensASceneCopyWhole) {
    const Scene killed = twoFigures(3);
    const std::string original = temp.file("jacks.zscene");
    fs::create_directories(state);
    // Built by hand because leftBehind() saves an animation file. With a single set its time does
    // not matter.
    const RecoveryFiles stale{state, "100-1"};
    ASSERT_EQ(saveScene(killed, stale.sceneDocument().c_str()), 0);
    ASSERT_TRUE(writeFile(stale.originalName(), original));
    ASSERT_TRUE(writeFile(stale.lock(), ""));
    const std::string copied = readFile(stale.sceneDocument());
    answers.answers = {kRecoverAnswer};
    start();

    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].text, "Recover unsaved changes to " + original + "?");
    EXPECT_NE(answers.asked[0].secondary.find("holds 3 frames."), std::string::npos) << answers.asked[0].secondary;
    ASSERT_EQ(scene.figureCount(), 2);
    EXPECT_EQ(sceneBytes(scene), copied);
    EXPECT_TRUE(documentChanged());
    EXPECT_EQ(documentName(), original);
    EXPECT_EQ(readFile(own.sceneDocument()), copied);
    for (const std::string& gone : {stale.sceneDocument(), stale.originalName(), stale.lock()}) {
        EXPECT_FALSE(fs::exists(gone)) << gone;
    }

    click("buttonsave");
    EXPECT_EQ(readFile(original), copied);
    EXPECT_FALSE(fs::exists(own.sceneDocument()));
}

TEST_F(DocumentRecoveryTest, DiscardDeletesClosingKeepsNewestFirst) {
    const FrameSequence before = document();
    const RecoveryFiles older = leftBehind("100-1", makeSequence(2), temp.file("old.sff"), 1600000000);
    // An empty name file stands for a document that was never named, and the question then says
    // "Untitled".
    const RecoveryFiles newer = leftBehind("200-2", makeSequence(4), "", 1700000000);
    // Answers are used in the order of the questions. The newer set comes first and is closed, the
    // older one second and discarded, although the older was created first.
    answers.answers = {GTK_RESPONSE_DELETE_EVENT, kDiscardAnswer};
    start();

    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(answers.asked[0].text, "Recover unsaved changes to Untitled?");
    EXPECT_NE(answers.asked[0].secondary.find("holds 4 frames."), std::string::npos);
    EXPECT_EQ(answers.asked[1].text, "Recover unsaved changes to " + temp.file("old.sff") + "?");
    EXPECT_TRUE(fs::exists(newer.document()));    // closed: kept for a later start
    EXPECT_FALSE(fs::exists(older.document()));   // discarded
    EXPECT_FALSE(fs::exists(older.originalName()));
    // Neither closing nor discarding may touch the document that is open.
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_FALSE(documentChanged());
}

// Each start said the same reason again. Now it is asked once: closing the
// question asks again next time, Keep is remembered, Discard removes it.
TEST_F(DocumentRecoveryTest, ACopyThatCannotBeReadIsOfferedForDiscardOnce) {
    fs::create_directories(state);
    const RecoveryFiles broken{state, "100-1"};
    // The explicit length keeps the zero bytes; a plain literal would end at the first one. The
    // file announces 5 frames and holds none.
    ASSERT_TRUE(writeFile(broken.document(), std::string("\x05\0\0\0", 4)));
    answers.answers = {GTK_RESPONSE_DELETE_EVENT};
    start();
    ASSERT_EQ(answers.asked.size(), 1u);
    // A copy, not a reference: later starts append to `asked`, which may move its elements.
    const AskedQuestion asked = answers.asked[0];
    EXPECT_EQ(asked.title, "Unreadable Unsaved Changes");
    EXPECT_EQ(asked.text, "Discard unsaved changes that cannot be read?");
    EXPECT_EQ(asked.secondary, "An editor that ended without saving left a copy that cannot be read:\n" +
                                   broken.document() + ": file ends after 0 of 5 frames\n\nKept, it stays in " +
                                   state + " for a look by hand, and no later start asks about it again.");
    EXPECT_EQ(asked.buttons, (std::vector<std::pair<std::string, gint>>{{"_Keep", kKeepAnswer},
                                                                         {"_Discard", kDiscardAnswer}}));
    EXPECT_EQ(asked.defaultResponse, kKeepAnswer);
    EXPECT_FALSE(documentChanged());

    // Stopping and starting again stands in for the next run of the editor, with the folder left
    // as it is.
    stopRecovery(false);
    answers.answers.push_back(kKeepAnswer);
    start();
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(answers.asked[1].text, asked.text);

    stopRecovery(false);
    ::testing::internal::CaptureStderr();
    start();
    // A remembered Keep is silent as well: no question, and no reason printed either.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(answers.asked.size(), 2u);   // remembered
    EXPECT_EQ(readFile(broken.document()), std::string("\x05\0\0\0", 4));
}

TEST_F(DocumentRecoveryTest, DiscardingACopyThatCannotBeReadRemovesItsSet) {
    // The two frames are intact; the relative name alone makes the set count as unreadable.
    const RecoveryFiles broken = leftBehind("100-1", makeSequence(2), "relative.sff", 1700000000);
    answers.answers = {kDiscardAnswer};
    start();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_NE(answers.asked[0].secondary.find(broken.originalName() + ": holds no absolute file name"),
              std::string::npos)
        << answers.asked[0].secondary;
    for (const std::string& gone : {broken.document(), broken.originalName(), broken.lock()}) {
        EXPECT_FALSE(fs::exists(gone)) << gone;
    }
}

// Recover and one edit wrote the document into the file a linked copy
// pointed to, outside the folder.
TEST_F(DocumentRecoveryTest, ALinkedCopyIsNotRecoveredAndNothingIsWrittenThroughIt) {
    const TempDir outside{"zorvalit-outside"};
    const std::string victim = outside.file("victim.sff");
    ASSERT_EQ(makeSequence(4).save(victim.c_str()), 0);
    const std::string before = readFile(victim);
    const RecoveryFiles linked = leftBehind("100-1", makeSequence(2), temp.file("jump.sff"), 1700000000);
    fs::remove(linked.document());
    // The link takes the copy's place while the name file and lock stay, so the set looks complete
    // except for the link.
    fs::create_symlink(victim, linked.document());
    answers.answers = {kRecoverAnswer};
    start();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].title, "Unreadable Unsaved Changes");
    EXPECT_NE(answers.asked[0].secondary.find(linked.document() + ": is a symbolic link"), std::string::npos)
        << answers.asked[0].secondary;

    change();
    // Stops at whichever comes first, a changed victim or a finished copy of this run. The check
    // that follows tells which it was.
    EXPECT_TRUE(runUntil([&] { return readFile(victim) != before || (regularCopy() && !recoveryWriteRunning()); }));
    EXPECT_EQ(readFile(victim), before);
    EXPECT_TRUE(fs::is_symlink(linked.document()));   // not answered: kept
}

// A link put in place of this run's own copy was followed the same way.
TEST_F(DocumentRecoveryTest, ALinkInPlaceOfTheCopyIsReplacedNotFollowed) {
    const TempDir outside{"zorvalit-outside"};
    const std::string victim = outside.file("victim.txt");
    ASSERT_TRUE(writeFile(victim, "mine"));
    start();
    // Placed after start(), since the name of this run's copy is not known earlier. regularCopy()
    // then turns true only once the link itself has been replaced.
    fs::create_symlink(victim, own.document());
    change();
    EXPECT_TRUE(runUntil([&] { return readFile(victim) != "mine" || (regularCopy() && !recoveryWriteRunning()); }));
    EXPECT_EQ(readFile(victim), "mine");
    EXPECT_EQ(readFile(own.document()), documentBytes());
}

// The question showed only "victim.txt" for a side file naming a file
// elsewhere, and Save then overwrote it.
TEST_F(DocumentRecoveryTest, TheQuestionNamesTheWholePathASaveWritesTo) {
    // The notes folder is never created; only the name is needed, as the test ends at the
    // question.
    const std::string elsewhere = temp.file("notes/victim.txt");
    leftBehind("100-1", makeSequence(2), elsewhere, 1700000000);
    start();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].text, "Recover unsaved changes to " + elsewhere + "?");
}

// A side file of 64 MiB was read whole at the start and put in the question.
TEST_F(DocumentRecoveryTest, ASideFileLongerThanAPathIsRefusedUnread) {
    const RecoveryFiles huge = leftBehind("100-1", makeSequence(2), "/walk.sff", 1700000000);
    // Extends the file to 64 * 1048576 = 67108864 bytes. It still begins with a valid absolute
    // name, so only its length can be the reason for refusing it.
    ASSERT_EQ(::truncate(huge.originalName().c_str(), off_t(64) << 20), 0);
    start();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].title, "Unreadable Unsaved Changes");
    EXPECT_NE(answers.asked[0].secondary.find(huge.originalName() + ": longer than a file name may be"),
              std::string::npos);
    // The question names the side file but must not carry its contents.
    EXPECT_LT(answers.asked[0].secondary.size(), 1000u);
}

// With a recovery folder that existed as 0755, another local user read the
// unsaved copy (0644).
TEST_F(DocumentRecoveryTest, TheCopyIsTheUsersAloneInAFolderOthersCouldRead) {
    if (::geteuid() != 0) GTEST_SKIP() << "reads as another user, so needs root";
    fs::create_directories(state);
    // Opens each folder on the way, so the modes that recovery sets are what keeps the other user
    // out.
    for (const std::string& folder : {temp.path, temp.file("state"), state}) {
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    }
    start();
    change();
    ASSERT_TRUE(copyWritten());
    struct stat info {};
    ASSERT_EQ(::stat(own.document().c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(state.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    const std::string copy = own.document();
    EXPECT_EQ(runUnprivileged([&] { return readFile(copy).empty() ? "unread" : "read"; }), "unread");
}

// A kill at the rename while an in-place save kept a file's old contents
// here left them under a temporary name for good.
TEST_F(DocumentRecoveryTest, TheStartRemovesDeadEditorsTemporaryFilesThere) {
    fs::create_directories(state);
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    // Reaping matters: until then the exited child still occupies its process id and could pass
    // for a running editor.
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string left = state + "/.zorvalit-" + std::to_string(dead) + "-AbCd1234";
    // The parent process is waiting for this test, so its id belongs to a live process and the
    // file must stay.
    const std::string live = state + "/.zorvalit-" + std::to_string(::getppid()) + "-AbCd1234";
    ASSERT_TRUE(writeFile(left, "old contents"));
    ASSERT_TRUE(writeFile(live, "being written"));
    start();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(live));
}

}  // namespace
