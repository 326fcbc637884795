// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/reason.h"
#include "recovery/stale_recovery.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Checks how sets left by ended editors are found, adopted, discarded or kept. leftBehind lays a
// set down in the fixture's temporary folder, findStaleRecoveries searches that folder, passing
// over the caller's own stem, and the entries it returns are handed on to the other calls. An
// entry holds the lock of its set, so while it lives a further search does not find that set.
// Modification times are set by hand, so neither the order of the results nor the choice between
// two kinds of document depends on the clock.
class StaleRecoveryTest : public ::testing::Test {
protected:
    // A set as an ended editor leaves it: document (a scene file's when
    // `scene`), name, an unlocked lock file; the document last written at
    // `savedAt`.
    RecoveryFiles leftBehind(const std::string& stem, const std::string& original, std::time_t savedAt,
                             bool scene = false) {
        const RecoveryFiles files{temp.path, stem};
        // EXPECT is used because an ASSERT can only leave a function that returns void, and this
        // one returns the paths.
        EXPECT_TRUE(writeFile(files.documentOf(scene), "document of " + stem));
        EXPECT_TRUE(writeFile(files.originalName(), original));
        EXPECT_TRUE(writeFile(files.lock(), ""));
        // The pair is access time and modification time. Whole seconds let the tests compare
        // savedAt for equality, and the call comes after the write, which would otherwise set the
        // time anew.
        const timeval times[2] = {{savedAt, 0}, {savedAt, 0}};
        EXPECT_EQ(::utimes(files.documentOf(scene).c_str(), times), 0);
        return files;
    }

    const TempDir temp;
};

TEST_F(StaleRecoveryTest, FindsEndedEditorsDocumentsNewestFirstAndLocksThem) {
    leftBehind("100-1", "/home/u/old.sff", 1000000);
    leftBehind("200-2", "", 3000000);
    leftBehind("300-3", "/home/u/walk.sff", 2000000);

    // No set here has the stem 999-9, so none is passed over as the caller's own. The times
    // 3000000, 2000000 and 1000000 give 200-2, 300-3, 100-1, which is neither the order of the
    // stems nor that of creation.
    std::vector<StaleRecovery> found = findStaleRecoveries(temp.path, "999-9");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].files.stem, "200-2");
    EXPECT_EQ(found[0].originalName, "");
    EXPECT_EQ(found[0].savedAt, 3000000);
    EXPECT_EQ(found[1].files.stem, "300-3");
    EXPECT_EQ(found[1].originalName, "/home/u/walk.sff");
    EXPECT_EQ(found[2].files.stem, "100-1");
    for (const StaleRecovery& stale : found) EXPECT_TRUE(stale.lock.held());

    // While this editor holds them, another start finds none of them.
    EXPECT_TRUE(findStaleRecoveries(temp.path, "888-8").empty());
}

TEST_F(StaleRecoveryTest, RunningEditorsTheOwnSetAndOtherFilesAreLeftAlone) {
    const RecoveryFiles running = leftBehind("100-1", "/a.sff", 1000000);
    RecoveryLock runningLock;
    Outcome why;
    // A lock held elsewhere in this process is refused like another process's, so this one can
    // play the running editor.
    ASSERT_EQ(lockRecoveryFiles(running, runningLock, &why), kLocked);
    leftBehind("200-2", "/b.sff", 1000000);
    ASSERT_TRUE(writeFile(temp.file("notes.txt"), "mine"));
    ASSERT_TRUE(writeFile(temp.file("walk-2.sff"), "not a stem"));

    // The set 100-1 is held and 200-2 is passed over by its stem, although its lock is free. The
    // loop below also shows that the clearing up done by a search touches neither of them, nor
    // files whose names hold no stem.
    EXPECT_TRUE(findStaleRecoveries(temp.path, "200-2").empty());
    for (const char* kept : {"100-1.sff", "100-1.name", "100-1.lock", "200-2.sff", "200-2.name", "200-2.lock",
                             "notes.txt", "walk-2.sff"}) {
        EXPECT_TRUE(fs::exists(temp.file(kept))) << kept;
    }
}

