// SPDX-License-Identifier: GPL-3.0-or-later
// Every reason a load, a save, an export or the recovery files can give, as
// the person reads it: the English text under C, a German one under
// de_DE.UTF-8 with the catalogues the build compiled. A code whose sentence
// is missing from the catalogue, or that no case below shows, fails.

#include "pose/rig.h"
#include "reasons/reason.h"

#include <gtest/gtest.h>
#include <libintl.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Messages and numbers in German, as a German desktop has them.
bool speakGerman() {
    // GNU gettext looks at LANGUAGE before the locale's own message language, so a value left in
    // the tester's environment would otherwise pick the catalogue; the last argument overwrites
    // it.
    setenv("LANGUAGE", "de", 1);
    // A null return means the system lacks the locale and leaves the current one in force. Callers
    // must check the result, because under C every sentence would come back in English.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) return false;
    // The catalogues are read from the directory the build passed in, so the test sees the ones
    // just compiled and not an installed set.
    bindtextdomain("quorvantel", ZORVALIT_LOCALE_DIR);
    // The expected German is compared byte by byte with UTF-8 literals, so the catalogue's text
    // must come out in that encoding.
    bind_textdomain_codeset("quorvantel", "UTF-8");
    return true;
}

// Under the C locale gettext hands back the message ids themselves and strerror speaks English, so
// this gives the source sentences. It also undoes speakGerman, which changes state the whole
// process shares.
void speakC() {
    unsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "C");
}

// One reason: the code it stands for, how it is made, and what it says.
struct Reason {
    // Read by expectEveryCode to prove that the range of codes has no gap.
    int code;
    // Kept as a function and not as a finished text because the sentence is made anew in each
    // language: once after speakC and once after speakGerman.
    std::function<std::string()> describe;
    // The complete sentence expected under C, compared exactly.
    std::string english;
    // Its only words are the system's (strerror), which the C library
    // translates: the German is the same text with the German words.
    int systemError = 0;
    // The system's words for these appear among its own: the English and
    // the German are compared without them, which the C library may or may
    // not translate.
    std::vector<int> systemWords;
    // What else tells its sentence apart from others of its code: the
    // fault of the copy for kFileSaveInterrupted.
    int variant = 0;
};

// Builds the outcome of a file operation by hand, with no file touched. `frame` is the frame
// reached or at fault and `frames` the total: code kFileTruncated with 1 and 3 reads "after 1 of 3
// frames", while both left at 0 give the sentence without counts.
Outcome fileStatus(int code, const char* name, int error = 0, std::int64_t frame = 0, std::int64_t frames = 0,
                   const char* copy = "") {
    // The code and the name are set first; the fields after it are plain values that the sentence
    // may or may not use, depending on the code.
    Outcome status = Outcome::of(code, name);
    status.error = error;
    status.frame = frame;
    status.frames = frames;
    status.copy = copy;
    return status;
}

// A scene file's outcome about figure `figure` (from 0), in `frame`.
Outcome sceneStatus(int code, std::int64_t figure, std::int64_t frame = 0) {
    // Scene sentences count figures from 1, so a `figure` of 2 is expected to read "figure 3". For
    // kFileFigureCount the same slot holds a count instead, and 65 reads "65 figures".
    Outcome status = fileStatus(code, "t.zscene", 0, frame);
    status.numbers[0] = figure;
    return status;
}

// The same with the copy that could not be read, for kFileSaveInterrupted.
Outcome unreadableCopy(int fault, int error = 0) {
    // `error` matters for kCopyUnreadable, whose sentence ends in the system's words; the other
    // faults are explained in the program's own words and leave it 0.
    Outcome status = fileStatus(kFileSaveInterrupted, "t.sff", error, 0, 0, "/s/copy");
    status.copyFault = fault;
    return status;
}

// The same with both places that could not keep the old contents, for kFileWriteFailed.
Outcome neitherPlace() {
    // The two places fail for different reasons, ENOSPC for the first and EACCES for the second,
    // so a sentence that repeated one error or swapped them would not match the expected English.
    Outcome status = fileStatus(kFileWriteFailed, "t.sff", ENOSPC, 0, 0, "/s/copy");
    status.otherCopy = "/d/.copy";
    status.otherError = EACCES;
    return status;
}

