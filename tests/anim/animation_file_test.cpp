// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/frame_sequence.h"
#include "pose/float_bits.h"
#include "reasons/reason.h"
#include "storage/in_place_copy.h"
#include "storage/safe_replace.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A fresh directory per test, removed with everything in it afterwards.
class AnimationFileTest : public ::testing::Test {
protected:
    // An empty path means the directory could not be made. Stopping here keeps path() from giving
    // names such as "/walk.sff" in the root directory.
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    // Lists the bare names directly in the directory, hidden ones included, so a temporary file
    // left by a save shows up as an extra name. A set makes the comparison independent of the
    // order in which the file system lists them.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename());
        return names;
    }

    const TempDir temp{"zorvalit-file"};
    // An alias, not a copy: temp owns the directory and the path.
    const std::string& dir = temp.path;
};

// Reads raw bytes without skipping white space. A file that cannot be opened gives an empty
// result, so comparing it with expected contents fails instead of stopping the test.
Bytes readBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole contents. The assertion ends only this helper when it fails: the test is
// marked as failed but goes on with its next line.
void writeBytes(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
}

// Builds file images byte by byte, independently of the writer under test.
struct FileBuilder {
    Bytes bytes;
    // Puts the low byte first whatever the byte order of the machine: 0x11223344 becomes 44 33 22
    // 11. Returns the builder so that calls can be chained in file order.
    FileBuilder& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
        return *this;
    }
    // The cast wraps modulo 2^32, which gives two's complement bytes: -2 becomes FE FF FF FF.
    FileBuilder& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    FileBuilder& u8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // Goes through the bits, not the value, so that -0.0 and NaN payloads reach the file
    // unchanged; 1.5 becomes 00 00 C0 3F.
    FileBuilder& f32(float v) { return u32(bitsOf(v)); }
    // Lays out one record without padding: 4 + 4 + 1 bytes of timing and easing, then four floats
    // for each limb. At 16 bytes a limb, the 14 limbs bring it to 9 + 224 = 233 bytes. The order
    // of the chained calls is the file format, so it must not change.
    FileBuilder& record(const Frame& f) {
        i32(f.interval).i32(f.frequency).u8(f.easing);
        for (const Limb& limb : f.limbs) f32(limb.angleXY).f32(limb.angleYZ).f32(limb.angleZX).f32(limb.length);
        return *this;
    }
    // Varied filler (A5, A4, A7, ...) that repeats after 256 bytes, so that it cannot be mistaken
    // for a run of zeros.
    FileBuilder& junk(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) bytes.push_back(static_cast<unsigned char>(0xA5 ^ i));
        return *this;
    }
};

// Works on its own copy and needs at least one byte, since pop_back on an empty vector is
// undefined.
Bytes withoutLastByte(Bytes bytes) {
    bytes.pop_back();
    return bytes;
}

// The same seed gives the same frame, so a test can rebuild what it expects instead of keeping a
// copy. Seed 3, for example, gives interval 611, frequency 4 and easing 1. All the values are
// finite, as a load requires.
Frame sampleFrame(int seed) {
    Frame f;
    f.interval = 500 + 37 * seed;
    f.frequency = 1 + seed;
    f.easing = static_cast<std::uint8_t>(seed % 2);
    for (int j = 0; j < kLimbCount; ++j) {
        Limb& limb = f.limbs[j];
        limb.angleXY = 0.1f * float(j) + float(seed);
        limb.angleYZ = -0.25f * float(j) - float(seed) / 3.0f;
        limb.angleZX = float(j) / 7.0f;
        limb.length = 1.0f + float(j) + 0.5f * float(seed);
    }
    return f;
}

