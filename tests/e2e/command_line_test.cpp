// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's command line, on the real binary: the answers that need no X
// display, GTK's own options, and a FILE to open.

#include "anim/frame_sequence.h"
#include "e2e/editor_process.h"
#include "pose/standing_pose.h"
#include "reasons/reason.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace {

using e2e::EditorProcess;

const char kVersionText[] =
    "zorvalit " ZORVALIT_VERSION "\n"
    "Copyright (C) 2026 The Zorvalit developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

const char kTryHelp[] = "Try 'zorvalit --help' for more information.\n";

// Starts the editor with DISPLAY unset, the way its children see it; the
// test keeps its own display for finding windows.
bool startWithoutDisplay(EditorProcess& editor) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    const bool started = editor.start();
    if (display != nullptr) setenv("DISPLAY", saved.c_str(), 1);
    return started;
}

int exitCode(const EditorProcess& editor) { return WIFEXITED(editor.status) ? WEXITSTATUS(editor.status) : -1; }

struct AnswerCase {
    std::initializer_list<const char*> args;
    int exitCode;
    const char* out;    // the whole standard output; null: the help text
    const char* err;    // the whole standard error
};

const AnswerCase kAnswerCases[] = {
    {{"--help"}, 0, nullptr, ""},
    {{"-h"}, 0, nullptr, ""},
    {{"walk.sff", "--help"}, 0, nullptr, ""},
    {{"--version"}, 0, kVersionText, ""},
    // GTK's options, with their values, are GTK's, not unknown ones.
    {{"--sync", "--display", ":97", "--name", "figure", "--class", "Figure", "--g-fatal-warnings", "--version"},
     0, kVersionText, ""},
    {{"--foo"}, 2, "", "zorvalit: unrecognized option '--foo'\n"},
    {{"-x"}, 2, "", "zorvalit: invalid option -- 'x'\n"},
    {{"walk.sff", "run.sff"}, 2, "", "zorvalit: extra operand 'run.sff'\n"},
};

// The help names the command line, every option, FILE and GTK's options.
void expectHelp(const std::string& out) {
    EXPECT_EQ(out.rfind("Usage: zorvalit [OPTION...] [FILE]\n", 0), 0u) << out;
    for (const char* named : {"\n  -h, --help ", "\n      --version ", "FILE", "GTK", "--display=DISPLAY", "'--'"}) {
        EXPECT_NE(out.find(named), std::string::npos) << named;
    }
}

TEST(CommandLineEndToEndTest, AnswersWithoutADisplayAndWritesNothing) {
    for (const AnswerCase& c : kAnswerCases) {
        EditorProcess editor;
        std::string shown;
        for (const char* arg : c.args) {
            editor.arguments.push_back(arg);
            shown += std::string(" ") + arg;
        }
        SCOPED_TRACE("zorvalit" + shown);
        ASSERT_TRUE(startWithoutDisplay(editor));
        ASSERT_TRUE(editor.waitForExit());

        EXPECT_EQ(exitCode(editor), c.exitCode);
        if (c.out == nullptr) {
            expectHelp(editor.standardOutput());
        } else {
            EXPECT_EQ(editor.standardOutput(), c.out);
        }
        EXPECT_EQ(editor.standardError(), std::string(c.err) + (c.exitCode == 2 ? kTryHelp : ""));
        // No log, nothing else either.
        EXPECT_TRUE(std::filesystem::is_empty(editor.workDir));
    }
}

// The editor's standard output and error under `language` (LANGUAGE) with
// the C locale's UTF-8 form: messages follow LANGUAGE there, nothing else does.
struct Said {
    int exitCode = -1;
    std::string out, err;
};

Said runIn(const char* language, std::initializer_list<const char*> args) {
    EditorProcess editor;
    editor.environment = {{"LANGUAGE", language}, {"LC_ALL", "C.UTF-8"}};
    for (const char* arg : args) editor.arguments.push_back(arg);
    Said said;
    if (!startWithoutDisplay(editor) || !editor.waitForExit()) return said;
    said.exitCode = exitCode(editor);
    said.out = editor.standardOutput();
    said.err = editor.standardError();
    return said;
}

// Under LANGUAGE=de the help, the version's licence and the usage errors are
// German: not one line of the English help is left in it.
TEST(CommandLineEndToEndTest, SpeaksTheUsersLanguage) {
    const Said english = runIn("", {"--help"});
    const Said german = runIn("de", {"--help"});
    ASSERT_EQ(english.exitCode, 0);
    ASSERT_EQ(german.exitCode, 0);
    expectHelp(english.out);
    EXPECT_EQ(german.out.rfind("Aufruf: zorvalit [OPTION...] [DATEI]\n", 0), 0u) << german.out;
    for (const std::string& line : e2e::lines(english.out)) {
        if (!line.empty()) {
            EXPECT_EQ(german.out.find(line), std::string::npos) << "English: " << line;
        }
    }

    const Said version = runIn("de", {"--version"});
    EXPECT_EQ(version.out, "zorvalit " ZORVALIT_VERSION "\n"
                           "Copyright (C) 2026 The Zorvalit developers\n"
                           "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
                           "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
                           "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n");

    struct Refusal {
        std::initializer_list<const char*> args;
        const char* err;
    };
    const Refusal refusals[] = {
        {{"--foo"}, "zorvalit: unbekannte Option »--foo«\n»zorvalit --help« liefert weitere Informationen.\n"},
        {{"--help=all"}, "zorvalit: Option »--help« erlaubt kein Argument\n"
                         "»zorvalit --help« liefert weitere Informationen.\n"},
        {{"--fps"}, "zorvalit: Option »--fps« verlangt ein Argument\n"
                    "»zorvalit --help« liefert weitere Informationen.\n"},
        {{"--fps=30", "walk.sff"}, "zorvalit: Option »--fps« braucht --export\n"
                                   "»zorvalit --help« liefert weitere Informationen.\n"},
        {{"--export=a.gif", "--yaw=links", "walk.sff"},
         "zorvalit: ungültiger Wert »links« für --yaw: erwartet wird ein Winkel in Grad von -1000000 bis 1000000\n"},
    };
    for (const Refusal& refusal : refusals) {
        const Said said = runIn("de", refusal.args);
        SCOPED_TRACE(*refusal.args.begin());
        EXPECT_EQ(said.exitCode, 2);
        EXPECT_EQ(said.err, refusal.err);
    }
}