// Wraps an outcome as a case. Pass `systemError` when all that follows the file name is strerror's
// text, and `systemWords` when that text sits inside a sentence of the program's own; the two lead
// to different checks of the German.
Reason fileReason(const Outcome& status, const std::string& english, int systemError = 0,
                  std::vector<int> systemWords = {}) {
    // The lambda keeps its own copy of the outcome, since the argument is usually a temporary that
    // is gone before describe is called. The code is taken from the outcome too, so a case cannot
    // be listed under a code it does not describe.
    return {status.code, [status] { return describe(status); }, english, systemError,
            std::move(systemWords), status.code == kFileSaveInterrupted ? status.copyFault : 0};
}

// One code may have several cases where its sentence changes with the data: kFileTruncated without
// counts, with a plural total and with a total of 1; kFileWriteFailed with no copy, one copy or
// two. A new file code needs at least one entry here, or expectEveryCode fails.
std::vector<Reason> fileReasons() {
    return {
        fileReason(fileStatus(kFileCannotOpen, "t.sff", ENOENT), "t.sff: No such file or directory", ENOENT),
        fileReason(fileStatus(kFileNotRegular, "t.sff", EISDIR), "t.sff: Is a directory", EISDIR),
        fileReason(fileStatus(kFileNotRegular, "t.sff"), "t.sff: not a regular file"),
        fileReason(fileStatus(kFileTruncated, "t.sff"), "t.sff: file ends before its frame count"),
        fileReason(fileStatus(kFileTruncated, "t.sff", 0, 1, 3), "t.sff: file ends after 1 of 3 frames"),
        fileReason(fileStatus(kFileTruncated, "t.sff", 0, 0, 1), "t.sff: file ends after 0 of 1 frame"),
        fileReason(fileStatus(kFileNotFinite, "t.sff", 0, 4),
                   "t.sff: frame 4 holds a value that is not a finite number"),
        fileReason(fileStatus(kFileReadFailed, "t.sff", EIO), "t.sff: Input/output error", EIO),
        fileReason(fileStatus(kFileWriteFailed, "t.sff", ENOSPC), "t.sff: No space left on device", ENOSPC),
        fileReason(fileStatus(kFileWriteFailed, "t.sff", ENOSPC, 0, 0, "/s/copy"),
                   "t.sff: cannot keep the old contents in /s/copy: No space left on device", 0, {ENOSPC}),
        fileReason(neitherPlace(),
                   "t.sff: cannot keep the old contents in /s/copy: No space left on device, nor in /d/.copy: "
                   "Permission denied",
                   0, {ENOSPC, EACCES}),
        fileReason(fileStatus(kFileNameEmpty, ""), "no file name given"),
        fileReason(fileStatus(kFileNoFrames, "t.sff"), "t.sff: file holds no frames"),
        fileReason(fileStatus(kFileSaveInterrupted, "t.sff", 0, 0, 0, "/s/copy"),
                   "t.sff: a save into it was cut short, so it may be torn; its old contents are in /s/copy"),
        fileReason(unreadableCopy(kCopyUnreadable, ELOOP),
                   "t.sff: a save into it was cut short, so it may be torn; its old contents in /s/copy cannot be "
                   "read: Too many levels of symbolic links",
                   0, {ELOOP}),
        fileReason(unreadableCopy(kCopyNotRegular),
                   "t.sff: a save into it was cut short, so it may be torn; its old contents in /s/copy cannot be "
                   "read: not a regular file"),
        fileReason(unreadableCopy(kCopyOtherUser),
                   "t.sff: a save into it was cut short, so it may be torn; its old contents in /s/copy cannot be "
                   "read: it belongs to another user"),
        fileReason(fileStatus(kFileNoMemory, "t.sff", 0, 0, 2000000), "t.sff: not enough memory for 2000000 frames"),
        fileReason(fileStatus(kFileLoadCancelled, "t.sff"), "t.sff: load cancelled"),
        fileReason(fileStatus(kFileNoFramesAtStart, "t.sff"), "t.sff: holds no frames"),
        fileReason(fileStatus(kFileNotScene, "t.zscene"), "t.zscene: not a scene file"),
        fileReason(fileStatus(kFileSceneVersion, "t.zscene"), "t.zscene: written by a later version of Zorvalit"),
        fileReason(sceneStatus(kFileFigureCount, 65), "t.zscene: holds 65 figures, but a scene holds 1 to 64"),
        fileReason(fileStatus(kFileFrameCount, "t.zscene", 0, 0, -3),
                   "t.zscene: announces a frame count below zero (-3)"),
        fileReason(fileStatus(kFileSceneTruncated, "t.zscene"),
                   "t.zscene: file ends before the figures and frames it announces"),
        fileReason(sceneStatus(kFileFigureName, 2),
                   "t.zscene: figure 3 has a name that is empty, holds '/' or is not UTF-8 text"),
        fileReason(sceneStatus(kFileFigureNameTaken, 1), "t.zscene: figure 2 has the name of an earlier figure"),
        fileReason(sceneStatus(kFileSceneNotFinite, 0, 7),
                   "t.zscene: figure 1 holds a value that is not a finite number in frame 7"),
    };
}

