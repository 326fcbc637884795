// SPDX-License-Identifier: GPL-3.0-or-later
// "zorvalit --export" on the real binary, with no display.

#include "anim/frame_sequence.h"
#include "e2e/editor_process.h"
#include "export/gif_reading.h"
#include "support/frame_builders.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the sanitizer through __has_feature, GCC through __SANITIZE_ADDRESS__. Where both
// hold, the two definitions are identical, which the preprocessor accepts.
#define ZORVALIT_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZORVALIT_TEST_UNDER_ASAN 1
#endif

using e2e::EditorProcess;

// The path of the animation most tests here export. One loop of it lasts 4.9 s, and the picture
// counts expected below follow from that: another length in this file changes them. With
// ZORVALIT_SOURCE_DIR unset the path becomes /data/generic.sff.
std::string defaultAnimation() {
    const char* source = std::getenv("ZORVALIT_SOURCE_DIR");
    return std::string(source != nullptr ? source : "") + "/data/generic.sff";
}

// Runs the editor with `arguments` in its own working directory, DISPLAY
// unset, and waits for it to end.
::testing::AssertionResult runWithoutDisplay(EditorProcess& editor, const std::vector<std::string>& arguments) {
    // The arguments replace those of an earlier run, so one EditorProcess can be run again once
    // its process has ended.
    editor.arguments = arguments;
    const char* display = std::getenv("DISPLAY");
    // Copied, because the text getenv points to need not outlive the unsetenv below; afterwards
    // `display` itself is compared with null and not read.
    const std::string saved = display != nullptr ? display : "";
    // The child gets its environment from the fork inside start(), so the variable has to be gone
    // from the test's own process at that moment. It is put back right after, before either
    // failure returns, for later tests in this process that need the display.
    unsetenv("DISPLAY");
    const bool started = editor.start();
    if (display != nullptr) setenv("DISPLAY", saved.c_str(), 1);
    if (!started) return ::testing::AssertionFailure() << "the editor did not start";
    // An export that hangs is given up after 60 s; the destructor of EditorProcess then kills it.
    if (!editor.waitForExit(60000)) return ::testing::AssertionFailure() << "the export did not end";
    return ::testing::AssertionSuccess();
}

// Gives -1 for a process ended by a signal, so that a crash cannot pass for one of the expected
// exit codes 0, 1 or 2.
int exitCode(const EditorProcess& editor) { return WIFEXITED(editor.status) ? WEXITSTATUS(editor.status) : -1; }

// The names directly in `directory`, hidden ones included, so a temporary file left behind makes a
// comparison fail. The set sorts them, as a directory is listed in no fixed order. A missing
// directory throws.
std::set<std::string> filesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(ExportCommand, WritesAGifWithoutADisplayAndSaysNothing) {
    EditorProcess editor;
    // Values are given both as a separate argument and after "=", so both spellings are covered.
    // The pitch is negative and stands after "=".
    ASSERT_TRUE(runWithoutDisplay(editor, {"--export", "walk.gif", "--fps", "25", "--size", "320x240", "--yaw", "45",
                                           "--pitch=-10", "--environment", "--loops=3", defaultAnimation()}));
    EXPECT_EQ(exitCode(editor), 0) << editor.standardError();
    EXPECT_EQ(editor.standardError(), "");
    EXPECT_EQ(editor.standardOutput(), "");
    // No log, no half-written file: the GIF alone.
    EXPECT_EQ(filesIn(editor.workDir), (std::set<std::string>{"walk.gif"}));
    const GifLayout gif = walkGif(e2e::readFile(editor.workFile("walk.gif")));
    ASSERT_EQ(gif.error, "");
    // 4.9 s at 25 per second.
    EXPECT_EQ(gif.images.size(), 123u);
    // Three plays are the first one and two repeats; the count read back from the file is that of
    // the repeats.
    EXPECT_EQ(gif.loopCount, 2);
    ASSERT_FALSE(gif.images.empty());
    EXPECT_EQ(gif.images[0].width, 320);
    EXPECT_EQ(gif.images[0].height, 240);
}

