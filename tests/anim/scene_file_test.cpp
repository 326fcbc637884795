// SPDX-License-Identifier: GPL-3.0-or-later
// The scene file: what it holds after a save and a load, what it refuses,
// and the animation file a one-figure scene still is.

#include "anim/frame_sequence.h"
#include "anim/scene.h"
#include "anim/scene_file.h"
#include "pose/float_bits.h"
#include "pose/standing_pose.h"
#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/progress_log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// Saves a small scene of two jumping jacks and checks it from several sides: loaded again bit for
// bit, read as raw bytes at computed offsets, and patched into damaged files that must be refused.
// Other tests cover the animation file's round trip, the limit on figures, and progress and
// cancelling on a long scene. jumpingJacks builds the scene, exampleBytes saves it for the tests
// that read or patch bytes, and expectSameScene does the comparing. The offsets hold only for that
// example, with its two figures, four frames and eight-byte names.
constexpr float kHalfTurn = 3.14159265f;  // a facing of 1800 tenths of a degree

// The jumping jack: arms down, out, up, out; the root 0.4 up where the arms
// are highest.
Frame jackFrame(int k) {
    // k indexes this table unchecked, so it must be 0 to 3; longScene passes i % 4 for that
    // reason. The angles are added to the standing pose, with opposite signs for right and left.
    const float arms[] = {0.0f, 1.2f, 2.6f, 1.2f};
    Frame frame = standingFrame();
    frame.interval = 250;
    frame.frequency = 1;
    frame.easing = k % 2 == 0 ? SINUS : LINEAR;
    frame.limbs[ARMUPR].angleXY += arms[k];
    frame.limbs[ARMUPL].angleXY -= arms[k];
    frame.limbs[LEGUPR].angleYZ += 0.1f * arms[k];
    frame.limbs[LEGUPL].angleYZ -= 0.1f * arms[k];
    // Has to come after the angles are set, because the orientations are built from them.
    rebuildHierarchy(frame, kLimbParents);
    return frame;
}

float jumpHeight(int k) { return k == 2 ? 0.4f : k == 0 ? 0.0f : 0.1f; }

// The jumping jack that jumps, and a second facing it two units away, doing
// the same a frame later.
Scene jumpingJacks() {
    FrameSequence jack;
    for (int k = 0; k < 4; ++k) jack.append(jackFrame(k));
    Scene scene = Scene::ofSequence(jack);
    for (int k = 0; k < 4; ++k) scene.setPlacement(0, k, {0, jumpHeight(k), 0, 0});
    scene.addCopyOf(0);
    for (int k = 0; k < 4; ++k) {
        // Frames 0, 1, 2, 3 of the second figure take the first one's 0, 0, 1, 2. Its frame 3
        // therefore has the widest arms and the height 0.4, which the layout test looks for.
        const int earlier = k > 0 ? k - 1 : 0;
        scene.assignPose(1, k, jackFrame(earlier));
        scene.setPlacement(1, k, {2, jumpHeight(earlier), 0, kHalfTurn});
    }
    return scene;
}

// Floats are compared by their bits, so 0.0 and -0.0 count as different. The counts are asserted
// first because the loops index both scenes by those of a; a fatal failure here leaves this helper
// only, and the calling test goes on.
void expectSameScene(const Scene& a, const Scene& b) {
    ASSERT_EQ(a.figureCount(), b.figureCount());
    ASSERT_EQ(a.count(), b.count());
    for (std::int32_t f = 0; f < a.figureCount(); ++f) {
        EXPECT_EQ(a.name(f), b.name(f));
        EXPECT_EQ(a.colour(f), b.colour(f));
        for (std::int32_t i = 0; i < a.count(); ++i) {
            const std::string where = "figure " + std::to_string(f) + " frame " + std::to_string(i);
            const Frame& x = a.frameAt(f, i);
            const Frame& y = b.frameAt(f, i);
            EXPECT_EQ(x.interval, y.interval) << where;
            EXPECT_EQ(x.frequency, y.frequency) << where;
            EXPECT_EQ(x.easing, y.easing) << where;
            for (int k = 0; k < kLimbCount; ++k) {
                EXPECT_EQ(bitsOf(x.limbs[k].angleXY), bitsOf(y.limbs[k].angleXY)) << where << " " << k;
                EXPECT_EQ(bitsOf(x.limbs[k].angleYZ), bitsOf(y.limbs[k].angleYZ)) << where << " " << k;
                EXPECT_EQ(bitsOf(x.limbs[k].angleZX), bitsOf(y.limbs[k].angleZX)) << where << " " << k;
                EXPECT_EQ(bitsOf(x.limbs[k].length), bitsOf(y.limbs[k].length)) << where << " " << k;
                // A limb's record is 16 bytes, three angles and a length, so orientation, parent
                // and children are not in the file: the loader has to rebuild them, and these
                // lines check that it did.
                EXPECT_EQ(bitsOf(x.limbs[k].orientation.w), bitsOf(y.limbs[k].orientation.w)) << where << " " << k;
                EXPECT_EQ(bitsOf(x.limbs[k].orientation.z), bitsOf(y.limbs[k].orientation.z)) << where << " " << k;
                EXPECT_EQ(x.limbs[k].parent, y.limbs[k].parent) << where << " " << k;
                EXPECT_EQ(x.limbs[k].children, y.limbs[k].children) << where << " " << k;
            }
            const Placement& p = a.placementAt(f, i);
            const Placement& q = b.placementAt(f, i);
            EXPECT_EQ(bitsOf(p.x), bitsOf(q.x)) << where;
            EXPECT_EQ(bitsOf(p.y), bitsOf(q.y)) << where;
            EXPECT_EQ(bitsOf(p.z), bitsOf(q.z)) << where;
            EXPECT_EQ(bitsOf(p.facing), bitsOf(q.facing)) << where;
        }
    }
}