// `make` is a plain function pointer, so the lambdas passed in cannot capture anything; each one
// fills the outcome through the fail calls an export would use.
Reason exportReason(void (*make)(Outcome*), const std::string& english, int systemError = 0) {
    Outcome status;
    // The code is read back from what `make` set, which keeps the case and its code in step.
    make(&status);
    return {status.code, [status] { return describe(status); }, english, systemError, {}, 0};
}

// The loop length is in milliseconds: 4294967295 is 49 days (4233600000), leaving 61367295, which
// is 17 h (61200000), 2 min (120000) and 47295 ms, hence "47.295 s". The EGL cases pass their
// error number as an integer and expect it in hexadecimal.
std::vector<Reason> exportReasons() {
    return {
        exportReason([](Outcome* s) { s->fail(kExportNoFrames); },
                     "the animation holds no frame"),
        exportReason([](Outcome* s) { s->failWith(kExportRateOutOfRange, 121); },
                     "the frame rate must be 1 to 120 frames per second, not 121"),
        exportReason([](Outcome* s) { s->fail(kExportNegativeDuration); },
                     "the duration must be a positive number of seconds"),
        exportReason([](Outcome* s) { s->fail(kExportEmptyLoop); },
                     "every interval of the animation is 0: it lasts no time"),
        exportReason([](Outcome* s) { s->failAt(kExportLoopTooLong, 4294967295.0); },
                     "one loop of the animation lasts 49 days 17 h 2 min 47.295 s, longer than the 20 minutes an "
                     "export may take"),
        exportReason([](Outcome* s) { s->failWith(kExportTooManySamples, 2147483647); },
                     "the export would take more than 2147483647 samples"),
        exportReason([](Outcome* s) { s->failWith(kExportGifRateTooHigh, 60); },
                     "a GIF takes at most 50 frames per second (viewers stretch shorter delays), not 60"),
        exportReason([](Outcome* s) { s->fail(kExportGifTooLarge); },
                     "a GIF is at most 65535 pixels wide and high"),
        exportReason([](Outcome* s) { s->fail(kExportGifPlaysOutOfRange); },
                     "a GIF can be played 1 to 65536 times, or forever"),
        exportReason([](Outcome* s) {
            // The first two numbers are the size asked for and the last two the largest allowed;
            // the lower bound of 1x1 is part of the sentence.
            s->failWith(kExportPictureSizeOutOfRange, 100000, 150, 16384, 16384);
        }, "the picture size 100000x150 is not within 1x1 to 16384x16384"),
        exportReason([](Outcome* s) { s->fail(kExportNoSurfacelessEgl); },
                     "no offscreen OpenGL drawing: EGL has no surfaceless platform"),
        exportReason([](Outcome* s) { s->failOn(kExportEglDisplayFailed, "", 0x3001); },
                     "no offscreen OpenGL drawing: opening the surfaceless display failed (EGL error 0x3001)"),
        exportReason([](Outcome* s) { s->failOn(kExportEglConfigFailed, "", 0x3005); },
                     "no offscreen OpenGL drawing: choosing a pbuffer configuration failed (EGL error 0x3005)"),
        exportReason([](Outcome* s) { s->failOn(kExportEglSurfaceFailed, "", 0x3003); },
                     "no offscreen OpenGL drawing: making the pbuffer failed (EGL error 0x3003)"),
        exportReason([](Outcome* s) { s->failOn(kExportEglContextFailed, "", 0x3009); },
                     "no offscreen OpenGL drawing: making the OpenGL context failed (EGL error 0x3009)"),
        exportReason([](Outcome* s) { s->fail(kExportFramebufferIncomplete); },
                     "no offscreen OpenGL drawing: the framebuffer object is incomplete"),
        exportReason([](Outcome* s) { s->failOn(kExportNotRegularFile, "w.gif"); },
                     "w.gif: not a regular file"),
        exportReason([](Outcome* s) { s->failOn(kExportSystemError, "w.gif", EFBIG); },
                     "w.gif: File too large", EFBIG),
        exportReason([](Outcome* s) { s->failOn(kExportOutputNotOpen, "w.gif"); },
                     "w.gif: not open"),
        exportReason([](Outcome* s) {
            // The words after the last colon are the detail passed in, shown as given. The number
            // 2 does not appear in the expected sentence.
            s->failOn(kExportGifNotEncoded, "w.gif", 2, "Failed to write to given file");
        }, "w.gif: the GIF could not be encoded: Failed to write to given file"),
        exportReason([](Outcome* s) { s->failOn(kExportPngNotEncoded, "w-0000.png"); },
                     "w-0000.png: the PNG could not be encoded"),
        exportReason([](Outcome* s) {
            // The list of endings travels in the detail, so the sentence itself need not change
            // when a format is added.
            s->failOn(kExportUnknownFormat, "w.jpg", 0, ".gif, .png");
        }, "w.jpg: unknown export format (the name must end in .gif, .png)"),
        exportReason([](Outcome* s) { s->failAt(kExportJointAtInfinity, 1250.0, NECK); },
                     "at 1.250 s the end of NECK lies at infinity: no motion file can hold it"),
        exportReason([](Outcome* s) { s->fail(kExportCancelled); }, "the export was cancelled"),
        exportReason([](Outcome* s) { s->failWith(kExportNoMemoryForPicture, 4000, 3000); },
                     "not enough memory for a 4000x3000 picture"),
        exportReason([](Outcome* s) { s->failOn(kExportOutputIsInput, "walk.sff"); },
                     "walk.sff: is the animation file being exported"),
        exportReason([](Outcome* s) { s->failWith(kExportVideoOddSize, 801, 600); },
                     "a video needs an even width and height, not 801x600"),
        exportReason([](Outcome* s) { s->failOn(kExportVideoNoEncoder, "w.mp4", 0, "libx264"); },
                     "w.mp4: FFmpeg has no libx264 encoder"),
        exportReason([](Outcome* s) { s->failOn(kExportVideoNotEncoded, "w.webm", 0, "Invalid argument"); },
                     "w.webm: the video could not be encoded: Invalid argument"),
        exportReason(
            [](Outcome* s) {
                // This sentence needs a text and a number together without a file name, so the
                // fields are filled directly after fail: the detail is the name in quotes and the
                // number is the upper end of the range.
                s->fail(kExportNoSuchFigure);
                s->detail = "Runner";
                s->numbers[0] = 2;
            },
            "no figure is named \"Runner\" (--figure takes a name or a number from 1 to 2)"),
        exportReason([](Outcome* s) { s->failWith(kExportFigureOutOfRange, 3, 2); },
                     "there is no figure 3: the scene has figures 1 to 2"),
        exportReason([](Outcome* s) { s->failOn(kExportTransparentNotPicture, "walk.glb"); },
                     "walk.glb: only a PNG or GIF export can have a transparent background"),
    };
}