TEST(ExportCommand, WritesAPngSequence) {
    EditorProcess editor;
    ASSERT_TRUE(runWithoutDisplay(editor, {"--export=steps.png", "--fps=1", defaultAnimation()}));
    EXPECT_EQ(exitCode(editor), 0) << editor.standardError();
    // 4.9 s at one picture per second makes five, the last part of a second counting as a whole
    // picture. The numbers start at 0000 and go before the extension.
    EXPECT_EQ(filesIn(editor.workDir), (std::set<std::string>{"steps-0000.png", "steps-0001.png", "steps-0002.png",
                                                               "steps-0003.png", "steps-0004.png"}));
}

// The picture's corner is background; the figure stands in the middle.
TEST(ExportCommand, TransparentPngPicturesHaveAnAlphaChannel) {
    EditorProcess editor;
    ASSERT_TRUE(runWithoutDisplay(editor, {"--export=clear.png", "--fps=1", "--size=160x120", "--transparent",
                                           defaultAnimation()}));
    ASSERT_EQ(exitCode(editor), 0) << editor.standardError();
    png_image image{};
    // libpng's simplified reading wants the structure zeroed and the version set before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, editor.workFile("clear-0000.png").c_str()));
    // Here `format` still describes the file. The check must come before the next line, which
    // overwrites the field with the layout wanted for the pixels.
    EXPECT_NE(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
    image.format = PNG_FORMAT_RGBA;
    // The size is computed from the width, the height and the format just set: 160 x 120 pixels of
    // 4 bytes are 76800 bytes.
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without gaps, which the index arithmetic below relies on. No
    // background colour is needed, since RGBA keeps the alpha channel.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    ASSERT_EQ(image.width, 160u);
    ASSERT_EQ(image.height, 120u);
    EXPECT_EQ(rgba[3], 0) << "the corner";
    std::size_t opaque = 0;
    // Alpha is the fourth byte of a pixel, so the loop visits 3, 7, 11 and so on. Only fully
    // opaque pixels count; half-transparent edges do not.
    for (std::size_t i = 3; i < rgba.size(); i += 4) opaque += rgba[i] == 255;
    EXPECT_GT(opaque, 100u) << "the figure's pixels";
}

// Read by giflib: every frame whole, cleared after, its corner the
// transparent index and the figure's pixels some other.
TEST(ExportCommand, TransparentGifFramesHaveATransparentIndex) {
    EditorProcess editor;
    ASSERT_TRUE(runWithoutDisplay(editor, {"--export=clear.gif", "--fps=2", "--size=160x120", "--transparent",
                                           defaultAnimation()}));
    ASSERT_EQ(exitCode(editor), 0) << editor.standardError();
    int error = 0;
    GifFileType* gif = DGifOpenFileName(editor.workFile("clear.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    // Reads the whole file into SavedImages, the extension blocks with it; the loop below works on
    // these.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    // 4.9 s at 2 per second.
    EXPECT_EQ(gif->ImageCount, 10);
    for (int f = 0; f < gif->ImageCount; ++f) {
        const SavedImage& frame = gif->SavedImages[f];
        GraphicsControlBlock control{};
        // Fails for a frame without a graphics control block, which is where the transparent index
        // and the disposal are kept.
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, f, &control), GIF_OK) << f;
        ASSERT_NE(control.TransparentColor, NO_TRANSPARENT_COLOR) << f;
        // Without clearing, the pixels of one frame would stay visible through the transparent
        // parts of the next.
        EXPECT_EQ(control.DisposalMode, DISPOSE_BACKGROUND) << f;
        // Both sizes are asserted, not merely expected, because the loop below reads 160 * 120
        // entries of RasterBits.
        ASSERT_EQ(frame.ImageDesc.Width, 160) << f;
        ASSERT_EQ(frame.ImageDesc.Height, 120) << f;
        EXPECT_EQ(frame.RasterBits[0], control.TransparentColor) << f;
        int shown = 0;
        for (int i = 0; i < 160 * 120; ++i) shown += frame.RasterBits[i] != control.TransparentColor;
        EXPECT_GT(shown, 100) << f;
    }
    DGifCloseFile(gif, &error);
}

// A loop of days (a negative interval counts as 49 days, as playback takes
// it): refused with its length, or cut short with --duration.
TEST(ExportCommand, ALongLoopNeedsADuration) {
    EditorProcess editor;
    // Put beside the working directory, not in it, so that the directory can be expected to be
    // empty after the refusal.
    const std::string endless = editor.scratch.file("endless.sff");
    // The interval -1 counts as 4294967295 ms, which is 49 days 17 h 2 min 47.295 s. With the 500
    // ms of the second frame that gives the 47.795 s in the message.
    saveAnimation(standingSequence({-1, 500}), endless);
    ASSERT_TRUE(runWithoutDisplay(editor, {"--export", "long.gif", endless}));
    EXPECT_EQ(exitCode(editor), 1);
    EXPECT_EQ(editor.standardError(),
              "zorvalit: one loop of the animation lasts 49 days 17 h 2 min 47.795 s, longer than the 20 minutes an "
              "export may take (limit it with --duration SECONDS)\n");
    EXPECT_TRUE(filesIn(editor.workDir).empty());

    EditorProcess limited;
    ASSERT_TRUE(runWithoutDisplay(limited, {"--export", "long.gif", "--fps", "4", "--duration", "1.5", endless}));
    EXPECT_EQ(exitCode(limited), 0) << limited.standardError();
    // 1.5 s at 4 per second are 6 pictures: the duration cuts the loop short, and its real length
    // no longer matters.
    EXPECT_EQ(walkGif(e2e::readFile(limited.workFile("long.gif"))).images.size(), 6u);
}

// A file whose in-place save was cut short may be torn: the export refuses
// it as the editor does, wherever that save kept the old contents.
TEST(ExportCommand, AFileWithAKeptCopyIsRefusedAsTheEditorRefusesIt) {
    for (const bool inRecoveryFolder : {true, false}) {
        SCOPED_TRACE(inRecoveryFolder ? "the copy in the recovery folder" : "the copy beside the file");
        EditorProcess editor;
        const std::string input = editor.scratch.file("walk.sff");
        // The input is whole and has the same frames as the copy made below, so the refusal rests
        // on the copy being there, not on damage in the file.
        saveAnimation(standingSequence({500, 500}), input);
        struct stat info {};
        // The copy's name is made of the file's device and inode numbers, so the file must exist
        // before this and must not be replaced by a new one afterwards.
        ASSERT_EQ(::stat(input.c_str(), &info), 0);
        const std::string name =
            "in-place-" + std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino) + ".sff";
        const std::string folder = editor.stateHome + "/zorvalit";
        // In the recovery folder the copy has the plain name; beside the file it is hidden behind
        // ".zorvalit-". The second path is made canonical because the message gives the resolved
        // folder, which differs when the temporary directory is reached through a link.
        const std::string copy = inRecoveryFolder
                                     ? folder + "/" + name
                                     : std::filesystem::canonical(editor.scratch.path).string() + "/.zorvalit-" + name;
        // This is the folder the editor finds through the XDG_STATE_HOME that start() sets. It is
        // made in both cases, so in the second it exists and is empty.
        std::filesystem::create_directories(folder);
        saveAnimation(standingSequence({500, 500}), copy);

        ASSERT_TRUE(runWithoutDisplay(editor, {"--export", "walk.gif", input}));
        EXPECT_EQ(exitCode(editor), 1);
        EXPECT_EQ(editor.standardError(),
                  "zorvalit: " + input + ": a save into it was cut short, so it may be torn; its old contents are in " +
                      copy + "\n");
        EXPECT_TRUE(filesIn(editor.workDir).empty());
        // The copy may be the one good version of the animation, so a refused export has to leave
        // it where it is.
        EXPECT_TRUE(std::filesystem::exists(copy));
    }
}

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;   // "ANIMATION": the default animation
    // 2 goes with an option whose value or form is not accepted, 1 with a request that is
    // understood and then refused. So "--fps fast" gives 2 and "--fps 0" gives 1, while "--loops
    // 0" is turned down with the option and gives 2.
    int exitCode;
    std::string line;                     // the whole standard error; "DIR": the working directory
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages,
// not the bytes of the struct. It must stay in the namespace of FailureCase.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ExportCommandFailures : public ::testing::TestWithParam<FailureCase> {};

