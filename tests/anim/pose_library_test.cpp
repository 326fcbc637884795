// SPDX-License-Identifier: GPL-3.0-or-later
// The library of poses: the shipped folder and the user's, what is listed
// and in which order, what is passed over and why, the names a pose may
// have, and keeping and removing the user's poses.

#include "anim/frame_sequence.h"
#include "anim/pose_library.h"
#include "pose/frame_compare.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A pose file of one frame whose angles tell it apart by `seed`.
Frame writePose(const std::string& path, float seed) {
    Frame frame = distinctPose(seed);
    FrameSequence sequence;
    sequence.append(frame);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed save is
    // recorded here and the caller goes on.
    EXPECT_EQ(sequence.save(path.c_str()), 0) << path;
    return frame;
}

std::vector<std::string> namesOf(const PoseLibrary& library) {
    std::vector<std::string> names;
    // The suffix lets one comparison of lists check both the order and the folder each pose came
    // from.
    for (const PoseEntry& entry : library.poses) names.push_back(entry.name + (entry.own ? " (own)" : ""));
    return names;
}

// Two temporary folders stand for the shipped and the user's. The library is filled by reload
// inside library(), so a test has to write its files before it calls that.
struct Folders {
    TempDir shipped{"zorvalit-shipped-poses"};
    TempDir own{"zorvalit-own-poses"};

    PoseLibrary library() const {
        PoseLibrary library;
        library.shippedFolder = shipped.path;
        library.userFolder = own.path;
        library.reload();
        return library;
    }
};

// Shipped poses first, then the user's, each in name order; a user's pose
// named like a shipped one stands in its place, with the user's angles.
TEST(PoseLibraryTest, ListsShippedThenOwnPosesAndOwnOnesReplaceShippedOfTheirName) {
    Folders folders;
    writePose(folders.shipped.file("Stand.sff"), 1.0f);
    writePose(folders.shipped.file("Arms Up.sff"), 2.0f);
    writePose(folders.shipped.file("Kick.sff"), 3.0f);
    writePose(folders.own.file("Wave.sff"), 4.0f);
    const Frame ownKick = writePose(folders.own.file("Kick.sff"), 5.0f);
    writePose(folders.own.file("Bow.sff"), 6.0f);

    const PoseLibrary library = folders.library();
    // The replaced Kick does not keep the shipped one's slot between Arms Up and Stand: it is
    // listed once, in name order among the user's poses.
    EXPECT_EQ(namesOf(library), (std::vector<std::string>{"Arms Up", "Stand", "Bow (own)", "Kick (own)", "Wave (own)"}));
    EXPECT_TRUE(library.skipped.empty());
    const PoseEntry* kick = library.find("Kick");
    ASSERT_NE(kick, nullptr);
    EXPECT_TRUE(kick->own);
    // The shipped Kick was written with seed 3 and the user's with seed 5, so matching ownKick's
    // angle shows which file the entry was read from.
    EXPECT_TRUE(sameBits(kick->frame.limbs[ARMUPL].angleXY, ownKick.limbs[ARMUPL].angleXY));
    EXPECT_TRUE(library.hasOwn("Wave"));
    EXPECT_FALSE(library.hasOwn("Stand"));
    EXPECT_EQ(library.find("Sit"), nullptr);
}

// A loaded pose is ready to use: its hierarchy and orientations are built.
TEST(PoseLibraryTest, ALoadedPoseHasItsHierarchyAndOrientations) {
    Folders folders;
    const Frame written = writePose(folders.shipped.file("Stand.sff"), 1.5f);
    const PoseLibrary library = folders.library();
    ASSERT_EQ(library.poses.size(), 1u);
    // The orientations expected are the ones rebuildHierarchy makes from the angles that were
    // written, so the loaded pose must have been through the same step.
    Frame expected = written;
    rebuildHierarchy(expected, kLimbParents);
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        SCOPED_TRACE(kLimbNames[limb]);
        EXPECT_EQ(library.poses[0].frame.limbs[limb].parent, kLimbParents[limb]);
        EXPECT_TRUE(sameComponents(library.poses[0].frame.limbs[limb].orientation, expected.limbs[limb].orientation));
    }
}