// Makes a recovery case. An `error` counts as the system's words just for kRecoverySystemError,
// whose sentence after the path is strerror's text; every other code is judged as a sentence of
// the program's own.
Reason recoveryReason(int code, const char* path, int error, const std::string& english) {
    Outcome status;
    status.failOn(code, path, error);
    // The path is copied into the captured outcome, so the `const char*` need not outlive this
    // call.
    return {code, [status] { return describe(status); }, english,
            code == kRecoverySystemError ? error : 0, {}, 0};
}

// The paths are made up and nothing is opened: the sentences depend on the outcome's fields alone.
// The first case has no path, and its sentence starts without one.
std::vector<Reason> recoveryReasons() {
    return {
        recoveryReason(kRecoveryNoHome, "", 0, "no directory for recovery files (HOME is not set)"),
        recoveryReason(kRecoverySystemError, "/s/1-2.lock", EACCES, "/s/1-2.lock: Permission denied"),
        recoveryReason(kRecoveryLockFileGone, "/s/1-2.lock", 0, "/s/1-2.lock: removed while it was being locked"),
        recoveryReason(kRecoveryIsLink, "/s/1-2.sff", 0, "/s/1-2.sff: is a symbolic link"),
        recoveryReason(kRecoveryNotRegular, "/s/1-2.sff", 0, "/s/1-2.sff: not a regular file"),
        recoveryReason(kRecoveryOtherUser, "/s/1-2.sff", 0, "/s/1-2.sff: belongs to another user"),
        recoveryReason(kRecoveryNameTooLong, "/s/1-2.name", 0, "/s/1-2.name: longer than a file name may be"),
        recoveryReason(kRecoveryNameNotAbsolute, "/s/1-2.name", 0, "/s/1-2.name: holds no absolute file name"),
    };
}