void writeAnimation(const std::string& path, float raisedArm) {
    FrameSequence sequence;
    for (int i = 0; i < 3; ++i) sequence.append(standingFrame());
    sequence.limbsAt(1)[ARMUPR].angleXY = raisedArm;
    sequence.setInterval(2, 750);
    sequence.setEasing(2, SINUS);
    Outcome status;
    ASSERT_EQ(sequence.save(path.c_str(), &status), 0) << describe(status);
}

bool waitForFile(const std::string& path, int timeoutMs = 10000) {
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        if (std::filesystem::exists(path)) return true;
        e2e::pauseMs(100);
    }
    return false;
}

// Centres of the panel's Filename entry and Save button, inside the fixed area.
struct Spot {
    int x, y;
};
constexpr Spot kEntryFile{112, 92};
constexpr Spot kButtonSave{112, 32};

void clickPanel(const std::string& panel, Spot at) {
    e2e::run("xdotool windowraise " + panel);
    e2e::run("xdotool windowfocus --sync " + panel);
    e2e::movePointer(panel, at.x, at.y + e2e::fixedAreaTop(panel));
    e2e::run("xdotool click 1");
    e2e::pauseMs(200);
}

// FILE is opened, and its name is in the Filename entry: Save alone writes it
// back, byte for byte. The display comes from --display=, none from DISPLAY.
TEST(CommandLineEndToEndTest, OpensTheNamedFileAndSaveWritesItBack) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    EditorProcess editor;
    writeAnimation(editor.workFile("generic.sff"), 0.5f);
    std::filesystem::create_directories(editor.workFile("dances"));
    const std::string walk = editor.workFile("dances/walk.sff");
    writeAnimation(walk, -0.75f);
    const std::string original = e2e::readFile(walk);
    ASSERT_NE(original, e2e::readFile(editor.workFile("generic.sff")));

    editor.arguments = {std::string("--display=") + display, "--sync", "dances/walk.sff"};
    ASSERT_TRUE(startWithoutDisplay(editor));
    std::string panel, preview;
    ASSERT_TRUE(editor.waitForWindows(panel, preview));

    ASSERT_TRUE(std::filesystem::remove(walk));
    clickPanel(panel, kButtonSave);
    ASSERT_TRUE(waitForFile(walk));
    e2e::pauseMs(200);
    EXPECT_EQ(e2e::readFile(walk), original);

    ASSERT_TRUE(editor.quitWithEscape(preview));
    EXPECT_TRUE(editor.exitedWithZero());
    EXPECT_EQ(editor.standardError(), "");
    EXPECT_EQ(editor.standardOutput(), "");
    EXPECT_EQ(e2e::readFile(editor.workFile("cspl.htm")), e2e::kLogAfterRun);
}

// One line says why; the editor opens generic.sff with an empty Filename
// entry: what is typed there is the whole name Save uses.
TEST(CommandLineEndToEndTest, AFileThatCannotBeReadIsSaidAndGenericOpens) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    EditorProcess editor;
    writeAnimation(editor.workFile("generic.sff"), 0.5f);
    editor.arguments = {"--display", display, "missing.sff"};
    ASSERT_TRUE(startWithoutDisplay(editor));
    std::string panel, preview;
    ASSERT_TRUE(editor.waitForWindows(panel, preview));
    EXPECT_EQ(editor.standardError(), "zorvalit: missing.sff: No such file or directory\n");

    clickPanel(panel, kEntryFile);
    e2e::run("xdotool type --delay 20 copy.sff");
    clickPanel(panel, kButtonSave);
    ASSERT_TRUE(waitForFile(editor.workFile("copy.sff")));
    e2e::pauseMs(200);
    EXPECT_EQ(e2e::readFile(editor.workFile("copy.sff")), e2e::readFile(editor.workFile("generic.sff")));
    EXPECT_FALSE(std::filesystem::exists(editor.workFile("missing.sff")));

    ASSERT_TRUE(editor.quitWithEscape(preview));
    EXPECT_TRUE(editor.exitedWithZero());
    EXPECT_EQ(editor.standardError(), "zorvalit: missing.sff: No such file or directory\n");
}

}  // namespace
