// SPDX-License-Identifier: GPL-3.0-or-later
// The motion files under a locale that writes a decimal comma: the numbers in
// them follow the formats, never the locale.
#include "export/bvh_writer.h"
#include "export/gltf_writer.h"
#include "export/motion_fixtures.h"
#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/german_locale.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <ostream>
#include <string>

namespace {

using namespace motion_fixtures;

using Writer = int (*)(AnimationSampler&, const ExportRequest&, const ExportProgress&, Outcome*);

// The name does three jobs: gtest's suffix for the test, the text printed for the parameter, and
// the output file's extension, as in "c.bvh". It must therefore stay unique and a valid gtest
// name.
struct WriterCase {
    const char* name;
    Writer write;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of WriterCase.
void PrintTo(const WriterCase& c, std::ostream* out) { *out << c.name; }

class MotionUnderGermanLocale : public ::testing::TestWithParam<WriterCase> {
protected:
    // Builds, plans and writes afresh on each call, so all of these steps run under the locale the
    // caller has set.
    std::string written(const std::string& path) {
        // Every feature of the figure, and a length so small that %g would
        // write an exponent.
        FrameSequence animation = everything();
        Frame tiny = animation.frameAt(0);
        tiny.limbs[FEETR].length = 1.25e-7f;
        // The positions were solved with the old length; they must be solved again after the
        // change.
        rebuildHierarchy(tiny, kLimbParents);
        animation.append(tiny);
        AnimationSampler sampler = planned(animation, 30);
        Outcome status;
        EXPECT_EQ(GetParam().write(sampler, requestFor(path), ExportProgress{}, &status), 0) << describe(status);
        return readFile(path);
    }

    TempDir dir;
};

TEST_P(MotionUnderGermanLocale, WritesTheSameBytesAsUnderC) {
    std::setlocale(LC_ALL, "C");
    const std::string plain = written(dir.file(std::string("c.") + GetParam().name));
    // Two empty files would compare equal and prove nothing.
    ASSERT_FALSE(plain.empty());
    std::string german;
    {
        GermanLocaleScope locale;
        // Without a decimal comma in force, equal bytes would say nothing about the locale.
        ASSERT_TRUE(locale.writesDecimalComma()) << "no German locale, and localedef could not make one";
        german = written(dir.file(std::string("de.") + GetParam().name));
    }
    // The four-iterator form stops at the shorter text's end, so `at` is a valid start for both
    // substr calls. "1,5" against "1.5" gives 1.
    const std::size_t at = std::size_t(std::mismatch(german.begin(), german.end(), plain.begin(), plain.end()).first -
                                       german.begin());
    EXPECT_TRUE(german == plain) << "from byte " << at << " \"" << german.substr(at, 24) << "\" instead of \""
                                 << plain.substr(at, 24) << "\"";
}

INSTANTIATE_TEST_SUITE_P(Writers, MotionUnderGermanLocale,
                         ::testing::Values(WriterCase{"bvh", writeBvh}, WriterCase{"gltf", writeGltf},
                                           WriterCase{"glb", writeGlb}),
                         [](const ::testing::TestParamInfo<WriterCase>& info) { return std::string(info.param.name); });

}  // namespace