// Each code from `first` up to `end` is shown by a case.
void expectEveryCode(const std::vector<Reason>& reasons, int first, int end) {
    // A set, because several cases may show the same code; count then gives 1 for shown and 0 for
    // missing, however many cases there are.
    std::set<int> shown;
    for (const Reason& reason : reasons) shown.insert(reason.code);
    // `end` itself is left out: callers pass the marker that follows the last code. The loop
    // relies on the codes of one group being consecutive, and it names each missing code instead
    // of stopping at the first.
    for (int code = first; code < end; ++code) EXPECT_EQ(shown.count(code), 1u) << "no case shows code " << code;
}

// `text` without the system's words for `errors` in the locale set now.
std::string withoutSystemWords(std::string text, const std::vector<int>& errors) {
    // Takes out one occurrence for each error listed. With ENOSPC and EACCES, the sentence about
    // two places loses both "No space left on device" and "Permission denied" and keeps the
    // program's words around them.
    for (int error : errors) {
        // Copied at once, since strerror may reuse its buffer on the next call. It answers in the
        // current locale, so this must run while the language that `text` was made in is still
        // set.
        const std::string words = std::strerror(error);
        const std::size_t at = text.find(words);
        // Words that do not occur leave the text as it is, which happens if a translation words
        // the error differently.
        if (at != std::string::npos) text.erase(at, words.size());
    }
    return text;
}