// One line that says why, a failing exit and nothing written.
TEST_P(ExportCommandFailures, SayWhyInOneLineAndWriteNothing) {
    const FailureCase& c = GetParam();
    EditorProcess editor;
    std::vector<std::string> arguments;
    // The placeholder is resolved when the test runs, since the path depends on the environment
    // and the table is built before that.
    for (const std::string& argument : c.arguments) arguments.push_back(argument == "ANIMATION" ? defaultAnimation() : argument);
    ASSERT_TRUE(runWithoutDisplay(editor, arguments));
    EXPECT_EQ(exitCode(editor), c.exitCode);
    std::string line = c.line;
    if (line.find("DIR") != std::string::npos) line.replace(line.find("DIR"), 3, editor.workDir);
    EXPECT_EQ(editor.standardError(), line);
    EXPECT_EQ(editor.standardOutput(), "");
    EXPECT_TRUE(filesIn(editor.workDir).empty());
}

// The lambda at the end makes each case's name a part of the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, ExportCommandFailures,
    ::testing::Values(
        FailureCase{"MissingInput", {"--export", "a.gif", "missing.sff"}, 1,
                    "zorvalit: missing.sff: No such file or directory\n"},
        FailureCase{"InputIsADirectory", {"--export", "a.gif", "."}, 1, "zorvalit: .: Is a directory\n"},
        FailureCase{"UnknownFormat", {"--export", "a.avi", "ANIMATION"}, 1,
                    "zorvalit: a.avi: unknown export format (the name must end in .gif, .png, .bvh, .glb, .gltf, "
                    ".mp4, .webm, .html)\n"},
        FailureCase{"VideoOfOddWidth", {"--export", "a.mp4", "--size", "801x600", "ANIMATION"}, 1,
                    "zorvalit: a video needs an even width and height, not 801x600\n"},
        FailureCase{"GifTooFast", {"--export", "a.gif", "--fps", "60", "ANIMATION"}, 1,
                    "zorvalit: a GIF takes at most 50 frames per second (viewers stretch shorter delays), not 60\n"},
        FailureCase{"RateOutOfRange", {"--export", "a.png", "--fps", "0", "ANIMATION"}, 1,
                    "zorvalit: the frame rate must be 1 to 120 frames per second, not 0\n"},
        FailureCase{"RateNotANumber", {"--export", "a.png", "--fps", "fast", "ANIMATION"}, 2,
                    "zorvalit: invalid value 'fast' for --fps: a whole number of frames per second\n"},
        FailureCase{"SizeWithoutHeight", {"--export", "a.png", "--size", "640", "ANIMATION"}, 2,
                    "zorvalit: invalid value '640' for --size: a width and height in pixels such as 800x600\n"},
        FailureCase{"NoLoops", {"--export", "a.gif", "--loops", "0", "ANIMATION"}, 2,
                    "zorvalit: invalid value '0' for --loops: a number of plays from 1 to 65536\n"},
        FailureCase{"NegativeDuration", {"--export", "a.gif", "--duration", "-2", "ANIMATION"}, 2,
                    "zorvalit: invalid value '-2' for --duration: a number of seconds above 0\n"},
        FailureCase{"EndlessYaw", {"--export", "a.gif", "--yaw", "inf", "ANIMATION"}, 2,
                    "zorvalit: invalid value 'inf' for --yaw: an angle in degrees from -1000000 to 1000000\n"},
        FailureCase{"HugePitch", {"--export", "a.gif", "--pitch=-1e300", "ANIMATION"}, 2,
                    "zorvalit: invalid value '-1e300' for --pitch: an angle in degrees from -1000000 to 1000000\n"},
        FailureCase{"NoSuchDirectory", {"--export", "gone/a.gif", "ANIMATION"}, 1,
                    "zorvalit: gone/a.gif: No such file or directory\n"},
        // An animation file is a scene of one figure, "Figure 1".
        FailureCase{"NoFigureOfThatName", {"--export", "a.bvh", "--figure", "Runner", "ANIMATION"}, 1,
                    "zorvalit: no figure is named \"Runner\" (--figure takes a name or a number from 1 to 1)\n"},
        FailureCase{"NoFigureOfThatNumber", {"--export", "a.bvh", "--figure=2", "ANIMATION"}, 1,
                    "zorvalit: there is no figure 2: the scene has figures 1 to 1\n"},
        FailureCase{"FigureZero", {"--export", "a.gif", "--figure", "0", "ANIMATION"}, 1,
                    "zorvalit: there is no figure 0: the scene has figures 1 to 1\n"},
        FailureCase{"FigureOfNoName", {"--export", "a.gif", "--figure=", "ANIMATION"}, 2,
                    "zorvalit: invalid value '' for --figure: a figure's name, or its number from 1\n"},
        FailureCase{"TransparentBvh", {"--export", "a.bvh", "--transparent", "ANIMATION"}, 1,
                    "zorvalit: a.bvh: only a PNG or GIF export can have a transparent background\n"},
        FailureCase{"TransparentVideo", {"--export", "a.webm", "--transparent", "ANIMATION"}, 1,
                    "zorvalit: a.webm: only a PNG or GIF export can have a transparent background\n"},
        FailureCase{"TransparentWithAValue", {"--export", "a.png", "--transparent=yes", "ANIMATION"}, 2,
                    "zorvalit: option '--transparent' doesn't allow an argument\n"
                    "Try 'zorvalit --help' for more information.\n"},
        FailureCase{"MissingScene", {"--export", "a.gif", "missing.zscene"}, 1,
                    "zorvalit: missing.zscene: No such file or directory\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Under LANGUAGE=de the reasons come from the catalogue, the system's own
// words from the C library's.
TEST(ExportCommand, SaysWhyInTheUsersLanguage) {
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    // This setting serves to fetch the expected words in the test's own process. The editors
    // started below get their language through `environment`.
    setenv("LANGUAGE", "de", 1);
    const char* before = std::setlocale(LC_MESSAGES, "C.UTF-8");
    // Asked of the C library rather than written out: on a machine without its German catalogue
    // both the editor and this string have the English words. The string is copied before the
    // locale is set again.
    const std::string noSuchFile = std::strerror(ENOENT);
    std::setlocale(LC_MESSAGES, before != nullptr ? before : "C");
    unsetenv("LANGUAGE");
    const Case cases[] = {
        {{"--export", "a.gif", "missing.sff"}, "zorvalit: missing.sff: " + noSuchFile + "\n"},
        {{"--export", "a.avi", defaultAnimation()},
         "zorvalit: a.avi: unbekanntes Exportformat (der Name muss auf .gif, .png, .bvh, .glb, .gltf, .mp4, .webm, "
         ".html enden)\n"},
        {{"--export", "a.webm", "--size", "800x601", defaultAnimation()},
         "zorvalit: ein Video braucht eine gerade Breite und Höhe, nicht 800x601\n"},
        {{"--export", "a.gif", "--fps", "60", defaultAnimation()},
         "zorvalit: ein GIF nimmt höchstens 50 Bilder pro Sekunde (Betrachter dehnen kürzere Pausen), nicht 60\n"},
    };
    for (const Case& c : cases) {
        EditorProcess editor;
        // LC_ALL outranks LANG and the single LC_ variables, so the machine's own locale settings
        // have no say. start() sets both variables in the child alone.
        editor.environment = {{"LANGUAGE", "de"}, {"LC_ALL", "C.UTF-8"}};
        ASSERT_TRUE(runWithoutDisplay(editor, c.arguments));
        EXPECT_EQ(exitCode(editor), 1);
        EXPECT_EQ(editor.standardError(), c.line);
    }
}

// Starts an export into the working directory that runs for seconds.
bool startLongExport(EditorProcess& editor, const std::string& output) {
    // 4.9 s at 50 per second are 245 pictures of 1600x1200, which leaves time to signal the export
    // in the middle. 50 is also the highest rate a GIF accepts, so one set of arguments serves the
    // three formats.
    editor.arguments = {"--export", output, "--fps", "50", "--size", "1600x1200", defaultAnimation()};
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    // Unlike runWithoutDisplay this returns as soon as the process is started, so the caller can
    // act while it is running.
    const bool started = editor.start();
    if (display != nullptr) setenv("DISPLAY", saved.c_str(), 1);
    return started;
}

// Whether the export has temporary files in `folder`: the new file it holds
// open there (unnamed, or under a short name) or its hidden folder of
// pictures with one in it at least.
bool writingInto(const EditorProcess& editor, const std::string& folder) {
    // After the process has ended, `pid` is -1 and no such directory exists. With an error code
    // the iterator is then empty instead of throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(editor.pid) + "/fd", error)) {
        // A descriptor can be closed between being listed and being read; it is then skipped.
        std::error_code unreadable;
        const std::string target = std::filesystem::read_symlink(entry.path(), unreadable).string();
        // The links show the path as the kernel has it, so `folder` must be spelled without
        // symbolic links. A file without a name still shows its folder in front, which is why a
        // prefix is enough. The slash keeps out the folder itself and neighbours whose names begin
        // alike; the editor's stdout and stderr lie one level higher and do not match.
        if (!unreadable && target.rfind(folder + "/", 0) == 0) return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // An empty hidden folder does not count yet: the signal is meant to come when there are
        // pictures to remove.
        if (entry.path().filename().string()[0] == '.' && entry.is_directory() &&
            !std::filesystem::is_empty(entry.path(), error)) {
            return true;
        }
    }
    return false;
}

// Ctrl+C, kill and a closed terminal end an export with its temporary files
// removed, one line, and the status of the signal (the shell's 128 + its
// number); kill -9 cannot be answered, and what it leaves the next export
// into the folder removes.
TEST(ExportCommand, SignalsEndAnExportWithNothingLeft) {
    constexpr int kRepeats = 3;
    // The seed is fixed, so the delays do not change from run to run on one library.
    std::mt19937 random(19);
    std::uniform_int_distribution<int> extra(0, 300);
    int kills = 0;
    int leftByKills = 0;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        for (const char* output : {"walk.gif", "walk.png", "walk.mp4"}) {
            for (int repeat = 0; repeat < kRepeats; ++repeat) {
                SCOPED_TRACE(std::string(strsignal(signal)) + ", " + output + ", repeat " + std::to_string(repeat));
                EditorProcess editor;
                ASSERT_TRUE(startLongExport(editor, output));
                bool writing = false;
                // Looks every 5 ms and stops early if the export ends by itself, in which case the
                // assertion below shows what it said.
                for (int waited = 0; waited < 20000 && !writing && editor.running(); waited += 5) {
                    writing = writingInto(editor, editor.workDir);
                    e2e::pauseMs(5);
                }
                ASSERT_TRUE(writing) << editor.standardError();
                // Up to 300 ms more, so that the repeats hit the export at different stages of its
                // work.
                e2e::pauseMs(extra(random));
                editor.signal(signal);
                ASSERT_TRUE(editor.waitForExit());
                // The process has to die of the signal itself. An ordinary exit with code 143
                // after SIGTERM would look the same in a shell but fails here, since WIFSIGNALED
                // is false for it.
                EXPECT_TRUE(WIFSIGNALED(editor.status) && WTERMSIG(editor.status) == signal)
                    << "status " << editor.status;
                if (signal != SIGKILL) {
                    // sigabbrev_np gives the name without its prefix, "TERM" for SIGTERM, so "SIG"
                    // is written in front.
                    EXPECT_EQ(editor.standardError(), std::string("zorvalit: export stopped by SIG") +
                                                          sigabbrev_np(signal) + "; nothing was written\n");
                    EXPECT_EQ(filesIn(editor.workDir), std::set<std::string>{});
                    continue;
                }
                ++kills;
                EXPECT_EQ(editor.standardError(), "");
                // Counted and not expected: a kill may leave nothing, as an unnamed file
                // disappears with the process that held it open.
                leftByKills += !filesIn(editor.workDir).empty();
                EditorProcess next;
                // The second export works in the killed one's folder but keeps its own scratch
                // directory for its output. `editor` has to outlive it, as the folder belongs to
                // its scratch directory.
                next.workDir = editor.workDir;
                // Another format and another name than the killed export's, so the cleaning up
                // cannot depend on the two being alike.
                ASSERT_TRUE(runWithoutDisplay(next, {"--export", "next.bvh", "--fps", "1", defaultAnimation()}));
                EXPECT_EQ(exitCode(next), 0) << next.standardError();
                EXPECT_EQ(filesIn(editor.workDir), std::set<std::string>{"next.bvh"});
            }
        }
    }
    std::printf("%d kill -9 during exports: %d left temporary files, all removed by the next export\n", kills,
                leftByKills);
}

