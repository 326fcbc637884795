// SPDX-License-Identifier: GPL-3.0-or-later
// What the README and docs/export.md say in numbers of the shipped default
// animation holds for data/generic.sff: its frame count, the length of its
// loop, and the samples and size of its GIF at the export's defaults.

#include "anim/frame_sequence.h"
#include "export/export_file.h"
#include "pose/rig.h"
#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <regex>
#include <string>

namespace {

// The one place `text` matches `pattern`, with its groups; fails the test
// when there is none or more than one.
std::smatch onlyMatch(const std::string& text, const std::string& pattern, const char* where) {
    const std::regex expression(pattern);
    std::smatch found;
    std::string::const_iterator from = text.begin();
    int matches = 0;
    for (std::smatch m; std::regex_search(from, text.end(), m, expression); from = m[0].second) {
        if (matches++ == 0) found = m;
    }
    EXPECT_EQ(matches, 1) << where << " should say it once: " << pattern;
    return found;
}

class DocumentedDefaultAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        Outcome status;
        ASSERT_EQ(sequence.load(SHIPPED_DEFAULT_ANIMATION, &status), 0) << describe(status);
        sequence.rebuildHierarchy(kLimbParents);
    }

    FrameSequence sequence;
};

// FRAME NUMBER's row: "the number of frames ("of 8")", as the panel shows
// it for the default animation (and the screenshot beside it).
TEST_F(DocumentedDefaultAnimation, TheReadmeShowsItsFrameCount) {
    const std::string readme = readFile(SOURCE_DIR "/README.md");
    ASSERT_FALSE(readme.empty());
    const std::smatch count = onlyMatch(readme, R"re(\("of ([0-9]+)"\))re", "README.md");
    ASSERT_FALSE(count.empty());
    EXPECT_EQ(std::stoi(count[1]), sequence.count());
}

TEST_F(DocumentedDefaultAnimation, TheExportPageGivesItsLengthSamplesAndGifSize) {
    const std::string page = readFile(SOURCE_DIR "/docs/export.md");
    ASSERT_FALSE(page.empty());
    const std::smatch claim = onlyMatch(page,
                                        R"(The default animation \(([0-9]+)\.([0-9]) s\) at ([0-9]+) per second and )"
                                        R"(([0-9]+) × ([0-9]+) is ([0-9]+) frames and about ([0-9]+) KB)",
                                        "docs/export.md");
    ASSERT_FALSE(claim.empty());

    // The export's defaults, which the sentence names.
    ExportRequest request;
    EXPECT_EQ(std::stoi(claim[3]), request.sampling.rate);
    EXPECT_EQ(std::stoi(claim[4]), request.view.width);
    EXPECT_EQ(std::stoi(claim[5]), request.view.height);

    AnimationSampler sampler;
    Outcome status;
    ASSERT_EQ(sampler.plan(sequence, request.sampling, &status), std::stoi(claim[6])) << describe(status);
    // Said to a tenth of a second.
    EXPECT_EQ(std::lround(sampler.loopMilliseconds() / 100.0), std::stoi(claim[1]) * 10 + std::stoi(claim[2]));

    const TempDir dir("zorvalit-documented");
    ASSERT_FALSE(dir.path.empty());
    request.output = dir.file("walk.gif");
    ASSERT_EQ(exportAnimation(sequence, request, ExportProgress{}, &status), 0) << describe(status);
    struct stat written {};
    ASSERT_EQ(stat(request.output.c_str(), &written), 0);
    const double kilobytes = double(written.st_size) / 1000.0;
    const double about = std::stoi(claim[7]);
    EXPECT_LT(std::fabs(kilobytes - about), about * 0.05) << "the GIF has " << kilobytes << " KB";
}

}  // namespace