// Reads four bytes, lowest first, whatever the machine's own order. The cast to unsigned char
// matters where char is signed: a byte such as 0xb4 would otherwise be negative and fill the upper
// bits with ones.
std::uint32_t u32At(const std::string& bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(bytes[offset + std::size_t(k)]);
    return v;
}

// Takes the bytes by value and returns the patched copy, so the good file stays intact and calls
// can be nested to patch two places.
std::string withU32(std::string bytes, std::size_t offset, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes[offset + std::size_t(k)] = static_cast<char>(v >> (8 * k));
    return bytes;
}

// The worked example's layout, from the format's page: a 20-byte header,
// two entries of 4 + 8 bytes, 4 frames of timing (9 bytes each), 4 limb
// records of 224 bytes per figure, then 4 placements of 16 per figure.
constexpr std::size_t kEntries = 20;
// The header's 20 bytes and two entries of 12 make 44. From there the poses start at 80, the
// placements at 1872, and the file ends at 2000.
constexpr std::size_t kTiming = 44;
constexpr std::size_t kPoses = kTiming + 4 * 9;
constexpr std::size_t kPlacements = kPoses + 2 * 4 * 224;
constexpr std::size_t kExampleSize = kPlacements + 2 * 4 * 16;

// All frames of one figure come before the next figure's, in poses and placements alike: figure 1,
// frame 3 is record 7, so its pose is at 80 + 7 * 224 = 1648 and its placement at 1872 + 7 * 16 =
// 1984, the last 16 bytes.
std::size_t poseAt(int figure, int frame) { return kPoses + std::size_t(figure * 4 + frame) * 224; }
std::size_t placementAt(int figure, int frame) { return kPlacements + std::size_t(figure * 4 + frame) * 16; }

class SceneFileTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test's body from running, so no file is written under a
    // folder that was not made.
    void SetUp() override { ASSERT_FALSE(dir.path.empty()); }

    // The first jack alone, as an animation file.
    std::string animationBytes() {
        const std::string path = dir.file("jack.sff");
        EXPECT_EQ(jumpingJacks().poses(0).save(path.c_str()), 0);
        return readFile(path);
    }

    // The worked example as saved.
    std::string exampleBytes() {
        const std::string path = dir.file("example.zscene");
        Outcome status;
        EXPECT_EQ(saveScene(jumpingJacks(), path.c_str(), &status), 0) << describe(status);
        return readFile(path);
    }

    TempDir dir;
};

TEST_F(SceneFileTest, TheJumpingJacksComeBackAsTheyWereSaved) {
    const Scene saved = jumpingJacks();
    const std::string path = dir.file("jacks.zscene");
    Outcome status;
    ASSERT_EQ(saveScene(saved, path.c_str(), &status), 0) << describe(status);

    // Starts without frames, so the four found afterwards can only come from the file. The loader
    // returns the number of frames, not of figures.
    Scene loaded = Scene::ofSequence(FrameSequence());
    ASSERT_EQ(loadScene(path.c_str(), loaded, &status), 4) << describe(status);
    EXPECT_TRUE(status.ok());
    expectSameScene(loaded, saved);
    EXPECT_EQ(loaded.name(1), "Figure 2");
    EXPECT_EQ(loaded.colour(1), kFigurePalette[1]);
    EXPECT_FALSE(fitsAnimationFile(loaded));
}