// Started with hang-ups ignored (nohup), an export goes on after one.
TEST(ExportCommand, AnIgnoredHangUpStaysIgnored) {
    EditorProcess editor;
    // start() sets these to SIG_IGN before execv, and an ignored signal stays ignored across it.
    editor.ignoredSignals = {SIGHUP};
    ASSERT_TRUE(startLongExport(editor, "walk.gif"));
    // The hang-up is sent once the export is writing, when a handler it had put in place of the
    // ignored signal would stop it.
    for (int waited = 0; waited < 20000 && !writingInto(editor, editor.workDir); waited += 5) e2e::pauseMs(5);
    editor.signal(SIGHUP);
    ASSERT_TRUE(editor.waitForExit(60000));
    EXPECT_EQ(exitCode(editor), 0) << editor.standardError();
    EXPECT_EQ(filesIn(editor.workDir), std::set<std::string>{"walk.gif"});
}

struct MemoryCase {
    const char* name;
    rlim_t megabytes;    // the address-space limit
    const char* size;
    const char* said;    // the whole standard error; empty for an export made
};

void PrintTo(const MemoryCase& c, std::ostream* out) { *out << c.name; }

class ExportCommandMemory : public ::testing::TestWithParam<MemoryCase> {};

// Under an address-space limit (ulimit -v) an export either fits or says so,
// never crashing in the driver on the way.
TEST_P(ExportCommandMemory, FitsOrSaysThatThePictureDoesNot) {
#ifdef ZORVALIT_TEST_UNDER_ASAN
    // GTEST_SKIP returns from the test, so the limit below is never set in such a build.
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#endif
    const MemoryCase& c = GetParam();
    EditorProcess editor;
    // The shift turns megabytes into bytes: 1500 becomes 1572864000. start() applies the limit in
    // the child, so the test's own process is not bound by it.
    editor.addressSpaceLimit = c.megabytes << 20;
    ASSERT_TRUE(runWithoutDisplay(editor, {"--export", "walk.gif", "--fps", "5", "--size", c.size, defaultAnimation()}));
    EXPECT_EQ(editor.standardError(), c.said);
    if (*c.said == '\0') {
        EXPECT_EQ(exitCode(editor), 0);
        // 4.9 s at 5 per second are 24.5 pictures, counted as 25.
        EXPECT_EQ(walkGif(e2e::readFile(editor.workFile("walk.gif"))).images.size(), 25u);
    } else {
        // A crash would give -1 here, so 1 shows that the export noticed the shortage and ended in
        // order.
        EXPECT_EQ(exitCode(editor), 1) << "status " << editor.status;
        EXPECT_TRUE(filesIn(editor.workDir).empty());
    }
}