// Makes every sentence under C first and keeps what the German will be compared with, then
// switches the language once and makes them all again. It leaves the process in the C locale when
// it runs to its end.
void expectEnglishThenGerman(const std::vector<Reason>& reasons) {
    speakC();
    // Three lists in step with `reasons`, one entry per case, so index i means the same case in
    // the German pass.
    std::vector<std::string> english, ownPart, ownWords;
    for (const Reason& reason : reasons) {
        english.push_back(reason.describe());
        EXPECT_EQ(english.back(), reason.english);
        // Has to be worked out here, while strerror still speaks English; after the switch it
        // would look for German words in an English sentence.
        ownWords.push_back(withoutSystemWords(english.back(), reason.systemWords));
        // What is left of it without the system's words.
        const std::size_t words = reason.systemError != 0 ? std::strlen(std::strerror(reason.systemError)) : 0;
        // Cuts the system's words off the end: "t.sff: No such file or directory" less its last 25
        // characters leaves "t.sff: ". The min keeps the unsigned subtraction from wrapping round
        // if the sentence is shorter than those words. Without a system error nothing is cut.
        ownPart.push_back(english.back().substr(0, english.back().size() - std::min(words, english.back().size())));
    }
    // A failed ASSERT leaves this function but not the test that called it, which is why the tests
    // call it last.
    ASSERT_TRUE(speakGerman()) << "no de_DE.UTF-8 locale: run scripts/install-deps";
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        const std::string german = reasons[i].describe();
        if (reasons[i].systemError != 0) {
            // Both sides are made in the German locale, so this holds whether or not the C library
            // has German words for the error. It proves that the file name and colon stay in place
            // around them.
            EXPECT_EQ(german, ownPart[i] + std::strerror(reasons[i].systemError));
        } else {
            // Asks for a difference and not for a particular German text: a sentence missing from
            // the catalogue comes back as the English one. The system's words are taken out first,
            // or their translation alone would make an untranslated sentence look different.
            EXPECT_NE(withoutSystemWords(german, reasons[i].systemWords), ownWords[i]) << "untranslated: " << english[i];
        }
    }
    // The locale and LANGUAGE belong to the process, so the tests that run after this one would
    // otherwise start in German.
    speakC();
}

// Besides the codes, this test counts the faults of an unreadable copy, because
// kFileSaveInterrupted has a separate sentence for each of them and showing the code once would
// not reveal a missing one.
TEST(ReasonTranslation, EveryFileReasonIsTranslated) {
    const std::vector<Reason> reasons = fileReasons();
    expectEveryCode(reasons, kFileCannotOpen, kFileCodeEnd);
    std::set<int> faults;
    for (const Reason& reason : reasons) {
        // The variant is 0 for other codes, so without this condition any of them would pass for a
        // case of fault 0.
        if (reason.code == kFileSaveInterrupted) faults.insert(reason.variant);
    }
    // Faults are numbered from 0 up to but not including kCopyFaultCount; a newly added fault
    // fails here until fileReasons has a case for it.
    for (int fault = 0; fault < kCopyFaultCount; ++fault) {
        EXPECT_EQ(faults.count(fault), 1u) << "no case shows a copy with fault " << fault;
    }
    expectEnglishThenGerman(reasons);
}


// These sentences mostly need nothing but their code. The one for kSceneNeedsSceneFile starts with
// a file name, so it is written out as a full Reason instead of going through the helper.
std::vector<Reason> sceneReasons() {
    auto reason = [](int code, const std::string& english) {
        // Captures the code by value and builds the outcome when called, since the helper's
        // parameter is gone by then.
        return Reason{code, [code] { return describe(Outcome::of(code)); }, english, 0, {}, 0};
    };
    return {
        reason(kSceneFull, "a scene holds at most 64 figures"),
        reason(kSceneLastFigure, "the last figure of a scene cannot be removed"),
        reason(kSceneNameEmpty, "a figure needs a name"),
        reason(kSceneNameSlash, "a figure's name cannot hold '/'"),
        reason(kSceneNameTooLong, "a figure's name can be at most 255 bytes long"),
        reason(kSceneNameNotText, "a figure's name must be UTF-8 text"),
        reason(kSceneNameTaken, "another figure has that name"),
        Reason{kSceneNeedsSceneFile, [] { return describe(Outcome::of(kSceneNeedsSceneFile, "t.sff")); },
               "t.sff: an animation file cannot hold this scene's figures and placements; save it as a scene "
               "(.zscene)",
               0, {}, 0},
        reason(kSceneEveryFrame, "a scene keeps at least one frame: select fewer frames to delete"),
    };
}