// The bytes where the format's page puts them.
TEST_F(SceneFileTest, LaysTheExampleOutAsDocumented) {
    const std::string bytes = exampleBytes();
    ASSERT_EQ(bytes.size(), kExampleSize);
    EXPECT_EQ(bytes.substr(0, 8), std::string("ZSCN\r\n\x1a\n", 8));
    EXPECT_EQ(u32At(bytes, 8), 1u);
    EXPECT_EQ(u32At(bytes, 12), 2u);
    EXPECT_EQ(u32At(bytes, 16), 4u);
    // An entry is a length byte, the name and three bytes of colour. The literal is split after
    // "\x08" because F is a hex digit too, and the escape would swallow the first letter of the
    // name.
    EXPECT_EQ(bytes.substr(kEntries, 12), std::string("\x08" "Figure 1\0\0\0", 12));
    EXPECT_EQ(bytes.substr(kEntries + 12, 12), std::string("\x08" "Figure 2\x1f\x4e\xb4", 12));
    EXPECT_EQ(u32At(bytes, kTiming + 9), 250u);         // frame 1's interval
    // Frame 2's timing record starts at 44 + 18 = 62, and the easing is the last of its nine
    // bytes, at 70.
    EXPECT_EQ(bytes[kTiming + 2 * 9 + 8], char(SINUS));  // frame 2's easing
    // Figure 2's frame 3 is figure 1's frame 2: its right upper arm's angle XY.
    EXPECT_EQ(u32At(bytes, poseAt(1, 3) + ARMUPR * 16), bitsOf(jackFrame(2).limbs[ARMUPR].angleXY));
    EXPECT_EQ(u32At(bytes, placementAt(0, 2) + 4), bitsOf(0.4f));
    EXPECT_EQ(u32At(bytes, placementAt(1, 3)), bitsOf(2.0f));
    EXPECT_EQ(u32At(bytes, placementAt(1, 3) + 4), bitsOf(0.4f));
    EXPECT_EQ(u32At(bytes, placementAt(1, 3) + 12), bitsOf(kHalfTurn));
}