// The first and last case ask for the same 800x600 picture and differ in the limit alone. The
// middle one keeps the larger limit and asks for 64 million pixels instead of 480000.
INSTANTIATE_TEST_SUITE_P(
    Limits, ExportCommandMemory,
    ::testing::Values(MemoryCase{"ThePreviewsSizeFits", 1500, "800x600", ""},
                      MemoryCase{"ALargePictureDoesNot", 1500, "8000x8000",
                                 "zorvalit: not enough memory for a 8000x8000 picture\n"},
                      MemoryCase{"NorDoesTheDrawingInLittleMemory", 400, "800x600",
                                 "zorvalit: not enough memory for a 800x600 picture\n"}),
    [](const ::testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });

// The animation given as the output, through a link too, would be replaced
// by the export.
TEST(ExportCommand, TheInputAsTheOutputIsRefused) {
    EditorProcess editor;
    const std::string animation = e2e::readFile(defaultAnimation());
    // An animation under a .gif name: the name passes as an export format, so what is refused is
    // the file being its own output.
    ASSERT_TRUE(writeFile(editor.workFile("walk.gif"), animation));
    // The target is relative to the link's own folder, so it leads to the walk.gif beside it.
    std::filesystem::create_symlink("walk.gif", editor.workFile("link.gif"));
    for (const char* output : {"walk.gif", "link.gif"}) {
        SCOPED_TRACE(output);
        // The same editor runs twice. Each start opens the standard error file anew, so the
        // message compared below is from this run alone.
        ASSERT_TRUE(runWithoutDisplay(editor, {"--export", output, "walk.gif"}));
        EXPECT_EQ(exitCode(editor), 1);
        EXPECT_EQ(editor.standardError(), std::string("zorvalit: ") + output + ": is the animation file being exported\n");
        EXPECT_EQ(e2e::readFile(editor.workFile("walk.gif")), animation);
        EXPECT_EQ(filesIn(editor.workDir), (std::set<std::string>{"link.gif", "walk.gif"}));
    }
}