// Two kinds of case: a name or home refused in the program's own words, and a system call refused
// on a path, where the error is quoted at the end.
std::vector<Reason> poseReasons() {
    auto reason = [](int code, const std::string& english) {
        return Reason{code, [code] { return describe(Outcome::of(code)); }, english, 0, {}, 0};
    };
    // EACCES goes into systemWords and not systemError, because the sentence has words of its own
    // before the system's: "cannot be removed: " must be translated even if "Permission denied"
    // is.
    auto refused = [](int code, const std::string& path, const std::string& english) {
        Outcome status;
        status.failOn(code, path, EACCES);
        return Reason{code, [status] { return describe(status); }, english, 0, {EACCES}, 0};
    };
    return {
        reason(kPoseNameEmpty, "a pose needs a name"),
        reason(kPoseNameSlash, "a pose's name cannot hold '/'"),
        reason(kPoseNameDot, "a pose's name cannot start with '.'"),
        reason(kPoseNameTooLong, "a pose's name can be at most 251 bytes long"),
        reason(kPoseNameNotText, "a pose's name must be UTF-8 text without control characters"),
        reason(kPoseNoHome, "there is no folder for your poses: neither XDG_DATA_HOME nor HOME names one"),
        refused(kPoseFolderFailed, "/h/.local", "the folder /h/.local for your poses cannot be made: Permission denied"),
        refused(kPoseDeleteFailed, "/h/p/Wave.sff", "/h/p/Wave.sff cannot be removed: Permission denied"),
    };
}

TEST(ReasonTranslation, EveryPoseReasonIsTranslated) {
    const std::vector<Reason> reasons = poseReasons();
    // The bounds must stay the first pose code and the marker after the last one; a code added
    // between them then needs a case in poseReasons.
    expectEveryCode(reasons, kPoseNameEmpty, kPoseCodeEnd);
    expectEnglishThenGerman(reasons);
}

TEST(ReasonTranslation, EverySceneReasonIsTranslated) {
    const std::vector<Reason> reasons = sceneReasons();
    // Same contract as for the other groups, with kSceneFull as the first code.
    expectEveryCode(reasons, kSceneFull, kSceneCodeEnd);
    expectEnglishThenGerman(reasons);
}

TEST(ReasonTranslation, EveryExportReasonIsTranslated) {
    const std::vector<Reason> reasons = exportReasons();
    // A new export code placed before kExportCodeEnd fails here until exportReasons shows it.
    expectEveryCode(reasons, kExportNoFrames, kExportCodeEnd);
    expectEnglishThenGerman(reasons);
}

TEST(ReasonTranslation, EveryRecoveryReasonIsTranslated) {
    const std::vector<Reason> reasons = recoveryReasons();
    // Recovery codes form a range of their own, checked apart from the file codes.
    expectEveryCode(reasons, kRecoveryNoHome, kRecoveryCodeEnd);
    expectEnglishThenGerman(reasons);
}

// German counts take their plural forms, and numbers their decimal comma.
TEST(ReasonTranslation, GermanPluralsAndDecimals) {
    // The other tests ask just that the German differs from the English; this one pins exact
    // sentences, so a wrong plural form or a decimal point shows.
    ASSERT_TRUE(speakGerman()) << "no de_DE.UTF-8 locale: run scripts/install-deps";
    // The noun follows the total and not the frames read: "von 3 Bildern" here, and "0 von 1 Bild"
    // below although 0 alone would take the plural.
    EXPECT_EQ(describe(fileStatus(kFileTruncated, "t.sff", 0, 1, 3)),
              "t.sff: die Datei endet nach 1 von 3 Bildern");
    EXPECT_EQ(describe(fileStatus(kFileTruncated, "t.sff", 0, 0, 1)),
              "t.sff: die Datei endet nach 0 von 1 Bild");
    // The same length as in the export cases, now with "Tage" and a comma before the milliseconds.
    EXPECT_EQ(describeLength(4294967295.0), "49 Tage 17 h 2 min 47,295 s");
    // One day and 1500 ms: the day is singular, the hours and minutes are shown although they are
    // 0, and the seconds read "1,5" without trailing zeros.
    EXPECT_EQ(describeLength(86400000.0 + 1500.0), "1 Tag 0 h 0 min 1,5 s");
    Outcome status;
    // 1250 ms is expected as "1,250", with three decimals, unlike the length above; the joint's
    // name NECK stays untranslated.
    status.failAt(kExportJointAtInfinity, 1250.0, NECK);
    EXPECT_EQ(describe(status),
              "bei 1,250 s liegt das Ende von NECK im Unendlichen: keine Bewegungsdatei kann es fassen");
    // Puts the process back to C for whichever test runs next.
    speakC();
}

}  // namespace
