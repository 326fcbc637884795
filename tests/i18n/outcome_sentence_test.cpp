// SPDX-License-Identifier: GPL-3.0-or-later
// One outcome, one way to the sentence: every code of every group is made
// into a sentence of its own group that names what the code carries, in
// English and in German; what is not a code says nothing.

#include "reasons/reason.h"

#include <gtest/gtest.h>
#include <libintl.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Every field filled with a value that can be found in a sentence.
Outcome carrying(int code) {
    // The text, path and number values differ from one another, so a part found in a sentence
    // points to the field it came from: frame 7 cannot pass for the 9 of frames, nor 101 for 104.
    // A field added to Outcome needs a value here before a row of the table can look for it.
    Outcome outcome;
    outcome.code = code;
    outcome.name = "NAMED.sff";
    // EACCES is 13 on Linux, which is why the rows for the EGL failures look for 0x000D: they
    // expect this field as four hexadecimal digits.
    outcome.error = EACCES;
    outcome.frame = 7;
    outcome.frames = 9;
    outcome.copy = "/COPY";
    outcome.copyFault = kCopyNotRegular;
    outcome.otherCopy = "/OTHER";
    outcome.otherError = ENOSPC;
    outcome.detail = "DETAIL";
    outcome.numbers[0] = 101;
    outcome.numbers[1] = 102;
    outcome.numbers[2] = 103;
    outcome.numbers[3] = 104;
    // Just over a minute, so that both forms of a duration can be told: 61000 ms is looked for as
    // "1 min 1 s" in the sentence of kExportLoopTooLong and as 61 in that of
    // kExportJointAtInfinity.
    outcome.milliseconds = 61000.0;
    return outcome;
}

// A code and what its sentence must name, in every language; a code that
// names nothing has a word of its own sentence instead, which a sentence
// of another group would not hold.
struct Named {
    int code;
    // Plain substrings, found in any order and at any place. With an empty list the test still
    // demands a sentence, but looks for nothing in it.
    std::vector<std::string> parts;
};

// One row serves both languages, so a part such as GIF, UTF-8 or 101x102 has to come through
// translation unchanged. Limits such as 64, 255 or 65535 are not among the values carrying() sets;
// describe() has to supply those itself. The order of the rows does not matter, as the test
// gathers the codes in a set.
const std::vector<Named>& everyCode() {
    static const std::vector<Named> codes = {
        {kFileCannotOpen, {"NAMED.sff"}},
        {kFileNotRegular, {"NAMED.sff"}},
        {kFileTruncated, {"NAMED.sff", "7", "9"}},
        {kFileNotFinite, {"NAMED.sff", "7"}},
        {kFileReadFailed, {"NAMED.sff"}},
        {kFileWriteFailed, {"NAMED.sff", "/COPY", "/OTHER"}},
        {kFileNameEmpty, {}},
        {kFileNoFrames, {"NAMED.sff"}},
        {kFileSaveInterrupted, {"NAMED.sff", "/COPY"}},
        {kFileNoMemory, {"NAMED.sff", "9"}},
        {kFileLoadCancelled, {"NAMED.sff"}},
        {kFileNoFramesAtStart, {"NAMED.sff"}},
        {kFileNotScene, {"NAMED.sff"}},
        {kFileSceneVersion, {"NAMED.sff", "Zorvalit"}},
        {kFileFigureCount, {"NAMED.sff", "101", "64"}},
        {kFileFrameCount, {"NAMED.sff", "9"}},
        {kFileSceneTruncated, {"NAMED.sff"}},
        {kFileFigureName, {"NAMED.sff", "102", "UTF-8"}},
        {kFileFigureNameTaken, {"NAMED.sff", "102"}},
        {kFileSceneNotFinite, {"NAMED.sff", "102", "7"}},
        {kExportNoFrames, {}},
        {kExportRateOutOfRange, {"101"}},
        {kExportNegativeDuration, {}},
        {kExportEmptyLoop, {"0"}},
        {kExportLoopTooLong, {"1 min 1 s"}},
        {kExportTooManySamples, {"101"}},
        {kExportGifRateTooHigh, {"101"}},
        {kExportGifTooLarge, {"GIF", "65535"}},
        {kExportGifPlaysOutOfRange, {"GIF", "65536"}},
        {kExportPictureSizeOutOfRange, {"101x102", "103x104"}},
        {kExportNoSurfacelessEgl, {"OpenGL", "EGL"}},
        {kExportEglDisplayFailed, {"OpenGL", "0x000D"}},
        {kExportEglConfigFailed, {"OpenGL", "0x000D"}},
        {kExportEglSurfaceFailed, {"OpenGL", "0x000D"}},
        {kExportEglContextFailed, {"OpenGL", "0x000D"}},
        {kExportFramebufferIncomplete, {"OpenGL"}},
        {kExportNotRegularFile, {"NAMED.sff"}},
        {kExportSystemError, {"NAMED.sff"}},
        {kExportOutputNotOpen, {"NAMED.sff"}},
        {kExportGifNotEncoded, {"NAMED.sff", "GIF", "DETAIL"}},
        {kExportPngNotEncoded, {"NAMED.sff", "DETAIL"}},
        {kExportUnknownFormat, {"NAMED.sff", "DETAIL"}},
        {kExportJointAtInfinity, {"61"}},
        {kExportCancelled, {}},
        {kExportNoMemoryForPicture, {"101x102"}},
        {kExportOutputIsInput, {"NAMED.sff"}},
        {kExportVideoOddSize, {"101x102"}},
        {kExportVideoNoEncoder, {"NAMED.sff", "FFmpeg", "DETAIL"}},
        {kExportVideoNotEncoded, {"NAMED.sff", "DETAIL"}},
        {kExportNoSuchFigure, {"DETAIL", "101"}},
        {kExportFigureOutOfRange, {"101", "102"}},
        {kExportTransparentNotPicture, {"NAMED.sff"}},
        {kRecoveryNoHome, {"HOME"}},
        {kRecoverySystemError, {"NAMED.sff"}},
        {kRecoveryLockFileGone, {"NAMED.sff"}},
        {kRecoveryIsLink, {"NAMED.sff"}},
        {kRecoveryNotRegular, {"NAMED.sff"}},
        {kRecoveryOtherUser, {"NAMED.sff"}},
        {kRecoveryNameTooLong, {"NAMED.sff"}},
        {kRecoveryNameNotAbsolute, {"NAMED.sff"}},
        {kSceneFull, {"64"}},
        {kSceneLastFigure, {}},
        {kSceneNameEmpty, {}},
        {kSceneNameSlash, {"/"}},
        {kSceneNameTooLong, {"255"}},
        {kSceneNameNotText, {"UTF-8"}},
        {kSceneNameTaken, {}},
        {kSceneNeedsSceneFile, {"NAMED.sff"}},
        {kSceneEveryFrame, {}},
        {kPoseNameEmpty, {}},
        {kPoseNameSlash, {"/"}},
        {kPoseNameDot, {}},
        {kPoseNameTooLong, {"251"}},
        {kPoseNameNotText, {"UTF-8"}},
        {kPoseNoHome, {"XDG_DATA_HOME", "HOME"}},
        {kPoseFolderFailed, {"NAMED.sff", std::strerror(EACCES)}},
        {kPoseDeleteFailed, {"NAMED.sff", std::strerror(EACCES)}},
    };
    return codes;
}