// A scene the loader refuses leaves the document as it was.
TEST_F(SceneFileTest, RefusesADamagedFileWithItsReason) {
    const std::string good = exampleBytes();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Overwrites as many bytes as it is given, so the size and all later offsets stay as they were
    // and only the patched value can be at fault.
    auto patched = [&](std::size_t offset, const std::string& with) { return std::string(good).replace(offset, with.size(), with); };
    // Puts one NaN into figure 1's first placement and another into figure 2's pose for frame 2.
    // Float 30 is byte 120 of the pose, the angle ZX of limb 7.
    const std::string bothBad = withU32(withU32(good, placementAt(0, 0), bitsOf(nan)), poseAt(1, 2) + 30 * 4, bitsOf(nan));
    struct DamagedCase {
        const char* what;
        std::string bytes;
        std::string reason;  // after "NAME: "
    };
    // Messages count figures from 1 and frames from 0, so poseAt(1, 1) is reported as figure 2,
    // frame 1. The counts are read as signed, which turns 0xFFFFFFFF into -1. In the second entry,
    // offset 7 is the space of "Figure 2" and offset 8 its digit: a slash makes "Figure/2", and a
    // 1 makes the first figure's name again. The cut to 30 bytes keeps the header and ten bytes of
    // the first entry.
    const DamagedCase cases[] = {
        {"empty", "", "not a scene file"},
        {"an animation file", animationBytes(), "not a scene file"},
        {"another magic", patched(3, "M"), "not a scene file"},
        {"version 0", withU32(good, 8, 0), "not a scene file"},
        {"version 2", withU32(good, 8, 2), "written by a later version of Zorvalit"},
        {"header cut", good.substr(0, 12), "file ends before the figures and frames it announces"},
        {"no figures", withU32(good, 12, 0), "holds 0 figures, but a scene holds 1 to 64"},
        {"65 figures", withU32(good, 12, 65), "holds 65 figures, but a scene holds 1 to 64"},
        {"figures below zero", withU32(good, 12, 0xFFFFFFFFu), "holds -1 figures, but a scene holds 1 to 64"},
        {"frames below zero", withU32(good, 16, 0xFFFFFFFEu), "announces a frame count below zero (-2)"},
        {"frames beyond the file", withU32(good, 16, 0x7FFFFFFFu), "file ends before the figures and frames it announces"},
        {"entries cut", good.substr(0, 30), "file ends before the figures and frames it announces"},
        {"a byte short", good.substr(0, good.size() - 1), "file ends before the figures and frames it announces"},
        {"an empty name", patched(kEntries, std::string(1, '\0')),
         "figure 1 has a name that is empty, holds '/' or is not UTF-8 text"},
        {"a slash", patched(kEntries + 12 + 7, "/"), "figure 2 has a name that is empty, holds '/' or is not UTF-8 text"},
        {"not UTF-8", patched(kEntries + 8, "\xff"), "figure 1 has a name that is empty, holds '/' or is not UTF-8 text"},
        {"a name twice", patched(kEntries + 12 + 8, "1"), "figure 2 has the name of an earlier figure"},
        {"a NaN angle", withU32(good, poseAt(1, 1) + 5 * 16 + 4, bitsOf(nan)),
         "figure 2 holds a value that is not a finite number in frame 1"},
        {"an infinite length", withU32(good, poseAt(0, 3) + 13 * 16 + 12, bitsOf(-infinity)),
         "figure 1 holds a value that is not a finite number in frame 3"},
        {"an infinite facing", withU32(good, placementAt(0, 3) + 12, bitsOf(infinity)),
         "figure 1 holds a value that is not a finite number in frame 3"},
        {"a NaN position", withU32(good, placementAt(1, 0) + 8, bitsOf(nan)),
         "figure 2 holds a value that is not a finite number in frame 0"},
        // The poses come before the placements in the file.
        {"the first of two", bothBad, "figure 2 holds a value that is not a finite number in frame 2"},
    };
    for (const DamagedCase& c : cases) {
        const std::string path = dir.file("damaged.zscene");
        ASSERT_TRUE(writeFile(path, c.bytes));
        FrameSequence before;
        before.append(standingFrame());
        Scene scene = Scene::ofSequence(before);
        // A name and a placement unlike the defaults, so that a loader which changed the scene
        // before refusing the file would show up in the comparison.
        scene.rename(0, "Before");
        scene.setPlacement(0, 0, {1, 2, 3, 4});
        const Scene unchanged = scene;
        Outcome status;
        EXPECT_EQ(loadScene(path.c_str(), scene, &status), -1) << c.what;
        EXPECT_EQ(describe(status), path + ": " + c.reason) << c.what;
        expectSameScene(scene, unchanged);
    }
}

TEST_F(SceneFileTest, RefusesWhatIsNoFile) {
    Scene scene;
    Outcome status;
    const std::string missing = dir.file("missing.zscene");
    EXPECT_EQ(loadScene(missing.c_str(), scene, &status), -1);
    EXPECT_EQ(describe(status), missing + ": No such file or directory");
    EXPECT_EQ(loadScene(dir.path.c_str(), scene, &status), -1);
    EXPECT_EQ(describe(status), dir.path + ": Is a directory");
    // A default scene has one figure, and both refused loads must leave it at that.
    EXPECT_EQ(scene.figureCount(), 1);
}

// 64 figures are a scene's most; bytes after the last placement are not read.
TEST_F(SceneFileTest, LoadsSixtyFourFiguresAndIgnoresWhatFollows) {
    // Starts from two figures and copies the last until there are 64. A failed copy has to end the
    // test, since the loop would otherwise never finish. The copies also need names of their own,
    // as the loader refuses a name used twice.
    Scene many = jumpingJacks();
    while (many.figureCount() < kMaxFigures) ASSERT_GE(many.addCopyOf(many.figureCount() - 1), 0);
    const std::string path = dir.file("many.zscene");
    ASSERT_EQ(saveScene(many, path.c_str()), 0);
    ASSERT_TRUE(writeFile(path, readFile(path) + "appended by another tool"));
    Scene loaded;
    Outcome status;
    ASSERT_EQ(loadScene(path.c_str(), loaded, &status), 4) << describe(status);
    expectSameScene(loaded, many);
}