TEST_F(StaleRecoveryTest, WhatAnEndedEditorLeftWithoutADocumentIsRemoved) {
    // Ended without unsaved changes: a lock and an old name only.
    ASSERT_TRUE(writeFile(temp.file("100-1.lock"), ""));
    // With no document there is nothing to offer the user, so the search itself deletes these two
    // files and returns no entry for 100-1.
    ASSERT_TRUE(writeFile(temp.file("100-1.name"), "/a.sff"));
    // Killed during a write: the temporary files stay beside a whole copy.
    leftBehind("200-2", "/b.sff", 1000000);
    // Both forms of temporary name are covered, with and without characters after ".tmp". The
    // half-written text must not take the place of the whole copy, which is read back below.
    ASSERT_TRUE(writeFile(temp.file("200-2.sff.tmpAbCd1234"), "half"));
    ASSERT_TRUE(writeFile(temp.file("200-2.name.tmp"), "/b"));

    const std::vector<StaleRecovery> found = findStaleRecoveries(temp.path, "999-9");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].files.stem, "200-2");
    EXPECT_EQ(readFile(found[0].files.document()), "document of 200-2");
    for (const char* gone : {"100-1.lock", "100-1.name", "200-2.sff.tmpAbCd1234", "200-2.name.tmp"}) {
        EXPECT_FALSE(fs::exists(temp.file(gone))) << gone;
    }
}

TEST_F(StaleRecoveryTest, DiscardDeletesTheWholeSet) {
    leftBehind("100-1", "/a.sff", 1000000);
    std::vector<StaleRecovery> found = findStaleRecoveries(temp.path, "999-9");
    ASSERT_EQ(found.size(), 1u);
    discardStaleRecovery(found[0]);
    EXPECT_FALSE(found[0].lock.held());
    // An empty folder means that the lock file went too, not just the document and its name.
    EXPECT_TRUE(fs::is_empty(temp.path));
}

TEST_F(StaleRecoveryTest, AdoptingMakesTheDocumentTheOwnSetsUnderItsOriginalName) {
    leftBehind("100-1", "/home/u/walk.sff", 1000000);
    const RecoveryFiles own{temp.path, "999-9"};
    std::vector<StaleRecovery> found = findStaleRecoveries(temp.path, own.stem);
    ASSERT_EQ(found.size(), 1u);
    Outcome why;
    // Adoption moves the set over to the caller's stem: the document and the original name must be
    // readable there, and the three old files gone.
    ASSERT_EQ(adoptStaleRecovery(found[0], own, &why), 0) << describe(why);
    EXPECT_EQ(readFile(own.document()), "document of 100-1");
    std::string name;
    ASSERT_EQ(readOriginalName(own, name, &why), 0) << describe(why);
    EXPECT_EQ(name, "/home/u/walk.sff");
    for (const char* gone : {"100-1.sff", "100-1.name", "100-1.lock"}) EXPECT_FALSE(fs::exists(temp.file(gone))) << gone;
}

// A scene's copy was not looked for, so its figures were lost at the next
// start; now it is found beside animation copies and adopted as a scene.
TEST_F(StaleRecoveryTest, ASceneCopyIsFoundAndAdoptedAsAScene) {
    leftBehind("100-1", "/home/u/walk.sff", 1000000);
    leftBehind("200-2", "/home/u/jacks.zscene", 2000000, true);
    const RecoveryFiles own{temp.path, "999-9"};
    std::vector<StaleRecovery> found = findStaleRecoveries(temp.path, own.stem);
    // The scene is the later of the two, 2000000 against 1000000, so it comes first and the
    // indexes below rely on that.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].files.stem, "200-2");
    EXPECT_TRUE(found[0].scene);
    EXPECT_TRUE(found[0].unreadable.ok()) << describe(found[0].unreadable);
    EXPECT_EQ(found[0].savedAt, 2000000);
    EXPECT_EQ(found[0].originalName, "/home/u/jacks.zscene");
    EXPECT_EQ(staleDocument(found[0]), temp.file("200-2.zscene"));
    EXPECT_FALSE(found[1].scene);
    EXPECT_EQ(staleDocument(found[1]), temp.file("100-1.sff"));

    Outcome why;
    ASSERT_EQ(adoptStaleRecovery(found[0], own, &why), 0) << describe(why);
    EXPECT_EQ(readFile(own.sceneDocument()), "document of 200-2");
    // The adopted copy must exist as one kind only; with both present, a later search would have
    // to choose between them by time.
    EXPECT_FALSE(fs::exists(own.document()));
    for (const char* gone : {"200-2.zscene", "200-2.name", "200-2.lock"}) {
        EXPECT_FALSE(fs::exists(temp.file(gone))) << gone;
    }
    discardStaleRecovery(found[1]);
    // This set was adopted already, so discarding it must cope with files that are gone. After the
    // own document is removed too, an empty folder proves that no step left a file behind.
    discardStaleRecovery(found[0]);
    removeRecoveryDocument(own);
    EXPECT_TRUE(fs::is_empty(temp.path));
}