// The stored fields only, compared by their bits (so -0.0 differs from 0.0).
::testing::AssertionResult sameStoredFields(const Frame& a, const Frame& b) {
    if (a.interval != b.interval || a.frequency != b.frequency || a.easing != b.easing) {
        return ::testing::AssertionFailure() << "interval/frequency/easing " << a.interval << "/" << a.frequency
                                             << "/" << int(a.easing) << " vs " << b.interval << "/"
                                             << b.frequency << "/" << int(b.easing);
    }
    for (int j = 0; j < kLimbCount; ++j) {
        const Limb& x = a.limbs[j];
        const Limb& y = b.limbs[j];
        const float xs[] = {x.angleXY, x.angleYZ, x.angleZX, x.length};
        const float ys[] = {y.angleXY, y.angleYZ, y.angleZX, y.length};
        // Stops at the first difference and names its limb and field, where 0 to 3 are the three
        // angles and the length. Comparing bits also lets two identical NaNs count as equal, which
        // a comparison of floats would not.
        for (int i = 0; i < 4; ++i) {
            if (bitsOf(xs[i]) != bitsOf(ys[i])) {
                return ::testing::AssertionFailure() << "limb " << j << " field " << i << ": " << std::hexfloat
                                                     << xs[i] << " vs " << ys[i];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Everything not stored in the file, as a freshly constructed frame has it.
::testing::AssertionResult derivedFieldsZero(const Frame& f) {
    for (int j = 0; j < kLimbCount; ++j) {
        const Limb& l = f.limbs[j];
        const Quaternion& q = l.orientation;
        const float derived[] = {l.position.x, l.position.y, l.position.z, l.targetLength, q.w, q.x, q.y, q.z,
                                 q.target.w, q.target.x, q.target.y, q.target.z, q.arc, q.inverseSine};
        // The parent, the children and the slerp flag are not floats and are tested here; the loop
        // then tests the rest by their bits, so that even -0.0 counts as set.
        bool zero = l.parent == 0 && l.children.empty() && q.slerpActive == 0;
        for (float v : derived) zero = zero && bitsOf(v) == 0;
        if (!zero) {
            return ::testing::AssertionFailure() << "limb " << j << " has a derived field set";
        }
    }
    return ::testing::AssertionSuccess();
}

// Sets no parents, so a test that prepares or solves these frames has to call rebuildHierarchy
// first.
FrameSequence sequenceOf(std::initializer_list<Frame> frames) {
    FrameSequence s;
    s.assignAll(FrameList(frames));
    return s;
}

// "result code reason" of one save, to carry out of a child process.
std::string describeSave(const FrameSequence& s, const std::string& name) {
    Outcome status;
    const std::int32_t result = s.save(name.c_str(), &status);
    // A success reads "0 0 " with the trailing space, as the reason is then empty; the callers
    // compare the whole string.
    return std::to_string(result) + " " + std::to_string(status.code) + " " + describe(status);
}

TEST_F(AnimationFileTest, SavedFieldsSitAtTheirByteOffsets) {
    Frame first = sampleFrame(0);
    // Four different bytes, so a swapped byte order cannot go unnoticed.
    first.interval = 0x11223344;
    first.frequency = -2;
    first.easing = 2;
    first.limbs[ORIGIN].angleXY = 1.5f;        // 0x3FC00000
    first.limbs[ORIGIN].angleYZ = -0.0f;       // 0x80000000
    first.limbs[FEETL].length = -2.0f;         // 0xC0000000
    Frame second = sampleFrame(1);
    second.interval = 0x0A0B0C0D;
    Frame third = sampleFrame(2);
    // A finite float whose four bytes all differ. It is the last field of the last record, so it
    // must also be the end of the file.
    third.limbs[FEETL].length = floatOf(0x01020304);
    const FrameSequence s = sequenceOf({first, second, third});

    ASSERT_EQ(s.save(path("walk.sff").c_str()), 0);
    const Bytes b = readBytes(path("walk.sff"));

    // 4 bytes of count and 3 * 233 of records. The first record starts at byte 4, its easing is at
    // 12, its limbs start at 13 and its last length is at 233; the second record follows at 237.
    // The checks below use these offsets.
    ASSERT_EQ(b.size(), 703u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), (Bytes{3, 0, 0, 0}));
    EXPECT_EQ(Bytes(b.begin() + 4, b.begin() + 8), (Bytes{0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(Bytes(b.begin() + 8, b.begin() + 12), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(b[12], 2);
    EXPECT_EQ(Bytes(b.begin() + 13, b.begin() + 17), (Bytes{0x00, 0x00, 0xC0, 0x3F}));
    EXPECT_EQ(Bytes(b.begin() + 17, b.begin() + 21), (Bytes{0x00, 0x00, 0x00, 0x80}));
    EXPECT_EQ(Bytes(b.begin() + 233, b.begin() + 237), (Bytes{0x00, 0x00, 0x00, 0xC0}));
    EXPECT_EQ(Bytes(b.begin() + 237, b.begin() + 241), (Bytes{0x0D, 0x0C, 0x0B, 0x0A}));
    EXPECT_EQ(Bytes(b.end() - 4, b.end()), (Bytes{0x04, 0x03, 0x02, 0x01}));
    // The whole image, against one built field by field.
    EXPECT_EQ(b, FileBuilder().i32(3).record(first).record(second).record(third).bytes);
}

// The bytes come from FileBuilder and not from save, so a mistake that reader and writer share,
// which a round trip would hide, shows here.
TEST_F(AnimationFileTest, ReadsFieldsFromTheirByteOffsets) {
    Frame f = sampleFrame(4);
    f.easing = 1;
    writeBytes(path("hand.sff"), FileBuilder().i32(1).record(f).bytes);

    FrameSequence s;
    Outcome status;
    ASSERT_EQ(s.load(path("hand.sff").c_str(), &status), 0);
    EXPECT_TRUE(status.ok());
    ASSERT_EQ(s.count(), 1);
    EXPECT_TRUE(sameStoredFields(s.frameAt(0), f));
}

TEST_F(AnimationFileTest, RoundTripKeepsEveryStoredBit) {
    // Takes the fields to their limits: denormals that flushing to zero would lose, the largest
    // finite floats, and timing and easing values outside the usual range. They have to come back
    // as they are, since a load refuses non-finite floats but does not judge the other fields.
    Frame odd = sampleFrame(3);
    odd.interval = std::numeric_limits<std::int32_t>::min();
    odd.frequency = std::numeric_limits<std::int32_t>::max();
    odd.easing = 2;
    odd.limbs[TORSO].angleXY = -0.0f;
    odd.limbs[TORSO].angleYZ = std::numeric_limits<float>::denorm_min();
    odd.limbs[TORSO].angleZX = -FLT_MIN / 4.0f;
    odd.limbs[TORSO].length = FLT_MAX;
    odd.limbs[FEETL].length = -FLT_MAX;
    Frame wild = sampleFrame(5);
    wild.easing = 255;
    wild.frequency = 0;
    wild.interval = -1;
    FrameSequence saved = sequenceOf({sampleFrame(0), odd, wild});
    // Gives the saved frames parents and children, which the file does not hold. The
    // derivedFieldsZero check below then shows that a load brings none of them along.
    saved.rebuildHierarchy(kLimbParents);
    ASSERT_EQ(saved.save(path("walk.sff").c_str()), 0);

    // Loading appends after the frames already held and keeps them in place.
    FrameSequence loaded = sequenceOf({sampleFrame(7), sampleFrame(8)});
    ASSERT_EQ(loaded.load(path("walk.sff").c_str()), 0);
    ASSERT_EQ(loaded.count(), 5);
    EXPECT_TRUE(sameStoredFields(loaded.frameAt(0), sampleFrame(7)));
    EXPECT_TRUE(sameStoredFields(loaded.frameAt(1), sampleFrame(8)));
    // The two frames held before the load come first, so file frame k is found at 2 + k.
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(sameStoredFields(loaded.frameAt(2 + k), saved.frameAt(k))) << "frame " << k;
        EXPECT_TRUE(derivedFieldsZero(loaded.frameAt(2 + k))) << "frame " << k;
    }

    // Saving the loaded frames again gives the same bytes.
    FrameSequence again;
    // Loaded into an empty sequence, because a load appends: any frames already held would be
    // saved as well and change the bytes.
    ASSERT_EQ(again.load(path("walk.sff").c_str()), 0);
    ASSERT_EQ(again.save(path("again.sff").c_str()), 0);
    EXPECT_EQ(readBytes(path("again.sff")), readBytes(path("walk.sff")));
}

// A document of many frames, each one different from its neighbours.
FrameSequence numberedFrames(std::size_t count) {
    FrameSequence s;
    for (std::size_t k = 0; k < count; ++k) {
        // The seed repeats after 11 frames, so the interval and one limb's length carry the
        // frame's own number. Frame 12, for example, has the pose of seed 1, interval 12 and a
        // length of 12.5 at limb 12. A record that is dropped, doubled or moved therefore shows.
        Frame f = sampleFrame(static_cast<int>(k % 11));
        f.interval = static_cast<std::int32_t>(k);
        f.limbs[k % kLimbCount].length = float(k) + 0.5f;
        // Grows the sequence by one frame, which the next line overwrites completely. In the first
        // round there is no last frame to copy, and the call must still add one.
        s.appendCopyOfLast();
        s.assignAt(static_cast<std::int32_t>(k), f);
    }
    return s;
}

// The file is written a block at a time, each block holding whole records:
// the first one after the count, the others from the start.
TEST_F(AnimationFileTest, DocumentOfSeveralBlocksRoundTrips) {
    // The count takes 4 bytes of the first block: (1048576 - 4) / 233 gives 4500 whole records
    // with 72 bytes left over. A later block also holds 4500, with 76 bytes left over.
    const std::size_t inFirstBlock = (kReplaceBlockSize - 4) / 233;
    const std::size_t inLaterBlock = kReplaceBlockSize / 233;
    struct Case {
        const char* what;
        std::size_t frames;
    };
    // With 4500 records to a block, the cases have 4500, 4501 and 13517 frames. They end exactly
    // with a block's last record, just after it, and 17 records into the fourth block.
    const Case cases[] = {
        {"the first block full", inFirstBlock},
        {"one record in the second block", inFirstBlock + 1},
        {"the fourth block part full", inFirstBlock + 2 * inLaterBlock + 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameSequence saved = numberedFrames(c.frames);
        ASSERT_EQ(saved.save(path("long.sff").c_str()), 0);

        FileBuilder expected;
        expected.i32(static_cast<std::int32_t>(c.frames));
        for (std::int32_t k = 0; k < saved.count(); ++k) expected.record(saved.frameAt(k));
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would try to print both vectors, which
        // hold up to about 3 MB each.
        EXPECT_TRUE(readBytes(path("long.sff")) == expected.bytes) << "the saved bytes differ";

        FrameSequence loaded;
        ASSERT_EQ(loaded.load(path("long.sff").c_str()), 0);
        ASSERT_EQ(loaded.count(), saved.count());
        for (std::int32_t k = 0; k < saved.count(); ++k) {
            // An assertion and not an expectation, so that one shifted record does not report
            // thousands of frames.
            ASSERT_TRUE(sameStoredFields(loaded.frameAt(k), saved.frameAt(k))) << "frame " << k;
        }
    }
}

// A document without frames is a valid file of just the 4-byte count, not an error.
TEST_F(AnimationFileTest, EmptySequenceSavesACountOfZero) {
    ASSERT_EQ(FrameSequence().save(path("empty.sff").c_str()), 0);
    EXPECT_EQ(readBytes(path("empty.sff")), (Bytes{0, 0, 0, 0}));
}

TEST_F(AnimationFileTest, CountOfZeroOrBelowAppendsNothing) {
    // The count is signed, so a file that starts with FF FF FF FF says -1 and not four billion.
    // Zero and the negative counts load successfully with no frames added.
    for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(count);
        // Records after a count of zero or below are not read.
        writeBytes(path("none.sff"), FileBuilder().i32(count).record(sampleFrame(1)).bytes);
        FrameSequence s = sequenceOf({sampleFrame(2)});
        // Starts out holding a failure, to show that a successful load clears it; a caller that
        // reuses one Outcome would otherwise report an old error.
        Outcome status = Outcome::of(kFileReadFailed, "stale");
        EXPECT_EQ(s.load(path("none.sff").c_str(), &status), 0);
        EXPECT_EQ(status.code, kOk);
        EXPECT_EQ(describe(status), "");
        ASSERT_EQ(s.count(), 1);
        EXPECT_TRUE(sameStoredFields(s.frameAt(0), sampleFrame(2)));
    }
}

TEST_F(AnimationFileTest, BytesAfterTheLastRecordAreIgnored) {
    // The 300 extra bytes are longer than a whole record, so a reader that went by the file's size
    // instead of its count would find a third frame.
    writeBytes(path("tail.sff"), FileBuilder().i32(2).record(sampleFrame(1)).record(sampleFrame(2)).junk(300).bytes);
    FrameSequence s;
    ASSERT_EQ(s.load(path("tail.sff").c_str()), 0);
    ASSERT_EQ(s.count(), 2);
    EXPECT_TRUE(sameStoredFields(s.frameAt(1), sampleFrame(2)));
}

TEST_F(AnimationFileTest, FileShorterThanItsCountIsRefusedWhole) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    // The reason counts whole records only: the 232 extra bytes in the third case are one short of
    // a record, so it still says 2 of 5. The largest count asks for 2147483647 * 233 bytes, about
    // 500 GB, so the comparison with the file's size needs 64 bits to come out right.
    const Case cases[] = {
        {"empty file", {}, "file ends before its frame count"},
        {"half a count", {5, 0}, "file ends before its frame count"},
        {"two of five records and a bit",
         FileBuilder().i32(5).record(sampleFrame(1)).record(sampleFrame(2)).junk(232).bytes,
         "file ends after 2 of 5 frames"},
        {"one byte short", withoutLastByte(FileBuilder().i32(1).record(sampleFrame(1)).bytes),
         "file ends after 0 of 1 frame"},
        {"largest count, no records", FileBuilder().i32(2147483647).bytes, "file ends after 0 of 2147483647 frames"},
        {"largest count, three records",
         FileBuilder().i32(2147483647).record(sampleFrame(1)).record(sampleFrame(2)).record(sampleFrame(3)).bytes,
         "file ends after 3 of 2147483647 frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path("short.sff"), c.bytes);
        // Holds one frame beforehand, so that records added before the refusal would show in the
        // count.
        FrameSequence s = sequenceOf({sampleFrame(9)});
        Outcome status;
        EXPECT_EQ(s.load(path("short.sff").c_str(), &status), -1);
        EXPECT_EQ(status.code, kFileTruncated);
        EXPECT_EQ(describe(status), path("short.sff") + ": " + c.reason);
        ASSERT_EQ(s.count(), 1);
        EXPECT_TRUE(sameStoredFields(s.frameAt(0), sampleFrame(9)));
    }
}

TEST_F(AnimationFileTest, NonFiniteValueIsRefusedNamingTheFirstFrame) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        int frame;
        int limb;
        int field;  // angleXY, angleYZ, angleZX, length
        float value;
    };
    // Covers quiet, signalling and negative NaNs and both infinities, and each of the four fields
    // at least once. Limbs from the first to the last are used, so a check that skips a field or
    // an end of the record fails here.
    const Case cases[] = {
        {0, ORIGIN, 0, nan},         {2, FEETL, 3, inf},        {1, NECK, 1, -inf},
        {3, WAIST, 2, floatOf(0x7F800001)},  // signalling NaN
        {3, FEETR, 3, floatOf(0xFFC12345)},  // negative NaN with payload
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " limb " + kLimbNames[c.limb] + " field " +
                     std::to_string(c.field));
        FrameSequence file =
            sequenceOf({sampleFrame(0), sampleFrame(1), sampleFrame(2), sampleFrame(3), sampleFrame(4)});
        Limb& limb = file.limbsAt(c.frame)[c.limb];
        float* fields[] = {&limb.angleXY, &limb.angleYZ, &limb.angleZX, &limb.length};
        *fields[c.field] = c.value;
        file.limbsAt(4)[TORSO].length = nan;  // a later bad frame is not the one named
        // Built by hand rather than with save, so the test does not depend on how a save treats
        // such values.
        FileBuilder image;
        image.i32(file.count());
        for (const Frame& f : file.allFrames()) image.record(f);
        writeBytes(path("bad.sff"), image.bytes);

        FrameSequence s = sequenceOf({sampleFrame(9)});
        Outcome status;
        EXPECT_EQ(s.load(path("bad.sff").c_str(), &status), -1);
        EXPECT_EQ(status.code, kFileNotFinite);
        EXPECT_EQ(describe(status), path("bad.sff") + ": frame " + std::to_string(c.frame) +
                                                  " holds a value that is not a finite number");
        ASSERT_EQ(s.count(), 1);
        EXPECT_TRUE(sameStoredFields(s.frameAt(0), sampleFrame(9)));
    }
}

TEST_F(AnimationFileTest, ReadOnlyFileLoads) {
    // A load needs only read permission; opening the file for writing as well would fail for an
    // ordinary user with mode 0444.
    ASSERT_EQ(sequenceOf({sampleFrame(1)}).save(path("ro.sff").c_str()), 0);
    ASSERT_EQ(::chmod(path("ro.sff").c_str(), 0444), 0);
    FrameSequence s;
    EXPECT_EQ(s.load(path("ro.sff").c_str()), 0);
    EXPECT_EQ(s.count(), 1);
}

TEST_F(AnimationFileTest, LoadRefusesWhatIsNotARegularFile) {
    ASSERT_EQ(::mkdir(path("folder.sff").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(path("pipe.sff").c_str(), 0600), 0);
    struct Case {
        std::string name;
        std::string reason;
    };
    // All three share the code kFileNotRegular, but the text for a directory is the system's own
    // message, so code that tells the cases apart has to go by the status code and not by the
    // words.
    const Case cases[] = {
        {path("folder.sff"), path("folder.sff") + ": Is a directory"},
        {path("pipe.sff"), path("pipe.sff") + ": not a regular file"},
        {"/dev/null", "/dev/null: not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameSequence s;
        Outcome status;
        // A FIFO without a writer would block an open or a read forever.
        ::alarm(10);
        // If this call hangs, SIGALRM ends the test program after 10 seconds instead of leaving
        // the run stuck. The alarm is cancelled right after it, so later tests are not hit.
        EXPECT_EQ(s.load(c.name.c_str(), &status), -1);
        ::alarm(0);
        EXPECT_EQ(status.code, kFileNotRegular);
        EXPECT_EQ(describe(status), c.reason);
        EXPECT_EQ(s.count(), 0);
    }
}

TEST_F(AnimationFileTest, LoadOfAMissingFileSaysWhy) {
    FrameSequence s = sequenceOf({sampleFrame(1)});
    Outcome status;
    EXPECT_EQ(s.load(path("missing.sff").c_str(), &status), -1);
    EXPECT_EQ(status.code, kFileCannotOpen);
    EXPECT_EQ(describe(status), path("missing.sff") + ": No such file or directory");
    EXPECT_EQ(s.count(), 1);

    // An empty name has a code of its own. Passed on to the system, it would come back as a
    // missing file and be reported as kFileCannotOpen.
    EXPECT_EQ(s.load("", &status), -1);
    EXPECT_EQ(status.code, kFileNameEmpty);
    EXPECT_EQ(s.save("", &status), -1);
    EXPECT_EQ(status.code, kFileNameEmpty);
}

TEST_F(AnimationFileTest, LoadAfterAPreparedLastFrameDropsThePreparation) {
    // The last frame was prepared to hold its pose; after a load it has a
    // successor, so playback must prepare it again.
    ASSERT_EQ(sequenceOf({sampleFrame(1)}).save(path("one.sff").c_str()), 0);
    FrameSequence s = sequenceOf({sampleFrame(0)});
    s.rebuildHierarchy(kLimbParents);
    s.prepareBlend(0);
    // Has to hold before the load, or the last check would pass for a frame that was not prepared
    // in the first place.
    ASSERT_TRUE(s.isPrepared(0));
    ASSERT_EQ(s.load(path("one.sff").c_str()), 0);
    EXPECT_FALSE(s.isPrepared(0));
}

// A save that fails must leave the old file's bytes and no temporary file.
class FailedSaveTest : public AnimationFileTest {
protected:
    // Overriding SetUp replaces the base version, so it is called by hand, and first, because
    // path() needs the directory. The old file holds one frame: 4 + 233 = 237 bytes.
    void SetUp() override {
        AnimationFileTest::SetUp();
        target = path("walk.sff");
        ASSERT_EQ(sequenceOf({sampleFrame(1)}).save(target.c_str()), 0);
        old = readBytes(target);
        ASSERT_EQ(old.size(), 237u);
    }
    // The names default to the target alone; a test that makes further files passes the full list,
    // so that anything else in the directory counts as left behind.
    void expectOldKept(const std::set<std::string>& names = {"walk.sff"}) {
        EXPECT_EQ(readBytes(target), old);
        EXPECT_EQ(entries(), names);
    }
    // Takes 4 + 3 * 233 = 703 bytes, more than the old file's 237, so a size limit set between the
    // two cuts the new contents short but leaves room for the old.
    const FrameSequence bigger = sequenceOf({sampleFrame(2), sampleFrame(3), sampleFrame(4)});
    std::string target;
    Bytes old;
};

TEST_F(FailedSaveTest, WriteCutShortByAFileSizeLimit) {
    Outcome status;
    {
        // 500 bytes lie between the old size and the new one, so the save begins writing and
        // cannot finish. The inner block ends the limit before the results are checked.
        const FileSizeLimit limit(500);
        EXPECT_EQ(bigger.save(target.c_str(), &status), -1);
    }
    EXPECT_EQ(status.code, kFileWriteFailed);
    EXPECT_EQ(describe(status), target + ": File too large");
    expectOldKept();
}

TEST_F(FailedSaveTest, InPlaceWriteCutShortRestoresTheOldBytes) {
    // A second name makes the save write into the file itself, so the old bytes really are
    // overwritten before the limit is met. Writing them back happens under the same limit, which
    // their 237 bytes fit.
    ASSERT_EQ(::link(target.c_str(), path("other.sff").c_str()), 0);
    Outcome status;
    {
        const FileSizeLimit limit(500);
        EXPECT_EQ(bigger.save(target.c_str(), &status), -1);
    }
    EXPECT_EQ(status.code, kFileWriteFailed);
    EXPECT_EQ(describe(status), target + ": File too large");
    expectOldKept({"walk.sff", "other.sff"});
    // Both names lead to the same file, so the restored bytes must be seen through this one too.
    EXPECT_EQ(readBytes(path("other.sff")), old);
}

// The limit cuts the second block short, after the first went to disk.
TEST_F(FailedSaveTest, LimitHitInTheMiddleOfALongFile) {
    // Gives 22501 frames in five blocks and part of a sixth. The first block carries 4 + 4500 *
    // 233 = 1048504 bytes, so the limit of 1049576 leaves 1072 bytes for the second.
    const FrameSequence longer = numberedFrames(5 * kReplaceBlockSize / 233);
    // The order matters: the link made in the second round stays, and with it in place the first
    // round would be written in place too.
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "written in place" : "written by a rename");
        std::set<std::string> names = {"walk.sff"};
        if (hardLinked) {
            ASSERT_EQ(::link(target.c_str(), path("other.sff").c_str()), 0);
            names.insert("other.sff");
        }
        Outcome status;
        {
            const FileSizeLimit limit(kReplaceBlockSize + 1000);
            EXPECT_EQ(longer.save(target.c_str(), &status), -1);
        }
        EXPECT_EQ(status.code, kFileWriteFailed);
        EXPECT_EQ(describe(status), target + ": File too large");
        expectOldKept(names);
    }
}

TEST_F(FailedSaveTest, MissingDirectory) {
    // No directory is made on the way: the reason gives the whole name asked for, and the test
    // directory still holds only the old file.
    const std::string name = path("no/such/dir/walk.sff");
    Outcome status;
    EXPECT_EQ(bigger.save(name.c_str(), &status), -1);
    EXPECT_EQ(status.code, kFileCannotOpen);
    EXPECT_EQ(describe(status), name + ": No such file or directory");
    expectOldKept();
}

TEST_F(FailedSaveTest, TargetThatIsNotARegularFile) {
    ASSERT_EQ(::mkdir(path("folder.sff").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("folder.sff", path("tofolder.sff").c_str()), 0);
    struct Case {
        std::string name;
        std::string reason;
    };
    // The link is followed to the folder and refused for what it points to, but the reason gives
    // the name the caller used. A device has to be refused before writing starts, since a rename
    // over it would put a regular file in its place.
    const Case cases[] = {
        {path("folder.sff"), path("folder.sff") + ": Is a directory"},
        {path("tofolder.sff"), path("tofolder.sff") + ": Is a directory"},
        {"/dev/null", "/dev/null: not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome status;
        EXPECT_EQ(bigger.save(c.name.c_str(), &status), -1);
        EXPECT_EQ(status.code, kFileNotRegular);
        EXPECT_EQ(describe(status), c.reason);
    }
    // Shows that the refusal came before a temporary file was put into the folder.
    EXPECT_TRUE(std::filesystem::is_empty(path("folder.sff")));
    expectOldKept({"walk.sff", "folder.sff", "tofolder.sff"});
}

TEST_F(FailedSaveTest, ReadOnlyFileIsRefused) {
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    // Root may write a file whatever its mode, so the save runs as an ordinary user, in a child
    // process that hands back its result as text. The directory is still writable, so a rename
    // could replace the read-only file; the save has to respect the file's own mode.
    const std::string outcome = asUnprivilegedUser(dir, [&] { return describeSave(bigger, target); });
    EXPECT_EQ(outcome, "-1 " + std::to_string(kFileCannotOpen) + " " + target + ": Permission denied");
    expectOldKept();
}

// Written in place (it has two names), but its old bytes cannot be read to
// undo a failed write: refused as "w+b" refuses it, and the file stays whole.
TEST_F(FailedSaveTest, InPlaceSaveOfAFileThatCannotBeReadIsRefused) {
    ASSERT_EQ(::link(target.c_str(), path("other.sff").c_str()), 0);
    // Write permission without read permission: the file could be overwritten, but its old
    // contents could not be read first.
    ASSERT_EQ(::chmod(target.c_str(), 0200), 0);
    const std::string outcome = asUnprivilegedUser(dir, [&] {
        const FileSizeLimit limit(500);
        return describeSave(bigger, target);
    });
    // Made readable again before the checks, which compare the file's bytes.
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    EXPECT_EQ(outcome, "-1 " + std::to_string(kFileCannotOpen) + " " + target + ": Permission denied");
    expectOldKept({"walk.sff", "other.sff"});
}

// The old contents are kept in the recovery directory meanwhile: there is
// no room beside the file.
TEST_F(AnimationFileTest, ReadOnlyDirectoryWithWritableFileIsSavedInPlace) {
    const std::string target = path("walk.sff");
    ASSERT_EQ(sequenceOf({sampleFrame(1), sampleFrame(2)}).save(target.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    // Without write permission on the directory, neither a new file nor a copy of the old contents
    // can be made beside the target, though the file itself can still be written.
    ASSERT_EQ(::chmod(dir.c_str(), 0500), 0);
    const TempDir copies("zorvalit-copies");
    // The save runs as the unprivileged user, who has to be able to create the copy in this
    // folder.
    handToUnprivilegedUser(copies.path);
    setInPlaceCopyDirectory(copies.path);

    const FrameSequence s = sequenceOf({sampleFrame(3)});
    const std::string outcome = asUnprivilegedUser(dir, [&] { return describeSave(s, target); });
    // The folder is a setting of the whole process, so it is put back before a check can fail and
    // leave it to later tests.
    setInPlaceCopyDirectory(std::string());
    ::chmod(dir.c_str(), 0700);
    EXPECT_EQ(outcome, "0 0 ");
    // The copy is needed only until the new contents are flushed, so a finished save must have
    // removed it.
    EXPECT_TRUE(std::filesystem::is_empty(copies.path));

    EXPECT_EQ(readBytes(target), FileBuilder().i32(1).record(sampleFrame(3)).bytes);
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    // The same inode shows that the file was written in place; a rename would have put a new one
    // under this name.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(entries(), (std::set<std::string>{"walk.sff"}));
}

// With no recovery folder (none known, or a regular file in its place) and
// no room beside the file, the old contents could not outlive a kill: the
// save is refused, naming each place tried, and the file stays as it was.
TEST_F(AnimationFileTest, ReadOnlyDirectoryWithNoPlaceForTheOldContentsIsRefused) {
    const std::string target = path("walk.sff");
    ASSERT_EQ(sequenceOf({sampleFrame(1), sampleFrame(2)}).save(target.c_str()), 0);
    const Bytes old = readBytes(target);
    struct stat info {};
    // The copy is named after the file's device and inode numbers, not its path, so the test has
    // to read both to know which names the reason will give.
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    const std::string copyName =
        "in-place-" + std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino) + ".sff";
    // Resolved first, because the reason names the real directory even if the temporary path runs
    // through a link. Beside the file, the copy's name gets a hidden prefix that it does not have
    // in the recovery folder.
    const std::string beside = std::filesystem::canonical(dir).string() + "/.zorvalit-" + copyName;
    const TempDir state("zorvalit-state");
    const std::string notAFolder = state.file("zorvalit");
    writeBytes(notAFolder, Bytes{'x'});
    // Lets the unprivileged user into the directory, so that the attempt fails because "zorvalit"
    // is a file and not for lack of permission.
    handToUnprivilegedUser(state.path);
    struct Case {
        std::string folder;
        std::string reason;
    };
    // The reason lists the places in the order they are tried: first the recovery folder, then
    // beside the file, each with its own error.
    const Case cases[] = {
        {"", "cannot keep the old contents in " + beside + ": Permission denied"},
        {notAFolder, "cannot keep the old contents in " + notAFolder + "/" + copyName + ": Not a directory, nor in " +
                         beside + ": Permission denied"},
    };
    ASSERT_EQ(::chmod(dir.c_str(), 0500), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        setInPlaceCopyDirectory(c.folder);
        const std::string outcome =
            asUnprivilegedUser(dir, [&] { return describeSave(sequenceOf({sampleFrame(3)}), target); });
        setInPlaceCopyDirectory(std::string());
        EXPECT_EQ(outcome, "-1 " + std::to_string(kFileWriteFailed) + " " + target + ": " + c.reason);
        // The refusal must come before the first write, since without a copy nothing could bring
        // the old bytes back after a kill.
        EXPECT_EQ(readBytes(target), old);
        EXPECT_EQ(entries(), (std::set<std::string>{"walk.sff"}));
    }
    ::chmod(dir.c_str(), 0700);
}

TEST_F(AnimationFileTest, SaveKeepsPermissionsAndLeavesNoTemporaryFile) {
    const std::string target = path("walk.sff");
    ASSERT_EQ(sequenceOf({sampleFrame(1)}).save(target.c_str()), 0);
    // With the common umask of 022 a new file would get 0644, so 0640 shows that the mode was
    // taken over from the old file.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(sequenceOf({sampleFrame(2), sampleFrame(3)}).save(target.c_str()), 0);

    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits along with set-user-ID,
    // set-group-ID and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(readBytes(target), FileBuilder().i32(2).record(sampleFrame(2)).record(sampleFrame(3)).bytes);
    EXPECT_EQ(entries(), (std::set<std::string>{"walk.sff"}));
}

TEST_F(AnimationFileTest, NewFileGetsTheUmaskPermissions) {
    const mode_t previous = ::umask(027);
    // The result is kept and checked only after the umask is restored, because an assertion that
    // fails here would leave the test with the changed umask still set for those after it.
    const std::int32_t result = sequenceOf({sampleFrame(1)}).save(path("new.sff").c_str());
    ::umask(previous);
    ASSERT_EQ(result, 0);
    struct stat info {};
    ASSERT_EQ(::stat(path("new.sff").c_str(), &info), 0);
    // 0666 less 027 leaves 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(AnimationFileTest, SymbolicLinkSavesIntoTheFileItPointsTo) {
    ASSERT_EQ(::mkdir(path("real").c_str(), 0700), 0);
    const std::string real = path("real/walk.sff");
    ASSERT_EQ(sequenceOf({sampleFrame(1)}).save(real.c_str()), 0);
    // A chain: an absolute link to a relative link to the file.
    ASSERT_EQ(::symlink("real/walk.sff", path("relative.sff").c_str()), 0);
    // A relative link is resolved from the directory it lies in, so each step of the chain has to
    // be followed from its own place.
    ASSERT_EQ(::symlink(path("relative.sff").c_str(), path("absolute.sff").c_str()), 0);
    // A dangling link: saving through it creates the file it names.
    ASSERT_EQ(::symlink("real/later.sff", path("dangling.sff").c_str()), 0);

    const FrameSequence s = sequenceOf({sampleFrame(4), sampleFrame(5)});
    const Bytes expected = FileBuilder().i32(2).record(sampleFrame(4)).record(sampleFrame(5)).bytes;
    ASSERT_EQ(s.save(path("absolute.sff").c_str()), 0);
    ASSERT_EQ(s.save(path("dangling.sff").c_str()), 0);

    EXPECT_EQ(readBytes(real), expected);
    EXPECT_EQ(readBytes(path("real/later.sff")), expected);
    for (const char* link : {"relative.sff", "absolute.sff", "dangling.sff"}) {
        // A rename onto the link's own name would have replaced the link with a regular file.
        EXPECT_TRUE(std::filesystem::is_symlink(path(link))) << link;
    }
    EXPECT_EQ(entries(), (std::set<std::string>{"real", "relative.sff", "absolute.sff", "dangling.sff"}));
    std::set<std::string> inReal;
    // The real file's directory is where a save through the links would leave a temporary file, so
    // it is listed as well.
    for (const auto& e : std::filesystem::directory_iterator(path("real"))) inReal.insert(e.path().filename());
    EXPECT_EQ(inReal, (std::set<std::string>{"walk.sff", "later.sff"}));
}

TEST_F(AnimationFileTest, HardLinkedFileIsWrittenInPlace) {
    const std::string target = path("walk.sff");
    ASSERT_EQ(sequenceOf({sampleFrame(1), sampleFrame(2)}).save(target.c_str()), 0);
    // With two names on one file, a rename would move only this name to the new contents and leave
    // the other with the old ones.
    ASSERT_EQ(::link(target.c_str(), path("other.sff").c_str()), 0);

    // Shorter than before, so the old tail must be cut off.
    ASSERT_EQ(sequenceOf({sampleFrame(3)}).save(target.c_str()), 0);
    const Bytes expected = FileBuilder().i32(1).record(sampleFrame(3)).bytes;
    EXPECT_EQ(readBytes(target), expected);
    EXPECT_EQ(readBytes(path("other.sff")), expected);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // Still 2, so both names share one file; after a rename each would lead to a file of its own
    // with a count of 1.
    EXPECT_EQ(info.st_nlink, 2u);
    EXPECT_EQ(entries(), (std::set<std::string>{"walk.sff", "other.sff"}));
}

}  // namespace