// Files that are no poses are passed over with the reason, the good ones
// around them still listed; hidden files and other extensions are not
// looked at; missing folders hold no poses.
TEST(PoseLibraryTest, PassesOverBadFilesWithTheirReasons) {
    Folders folders;
    writePose(folders.shipped.file("Stand.sff"), 1.0f);
    // The length is given because the literal holds zero bytes: built from the pointer alone, the
    // string would end at the first of them and hold one byte instead of six.
    ASSERT_TRUE(writeFile(folders.shipped.file("Cut.sff"), std::string("\x01\x00\x00\x00\x10\x00", 6)));
    ASSERT_TRUE(writeFile(folders.own.file("Empty.sff"), std::string("\x00\x00\x00\x00", 4)));
    FrameSequence notFinite;
    Frame bad = distinctPose(2.0f);
    bad.limbs[NECK].angleYZ = std::nanf("");
    notFinite.append(bad);
    // Saving accepts the NaN, so it is the reload that has to refuse this file.
    ASSERT_EQ(notFinite.save(folders.own.file("Broken.sff").c_str()), 0);
    ASSERT_EQ(::mkdir(folders.own.file("Folder.sff").c_str(), 0700), 0);
    // The contents are a copy of the good Stand.sff, which leaves the control character in the
    // name as the only ground for passing it over.
    ASSERT_TRUE(writeFile(folders.own.file("Control\x01.sff"), readFile(folders.shipped.file("Stand.sff"))));
    writePose(folders.own.file(".Hidden.sff"), 3.0f);
    writePose(folders.own.file("Notes.txt"), 3.0f);
    writePose(folders.own.file("Wave.sff"), 4.0f);

    const PoseLibrary library = folders.library();
    EXPECT_EQ(namesOf(library), (std::vector<std::string>{"Stand", "Wave (own)"}));
    // The order matters here too: the shipped folder's file first, then the user's by name. The
    // hidden file and Notes.txt must leave no entry at all.
    const struct {
        std::string name;
        int code;
    } expected[] = {
        {folders.shipped.file("Cut.sff"), kFileTruncated},
        {folders.own.file("Broken.sff"), kFileNotFinite},
        {folders.own.file("Control\x01.sff"), kPoseNameNotText},
        {folders.own.file("Empty.sff"), kFileNoFrames},
        {folders.own.file("Folder.sff"), kFileNotRegular},
    };
    // Fatal, because the loop below indexes skipped by the positions of expected and would run
    // past the end of a shorter list.
    ASSERT_EQ(library.skipped.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(library.skipped[i].name, expected[i].name);
        EXPECT_EQ(library.skipped[i].code, expected[i].code) << expected[i].name;
    }

    PoseLibrary nowhere;
    // The user's folder is left at its default, so neither folder can be read; that counts as
    // having no poses and is not reported in skipped.
    nowhere.shippedFolder = folders.shipped.file("missing");
    nowhere.reload();
    EXPECT_TRUE(nowhere.poses.empty());
    EXPECT_TRUE(nowhere.skipped.empty());
}

TEST(PoseLibraryTest, RefusesNamesThatCannotNameAVisibleFile) {
    // The length limit is counted in bytes and is inclusive: kMaxPoseNameBytes passes, one more is
    // refused. A dot is refused at the front only, so "a.b" and "wave.." pass. Letters beyond
    // ASCII are fine as UTF-8, but the byte 0xff never occurs in UTF-8, and control characters are
    // refused although they are valid text.
    const struct {
        std::string name;
        int code;
    } cases[] = {
        {"Arms Up", kOk},
        {"Ärmel hoch", kOk},
        {"a.b", kOk},
        {"wave..", kOk},
        {std::string(kMaxPoseNameBytes, 'x'), kOk},
        {"", kPoseNameEmpty},
        {"left/right", kPoseNameSlash},
        {"/", kPoseNameSlash},
        {".", kPoseNameDot},
        {"..", kPoseNameDot},
        {".hidden", kPoseNameDot},
        {std::string(kMaxPoseNameBytes + 1, 'x'), kPoseNameTooLong},
        {"\xff wave", kPoseNameNotText},
        {"two\nlines", kPoseNameNotText},
        {"tab\there", kPoseNameNotText},
        {"del\x7f", kPoseNameNotText},
    };
    for (const auto& c : cases) EXPECT_EQ(checkPoseName(c.name), c.code) << c.name;
}

TEST(PoseLibraryTest, TheUserFolderFollowsTheXdgRule) {
    // The data home counts when it is an absolute path; a null or relative one gives way to
    // .local/share under the home folder.
    EXPECT_EQ(userPoseFolder("/data", "/home/u"), "/data/zorvalit/poses");
    EXPECT_EQ(userPoseFolder(nullptr, "/home/u"), "/home/u/.local/share/zorvalit/poses");
    EXPECT_EQ(userPoseFolder("", "/home/u"), "/home/u/.local/share/zorvalit/poses");
    EXPECT_EQ(userPoseFolder("relative/data", "/home/u"), "/home/u/.local/share/zorvalit/poses");
    EXPECT_EQ(userPoseFolder(nullptr, nullptr), "");
    EXPECT_EQ(userPoseFolder("relative", "also-relative"), "");
}