// The parameter is the name of the locale, so each test of this suite runs once in English and
// once in German.
class OutcomeSentences : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // In the C locale gettext looks up no catalogue and returns the original English, so this
        // branch binds none. For German, LANGUAGE has to be set as well as the locale, since a
        // value left in the environment would outrank the locale in choosing the messages.
        if (std::string(GetParam()) == "C") {
            unsetenv("LANGUAGE");
        } else {
            setenv("LANGUAGE", "de", 1);
            bindtextdomain("quorvantel", ZORVALIT_LOCALE_DIR);
            bind_textdomain_codeset("quorvantel", "UTF-8");
        }
        // setlocale returns null for a locale the system does not have. The fatal assertion then
        // skips the test body, which would otherwise compare German expectations with English
        // text; TearDown still runs.
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << "no " << GetParam() << ": run scripts/install-deps";
    }
    // Environment and locale belong to the whole process, so what SetUp changed is put back for
    // the tests that follow.
    void TearDown() override {
        unsetenv("LANGUAGE");
        std::setlocale(LC_ALL, "C");
    }
};

// Works in two passes. The first makes a sentence from each row and notes its code in the set; the
// second walks the number ranges of the groups and demands that each code in them was noted. A
// code added to a group without a row here therefore fails the test.
TEST_P(OutcomeSentences, EveryCodeOfEveryGroupNamesWhatItCarries) {
    std::set<int> listed;
    for (const Named& named : everyCode()) {
        // insert() reports false for a code already in the set, so a row copied without changing
        // its code is caught.
        EXPECT_TRUE(listed.insert(named.code).second) << "code " << named.code << " listed twice";
        const std::string sentence = describe(carrying(named.code));
        EXPECT_FALSE(sentence.empty()) << "code " << named.code << " says nothing";
        for (const std::string& part : named.parts) {
            EXPECT_NE(sentence.find(part), std::string::npos) << "code " << named.code << ": " << sentence;
        }
    }
    // Each pair is the first code of a group and the number just past its last one. The codes of a
    // group must be consecutive, for a gap would be reported as a code that is not listed.
    const int groups[][2] = {{kFileCannotOpen, kFileCodeEnd},
                             {kExportNoFrames, kExportCodeEnd},
                             {kRecoveryNoHome, kRecoveryCodeEnd},
                             {kSceneFull, kSceneCodeEnd},
                             {kPoseNameEmpty, kPoseCodeEnd}};
    for (const auto& group : groups) {
        for (int code = group[0]; code < group[1]; ++code) {
            EXPECT_EQ(listed.count(code), 1u) << "code " << code << " is not listed here";
        }
    }
}

// Success, the ends of the groups and the numbers between them are no codes:
// they are never said as some group's sentence.
TEST_P(OutcomeSentences, WhatIsNoCodeSaysNothing) {
    // The numbers beside each group are tried on both sides, so two groups need at least one
    // unused number between them: if kFileCodeEnd were equal to kExportNoFrames, it would be a
    // code and have a sentence. The casts give the braced list the single element type it needs.
    for (const int notACode : {int(kOk), -1, 1, kFileCannotOpen - 1, int(kFileCodeEnd), kExportNoFrames - 1,
                               int(kExportCodeEnd), kRecoveryNoHome - 1, int(kRecoveryCodeEnd), kSceneFull - 1,
                               int(kSceneCodeEnd), kPoseNameEmpty - 1,
                               int(kPoseCodeEnd), 1000}) {
        EXPECT_EQ(describe(carrying(notACode)), "") << "code " << notACode;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, OutcomeSentences, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest allows only letters, digits and underscores in such a
                             // name, which rules out "de_DE.UTF-8" itself. The index follows the
                             // order of the Values above, so the two have to change together.
                             return std::string(info.index == 0 ? "English" : "German");
                         });

}  // namespace