// An editor ended between writing one kind and removing the other leaves
// both; the later is its copy.
TEST_F(StaleRecoveryTest, OfBothKindsTheLaterIsTheCopy) {
    const struct Case {
        std::time_t animationAt;
        std::time_t sceneAt;
        bool scene;
    } cases[] = {{1000000, 2000000, true}, {2000000, 1000000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene ? "scene later" : "animation later");
        leftBehind("100-1", "/home/u/walk.sff", c.animationAt);
        // The second call uses the same stem, so it writes the name and lock file again and adds
        // the other kind of document: one set with two documents.
        leftBehind("100-1", "/home/u/walk.sff", c.sceneAt, true);
        std::vector<StaleRecovery> found = findStaleRecoveries(temp.path, "999-9");
        // Two documents under one stem give one entry, not two.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].scene, c.scene);
        EXPECT_EQ(found[0].savedAt, std::max(c.animationAt, c.sceneAt));
        discardStaleRecovery(found[0]);
        // Discarding removes the older document as well as the one chosen, or the next round would
        // start with a leftover.
        EXPECT_TRUE(fs::is_empty(temp.path));
    }
}

TEST_F(StaleRecoveryTest, AnAdoptionThatFailsLeavesTheStaleSetAsItWas) {
    leftBehind("100-1", "/home/u/walk.sff", 1000000);
    std::vector<StaleRecovery> found = findStaleRecoveries(temp.path, "999-9");
    ASSERT_EQ(found.size(), 1u);
    const RecoveryFiles elsewhere{temp.file("missing"), "999-9"};
    Outcome why;
    EXPECT_EQ(adoptStaleRecovery(found[0], elsewhere, &why), -1);
    // The name is written before the document is touched, so a missing folder stops the adoption
    // while the stale set is still whole.
    EXPECT_EQ(describe(why), temp.file("missing") + "/999-9.name.tmp: No such file or directory");
    EXPECT_EQ(readFile(temp.file("100-1.sff")), "document of 100-1");
    EXPECT_EQ(readFile(temp.file("100-1.name")), "/home/u/walk.sff");
    // The entry keeps its lock after the failure, so it can still be adopted elsewhere or
    // discarded, and no other editor takes it meanwhile.
    EXPECT_TRUE(found[0].lock.held());
}