// Save makes the missing folders the user's alone and writes a file that
// reads back bit for bit; a second save replaces it; delete removes it, and
// a second delete says why it cannot.
TEST(PoseLibraryTest, SavesReplacesAndDeletesTheUsersPoses) {
    TempDir dataHome{"zorvalit-data-home"};
    PoseLibrary library;
    // The home is null, so the folder can come only from the temporary data home and the test
    // stays out of the real one.
    library.userFolder = userPoseFolder(dataHome.path.c_str(), nullptr);
    const Frame first = distinctPose(7.0f);
    Outcome status;
    ASSERT_EQ(library.save("Wave Hello", first, &status), 0) << status.code;
    // Neither level exists before the save, so both are made by it and both are checked. The mask
    // 0777 drops the file type that st_mode also carries.
    for (const std::string& folder : {dataHome.file("zorvalit"), dataHome.file("zorvalit/poses")}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    const std::string file = dataHome.file("zorvalit/poses/Wave Hello.sff");
    EXPECT_EQ(library.ownFile("Wave Hello"), file);
    FrameSequence read;
    ASSERT_EQ(read.loadReplacing(file.c_str()), 1);
    // Loading builds the hierarchy, so the frame that was saved needs the same step before the two
    // can be compared whole.
    Frame expected = first;
    rebuildHierarchy(expected, kLimbParents);
    EXPECT_TRUE(sameFrame(read.frameAt(0), expected));

    // The folder is read again before hasOwn is asked, here and after the removal, so the test
    // does not count on save or remove updating the list.
    library.reload();
    EXPECT_TRUE(library.hasOwn("Wave Hello"));
    const Frame second = distinctPose(8.0f);
    ASSERT_EQ(library.save("Wave Hello", second, &status), 0);
    ASSERT_EQ(read.loadReplacing(file.c_str()), 1);
    EXPECT_TRUE(sameBits(read.frameAt(0).limbs[LEGUPR].angleYZ, second.limbs[LEGUPR].angleYZ));

    ASSERT_EQ(library.remove("Wave Hello", &status), 0);
    library.reload();
    EXPECT_FALSE(library.hasOwn("Wave Hello"));
    // The status of the failed delete carries the system's error and the full path of the file,
    // not just the pose's name.
    EXPECT_EQ(library.remove("Wave Hello", &status), -1);
    EXPECT_EQ(status.code, kPoseDeleteFailed);
    EXPECT_EQ(status.error, ENOENT);
    EXPECT_EQ(status.name, file);
}

// A refused name writes and removes nothing, wherever it would point.
TEST(PoseLibraryTest, RefusedNamesTouchNoFile) {
    TempDir dataHome{"zorvalit-data-home"};
    PoseLibrary library;
    library.userFolder = dataHome.file("poses");
    ASSERT_EQ(::mkdir(library.userFolder.c_str(), 0700), 0);
    // This is the file that "../outside" would reach from the poses folder once the extension is
    // added, so a save or remove that let the name through would change it.
    writePose(dataHome.file("outside.sff"), 1.0f);
    Outcome status;
    for (const std::string name : {"../outside", "..", ""}) {
        EXPECT_EQ(library.save(name, distinctPose(2.0f), &status), -1) << name;
        EXPECT_EQ(status.code, checkPoseName(name));
        EXPECT_EQ(library.remove(name, &status), -1) << name;
    }
    // One frame takes 4 bytes of count, 9 of timing and 224 of limbs, 237 in all. A pose wrongly
    // saved over it would have the same size, which is why the angle is compared as well: seed 1
    // was written outside, seed 2 is what the refused saves carry.
    EXPECT_EQ(readFile(dataHome.file("outside.sff")).size(), 237u);
    FrameSequence outside;
    ASSERT_EQ(outside.loadReplacing(dataHome.file("outside.sff").c_str()), 1);
    EXPECT_TRUE(sameBits(outside.frameAt(0).limbs[NECK].angleXY, distinctPose(1.0f).limbs[NECK].angleXY));
}

TEST(PoseLibraryTest, SaveSaysWhyItHasNoFolder) {
    TempDir dataHome{"zorvalit-data-home"};
    // A plain file has the name of the parent folder, so poses cannot be made below it and the
    // system answers ENOTDIR. The status names the whole folder wanted, not the file in the way.
    ASSERT_TRUE(writeFile(dataHome.file("zorvalit"), "a file where the folder would be"));
    PoseLibrary library;
    library.userFolder = userPoseFolder(dataHome.path.c_str(), nullptr);
    Outcome status;
    EXPECT_EQ(library.save("Wave", distinctPose(1.0f), &status), -1);
    EXPECT_EQ(status.code, kPoseFolderFailed);
    EXPECT_EQ(status.name, dataHome.file("zorvalit/poses"));
    EXPECT_EQ(status.error, ENOTDIR);

    // No user folder was ever set, and both save and remove must say so rather than try a path.
    PoseLibrary homeless;
    EXPECT_EQ(homeless.save("Wave", distinctPose(1.0f), &status), -1);
    EXPECT_EQ(status.code, kPoseNoHome);
    EXPECT_EQ(homeless.remove("Wave", &status), -1);
    EXPECT_EQ(status.code, kPoseNoHome);
}

}  // namespace