// The bar goes to a terminal only; the export's own messages stay one line.
TEST(ExportCommand, DrawsAProgressBarOnATerminal) {
    // Never started; it lends its working directory. The child below is made by hand because
    // start() sends the output to files, and the bar needs a terminal.
    EditorProcess editor;
    const std::string program = e2e::buildDir() + "/bin/zorvalit";
    // A full path, since the child stays in the test's working directory.
    const std::string output = editor.workFile("walk.gif");
    const std::string input = defaultAnimation();
    int terminal = -1;
    // In the child the new terminal becomes standard input, output and error; the parent reads
    // what is shown there from `terminal`.
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        unsetenv("DISPLAY");
        execl(program.c_str(), program.c_str(), "--export", output.c_str(), input.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string shown;
    char buffer[4096];
    // The terminal reads end with EIO once the child has closed its side.
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, std::size_t(got));
    close(terminal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    EXPECT_NE(shown.find("\r["), std::string::npos) << shown;
    // 147 pictures are 4.9 s at 30 per second, the rate used when --fps is not given.
    EXPECT_NE(shown.find("] 100% 147/147"), std::string::npos) << shown;
    // One of 147 is 0.68 per cent and shown as 0: the percentage is rounded down, so 100 appears
    // with the last picture.
    EXPECT_NE(shown.find("]   0% 1/147"), std::string::npos) << shown;
    // The bar's line is ended; nothing else is said.
    EXPECT_EQ(shown.back(), '\n');
    EXPECT_EQ(shown.find("zorvalit:"), std::string::npos) << shown;
    EXPECT_TRUE(std::filesystem::exists(output));
}

TEST(ExportCommand, HelpDescribesTheExport) {
    EditorProcess editor;
    ASSERT_TRUE(runWithoutDisplay(editor, {"--help"}));
    const std::string help = editor.standardOutput();
    // Some names are searched with what follows them: "=N" shows that a value is taken, and the
    // blank after "--fit" and "--transparent" that none is attached.
    for (const char* named : {"zorvalit --export OUTPUT", "--export=OUTPUT", ".gif", ".png", ".mp4", ".webm", "--fps=N", "--size=WxH",
                              "--yaw=DEG", "--pitch=DEG", "--environment", "--loops=N", "--duration=SECONDS",
                              "--figure=NAME|N", "OUTPUT-1.bvh", "--fit ", "--transparent "}) {
        EXPECT_NE(help.find(named), std::string::npos) << named;
    }
}

}  // namespace