// Found, but with the reason it cannot be recovered, and nothing read or
// made through a link.
TEST_F(StaleRecoveryTest, ASetOfLinksOrOfAnotherUsersFilesIsNotReadable) {
    // The victim lies in a folder of its own, so the search does not come across it and the checks
    // for an empty folder still hold.
    const TempDir outside;
    const std::string victim = outside.file("victim.sff");
    // make spoils one file of a set that was just laid down whole. inDocument and scene say which
    // file the reason must name, and its full path is put in front of the reason at the check.
    const struct Case {
        const char* what;
        std::function<void(const RecoveryFiles&)> make;
        bool inDocument;     // else in the side file
        std::string reason;  // after that file's name
        bool needsRoot = false;
        bool scene = false;  // the document is a scene's copy
    } cases[] = {
        {"a linked document",
         [&](const RecoveryFiles& files) {
             fs::remove(files.document());
             fs::create_symlink(victim, files.document());
         },
         true, ": is a symbolic link"},
        {"a linked side file",
         [&](const RecoveryFiles& files) {
             fs::remove(files.originalName());
             fs::create_symlink(victim, files.originalName());
         },
         false, ": is a symbolic link"},
        {"another user's document",
         [&](const RecoveryFiles& files) {
             ::lchown(files.document().c_str(), unprivilegedUid(), unprivilegedGid());
         },
         true, ": belongs to another user", true},
        {"a linked scene document",
         [&](const RecoveryFiles& files) {
             fs::remove(files.sceneDocument());
             fs::create_symlink(victim, files.sceneDocument());
         },
         true, ": is a symbolic link", false, true},
        {"another user's scene document",
         [&](const RecoveryFiles& files) {
             ::lchown(files.sceneDocument().c_str(), unprivilegedUid(), unprivilegedGid());
         },
         true, ": belongs to another user", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) continue;
        // The text is itself an absolute file name, so a side file read through the link would
        // look valid and the fault would go unnoticed.
        ASSERT_TRUE(writeFile(victim, "/home/u/victim.sff"));
        const RecoveryFiles files = leftBehind("100-1", "/home/u/walk.sff", 1000000, c.scene);
        c.make(files);
        std::vector<StaleRecovery> found = findStaleRecoveries(temp.path, "999-9");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(describe(found[0].unreadable),
                  (c.inDocument ? files.documentOf(c.scene) : files.originalName()) + c.reason);
        // Being unreadable does not by itself mark a set as kept; that takes a call to
        // keepUnreadableRecovery.
        EXPECT_FALSE(found[0].keptUnreadable);
        EXPECT_EQ(readFile(victim), "/home/u/victim.sff");
        // Discarding works on unreadable sets too, and it deletes the links themselves: the victim
        // is compared once more afterwards.
        discardStaleRecovery(found[0]);
        EXPECT_TRUE(fs::is_empty(temp.path));
        EXPECT_EQ(readFile(victim), "/home/u/victim.sff");
    }
}

// A dangling link as a left set's lock made a file where it pointed.
TEST_F(StaleRecoveryTest, ALinkedLockIsNotTakenNorFollowed) {
    const TempDir outside;
    leftBehind("100-1", "/home/u/walk.sff", 1000000);
    fs::remove(temp.file("100-1.lock"));
    fs::create_symlink(outside.file("made"), temp.file("100-1.lock"));
    // The lock cannot be taken through a link, so the set is left out of the results altogether,
    // and its document stays where it was.
    EXPECT_TRUE(findStaleRecoveries(temp.path, "999-9").empty());
    EXPECT_FALSE(fs::exists(outside.file("made")));
    EXPECT_EQ(readFile(temp.file("100-1.sff")), "document of 100-1");
}

TEST_F(StaleRecoveryTest, KeepingAnUnreadableSetIsRememberedUntilItIsDiscarded) {
    // The document itself is sound here; a relative original name alone makes the set unreadable.
    leftBehind("100-1", "walk.sff", 1000000);   // no absolute name
    std::vector<StaleRecovery> found = findStaleRecoveries(temp.path, "999-9");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(describe(found[0].unreadable), temp.file("100-1.name") + ": holds no absolute file name");
    Outcome why;
    ASSERT_EQ(keepUnreadableRecovery(found[0], &why), 0) << describe(why);
    // Without this the next search would meet a lock that is still held and return nothing.
    found.clear();   // lets the lock go, as the end of a run does

    found = findStaleRecoveries(temp.path, "999-9");
    ASSERT_EQ(found.size(), 1u);
    // The entries are new, so the mark must have been read back from the folder and not from
    // memory.
    EXPECT_TRUE(found[0].keptUnreadable);
    EXPECT_EQ(readFile(found[0].files.document()), "document of 100-1");
    discardStaleRecovery(found[0]);
    // Whatever was stored to remember the choice must go with the set, or the folder would not be
    // empty.
    EXPECT_TRUE(fs::is_empty(temp.path));
}

}  // namespace