// An animation file opens as a one-figure scene, and that scene saves as
// the same animation file, byte for byte.
TEST_F(SceneFileTest, AnAnimationFileIsAOneFigureSceneByteForByte) {
    const char* source = std::getenv("ZORVALIT_SOURCE_DIR");
    // Fatal, because building a std::string from a null pointer is undefined. Whoever runs the
    // test has to set the variable to the source folder.
    ASSERT_NE(source, nullptr) << "ZORVALIT_SOURCE_DIR is not set";
    const std::string generic = std::string(source) + "/data/generic.sff";
    const std::string empty = dir.file("empty.sff");
    ASSERT_TRUE(writeFile(empty, std::string(4, '\0')));
    for (const std::string& original : {generic, empty}) {
        FrameSequence sequence;
        Outcome status;
        ASSERT_GE(sequence.loadReplacing(original.c_str(), &status), 0) << describe(status);
        const std::string scenePath = dir.file("one.zscene");
        ASSERT_EQ(saveScene(Scene::ofSequence(sequence), scenePath.c_str(), &status), 0) << describe(status);
        // Starts with two figures, so the check that the scene fits an animation file passes only
        // if the load replaced them.
        Scene scene = jumpingJacks();
        ASSERT_EQ(loadScene(scenePath.c_str(), scene, &status), sequence.count()) << describe(status);
        ASSERT_TRUE(fitsAnimationFile(scene)) << original;
        const std::string again = dir.file("again.sff");
        ASSERT_EQ(scene.poses(0).save(again.c_str(), &status), 0) << describe(status);
        const std::string bytes = readFile(original);
        // Two empty strings would be equal too, so an original that could not be read must not
        // pass for a match.
        EXPECT_GT(bytes.size(), 0u);
        // Comparing inside EXPECT_TRUE makes a failure name the file instead of printing the
        // contents of both.
        EXPECT_TRUE(readFile(again) == bytes) << original;
    }
}

// Two figures of 17 000 frames: more figure-frames than one step decodes.
Scene longScene() {
    FrameSequence poses;
    for (int i = 0; i < 17000; ++i) poses.append(jackFrame(i % 4));
    Scene scene = Scene::ofSequence(poses);
    EXPECT_GE(scene.addCopyOf(0), 0);
    for (int i = 0; i < scene.count(); ++i) scene.setPlacement(1, i, {2, jumpHeight(i % 4), 0, kHalfTurn});
    return scene;
}

// A long load tells its progress rising to the total, which the last call
// reaches, and a cancel at any of its calls leaves the scene as it was.
TEST_F(SceneFileTest, ALongLoadTellsItsProgressAndCanBeCancelled) {
    const Scene saved = longScene();
    const std::string path = dir.file("long.zscene");
    ASSERT_EQ(saveScene(saved, path.c_str()), 0);

    ProgressLog log;
    Scene loaded;
    Outcome status;
    ASSERT_EQ(loadScene(path.c_str(), loaded, &status, log.progress()), 17000) << describe(status);
    expectSameScene(loaded, saved);
    ASSERT_GE(log.calls.size(), 4u);  // the read, two steps of decoding, the end
    const std::int64_t total = log.calls.back().total;
    // Twice the 34 000 figure-frames, 68 000 in all. As the values rise strictly and the last
    // equals the total, no earlier call can have reached it.
    EXPECT_EQ(total, 2 * 2 * 17000);
    EXPECT_EQ(log.calls.back().done, total);
    for (std::size_t i = 0; i < log.calls.size(); ++i) {
        EXPECT_EQ(log.calls[i].total, total) << i;
        if (i > 0) {
            EXPECT_GT(log.calls[i].done, log.calls[i - 1].done) << i;
        }
    }

    const int calls = int(log.calls.size());
    // Tries each call of the full run in turn, including the last, where done already equals the
    // total. The loader may therefore replace the document only after that call has been answered,
    // and must make no further call once cancelled, hence cancelAt + 1 calls.
    for (int cancelAt = 0; cancelAt < calls; ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        ProgressLog cancelling;
        cancelling.cancelAt = cancelAt;
        Scene document = jumpingJacks();
        EXPECT_EQ(loadScene(path.c_str(), document, &status, cancelling.progress()), -1);
        EXPECT_EQ(status.code, kFileLoadCancelled);
        EXPECT_EQ(int(cancelling.calls.size()), cancelAt + 1);
        expectSameScene(document, jumpingJacks());
    }
}

TEST_F(SceneFileTest, AFailedSaveGivesItsReason) {
    // Unlike saving a pose to the library, saving a scene does not make missing folders; the
    // system's own message is passed on after the path.
    const std::string path = dir.file("no/such/dir.zscene");
    Outcome status;
    EXPECT_EQ(saveScene(jumpingJacks(), path.c_str(), &status), -1);
    EXPECT_EQ(describe(status), path + ": No such file or directory");
    EXPECT_EQ(saveScene(jumpingJacks(), "", &status), -1);
    EXPECT_EQ(describe(status), "no file name given");
}

}  // namespace
