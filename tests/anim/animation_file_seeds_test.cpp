// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzer's seed files in tests/fuzz/seeds are what save writes for the
// sequences below. Run with ZORVALIT_UPDATE_SEEDS=1 to write them anew.

#include "anim/frame_sequence.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The factors are powers of two, so each value is an exact float and the seed bytes do not depend
// on rounding. For k = 1 and j = 3, angleXY is 0.125 * 2 = 0.25 and length is 0.5 + 0.1875 =
// 0.6875.
Frame seedFrame(int k, std::uint8_t easing, std::int32_t frequency) {
    Frame f;
    f.interval = 400 + 100 * k;
    f.frequency = frequency;
    f.easing = easing;
    for (int j = 0; j < kLimbCount; ++j) {
        f.limbs[j].angleXY = 0.125f * float(j - k);
        f.limbs[j].angleYZ = -0.0625f * float(j);
        f.limbs[j].angleZX = 0.03125f * float(k + 1);
        f.limbs[j].length = j == ORIGIN ? 0.0f : 0.5f + 0.0625f * float(j);
    }
    return f;
}

struct Seed {
    const char* file;
    FrameList frames;
};

std::vector<Seed> seeds() {
    return {
        {"empty.sff", {}},
        {"one-frame.sff", {seedFrame(0, LINEAR, 1)}},
        {"three-frames.sff", {seedFrame(0, LINEAR, 1), seedFrame(1, LINEAR, 1), seedFrame(2, LINEAR, 2)}},
        {"sinus-frequency-3.sff", {seedFrame(0, SINUS, 3), seedFrame(1, LINEAR, 1)}},
    };
}

TEST(AnimationFileSeeds, AreWhatSaveWrites) {
    const char* source = std::getenv("ZORVALIT_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ZORVALIT_SOURCE_DIR is not set";
    const std::string seedDir = std::string(source) + "/tests/fuzz/seeds/";
    // Only the variable's presence counts: even an empty value or "0" turns updating on.
    const bool update = std::getenv("ZORVALIT_UPDATE_SEEDS") != nullptr;
    const TempDir scratch("zorvalit-seeds");
    ASSERT_FALSE(scratch.path.empty());

    for (const Seed& seed : seeds()) {
        SCOPED_TRACE(seed.file);
        FrameSequence s;
        s.assignAll(seed.frames);
        // Writes into the source tree and compares nothing, so a pass in this mode shows only that
        // the saves succeeded.
        if (update) {
            ASSERT_EQ(s.save((seedDir + seed.file).c_str()), 0);
            continue;
        }
        const std::string fresh = scratch.file(seed.file);
        ASSERT_EQ(s.save(fresh.c_str()), 0);
        const std::string committed = readFile(seedDir + seed.file);
        // Four bytes of count and 233 for each frame: 4 for the empty seed, 703 for three frames.
        // A wrong size is reported apart from the byte comparison.
        EXPECT_EQ(committed.size(), 4 + 233 * seed.frames.size());
        EXPECT_EQ(committed, readFile(fresh));
    }
}

}  // namespace
