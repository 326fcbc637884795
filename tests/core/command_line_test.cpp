// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/command_line.h"

#include "support/german_locale.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// An argv as main receives it: the program, then `args`, then a null.
struct Arguments {
    std::vector<std::string> text;
    // These pointers aim into the strings of `text`, so they hold only while this object lives and
    // `text` stays as it is. A copy of the object would still point at the original's strings.
    std::vector<char*> argv;

    // The strings are all in place before the first pointer is taken, because a vector that grows
    // may move its strings and leave earlier pointers dangling. The null goes in last, where
    // main's argv has it.
    explicit Arguments(std::initializer_list<const char*> args) : text{"/usr/bin/zorvalit"} {
        text.insert(text.end(), args.begin(), args.end());
        for (std::string& arg : text) argv.push_back(arg.data());
        argv.push_back(nullptr);
    }
    // The closing null is not counted, as in main: for {"-h"} the vector holds three pointers and
    // argc is 2.
    int argc() const { return int(argv.size()) - 1; }
};

// `args` only refers to an array kept elsewhere. The rows are constants at namespace scope, so
// that array lives as long as the table does.
struct ParseCase {
    std::initializer_list<const char*> args;
    CommandLine::Action action;
    // Rows for kExport use it too, for INPUT. A null is also checked on help, version and usage
    // error rows: those must leave the file null even when one was given, as in "walk.sff
    // --version".
    const char* file;      // kEdit: the FILE expected, null for none
    // Compared on every row, so the empty string demands that a line that was accepted carries no
    // problem text.
    const char* problem;   // kUsageError: the reason expected
};

// Arguments are judged from left to right, letter by letter within a cluster: "-hx" is help
// because h comes first, "-xh" an error because x does. Long options may be shortened, and
// problems name them in full, so "--vers=2" complains of '--version'. An option that needs a value
// takes the next argument whatever it looks like: in "--export=a.bvh --figure w.zscene" the scene
// becomes the figure's name, and no INPUT is left. Numeric rows sit close to the limits: 65537
// plays is one too many, and a yaw of -1000000 passes where -1000000.5 does not.
const ParseCase kParseCases[] = {
    {{}, CommandLine::kEdit, nullptr, ""},
    {{"walk.sff"}, CommandLine::kEdit, "walk.sff", ""},
    {{"-"}, CommandLine::kEdit, "-", ""},
    {{"--"}, CommandLine::kEdit, nullptr, ""},
    {{"--", "-dash.sff"}, CommandLine::kEdit, "-dash.sff", ""},
    {{"--", "--help"}, CommandLine::kEdit, "--help", ""},
    {{"-h"}, CommandLine::kHelp, nullptr, ""},
    {{"--help"}, CommandLine::kHelp, nullptr, ""},
    {{"--he"}, CommandLine::kHelp, nullptr, ""},
    {{"--version"}, CommandLine::kVersion, nullptr, ""},
    {{"--v"}, CommandLine::kVersion, nullptr, ""},
    // Options after FILE count too; the first option that decides wins.
    {{"walk.sff", "--version"}, CommandLine::kVersion, nullptr, ""},
    {{"--help", "--version"}, CommandLine::kHelp, nullptr, ""},
    {{"--help", "--foo"}, CommandLine::kHelp, nullptr, ""},
    {{"-hx"}, CommandLine::kHelp, nullptr, ""},
    {{"--foo", "--help"}, CommandLine::kUsageError, nullptr, "unrecognized option '--foo'"},
    {{"walk.sff", "--foo=1"}, CommandLine::kUsageError, nullptr, "unrecognized option '--foo=1'"},
    {{"--helpme"}, CommandLine::kUsageError, nullptr, "unrecognized option '--helpme'"},
    {{"-x"}, CommandLine::kUsageError, nullptr, "invalid option -- 'x'"},
    {{"-xh"}, CommandLine::kUsageError, nullptr, "invalid option -- 'x'"},
    {{"-v"}, CommandLine::kUsageError, nullptr, "invalid option -- 'v'"},
    {{"--help=yes"}, CommandLine::kUsageError, nullptr, "option '--help' doesn't allow an argument"},
    {{"--vers=2"}, CommandLine::kUsageError, nullptr, "option '--version' doesn't allow an argument"},
    // Left in argv only when GTK did not take it, e.g. with no display name.
    {{"--display"}, CommandLine::kUsageError, nullptr, "unrecognized option '--display'"},
    {{"walk.sff", "run.sff"}, CommandLine::kUsageError, nullptr, "extra operand 'run.sff'"},
    {{"walk.sff", "--", "-run.sff"}, CommandLine::kUsageError, nullptr, "extra operand '-run.sff'"},
    // --export takes INPUT as its FILE; the options beside it need it.
    {{"--export", "walk.gif", "walk.sff"}, CommandLine::kExport, "walk.sff", ""},
    {{"walk.sff", "--exp=walk.png", "--env"}, CommandLine::kExport, "walk.sff", ""},
    {{"--export", "walk.gif", "--help"}, CommandLine::kHelp, nullptr, ""},
    {{"--fps", "10", "walk.sff"}, CommandLine::kUsageError, nullptr, "option '--fps' needs --export"},
    {{"--environment"}, CommandLine::kUsageError, nullptr, "option '--environment' needs --export"},
    {{"--export", "walk.gif"}, CommandLine::kUsageError, nullptr, "--export needs the animation to export (INPUT)"},
    {{"walk.sff", "--export"}, CommandLine::kUsageError, nullptr, "option '--export' requires an argument"},
    {{"--export=a.gif", "--environment=yes", "w.sff"}, CommandLine::kUsageError, nullptr,
     "option '--environment' doesn't allow an argument"},
    {{"--fit", "w.zscene"}, CommandLine::kUsageError, nullptr, "option '--fit' needs --export"},
    {{"--export=a.gif", "--fit=yes", "w.zscene"}, CommandLine::kUsageError, nullptr,
     "option '--fit' doesn't allow an argument"},
    {{"--export=a.bvh", "--figure", "w.zscene"}, CommandLine::kUsageError, nullptr,
     "--export needs the animation to export (INPUT)"},
    {{"--export=a.gif", "--fps=12.5", "w.sff"}, CommandLine::kUsageError, nullptr,
     "invalid value '12.5' for --fps: a whole number of frames per second"},
    {{"--export=a.gif", "--size=800*600", "w.sff"}, CommandLine::kUsageError, nullptr,
     "invalid value '800*600' for --size: a width and height in pixels such as 800x600"},
    {{"--export=a.gif", "--size=0x600", "w.sff"}, CommandLine::kUsageError, nullptr,
     "invalid value '0x600' for --size: a width and height in pixels such as 800x600"},
    {{"--export=a.gif", "--pitch=up", "w.sff"}, CommandLine::kUsageError, nullptr,
     "invalid value 'up' for --pitch: an angle in degrees from -1000000 to 1000000"},
    // A float turned by more would lose the angle, or make it infinite.
    {{"--export=a.gif", "--yaw=1e39", "w.sff"}, CommandLine::kUsageError, nullptr,
     "invalid value '1e39' for --yaw: an angle in degrees from -1000000 to 1000000"},
    {{"--export=a.gif", "--pitch=1e300", "w.sff"}, CommandLine::kUsageError, nullptr,
     "invalid value '1e300' for --pitch: an angle in degrees from -1000000 to 1000000"},
    {{"--export=a.gif", "--pitch=-1e300", "w.sff"}, CommandLine::kUsageError, nullptr,
     "invalid value '-1e300' for --pitch: an angle in degrees from -1000000 to 1000000"},
    {{"--export=a.gif", "--yaw=-1000000.5", "w.sff"}, CommandLine::kUsageError, nullptr,
     "invalid value '-1000000.5' for --yaw: an angle in degrees from -1000000 to 1000000"},
    {{"--export=a.gif", "--yaw=-1000000", "--pitch=1e6", "w.sff"}, CommandLine::kExport, "w.sff", ""},
    {{"--export=a.gif", "--loops=65537", "w.sff"}, CommandLine::kUsageError, nullptr,
     "invalid value '65537' for --loops: a number of plays from 1 to 65536"},
    {{"--export=a.gif", "--duration=0", "w.sff"}, CommandLine::kUsageError, nullptr,
     "invalid value '0' for --duration: a number of seconds above 0"},
    {{"--export=a.gif", "--duration=nan", "w.sff"}, CommandLine::kUsageError, nullptr,
     "invalid value 'nan' for --duration: a number of seconds above 0"},
};

TEST(CommandLineTest, DecidesWhatTheArgumentsAskFor) {
    for (const ParseCase& c : kParseCases) {
        Arguments arguments(c.args);
        // The arguments joined by spaces name the row in a failure's trace, since all rows run in
        // one test.
        std::string shown;
        for (const char* arg : c.args) shown += std::string(" ") + arg;
        SCOPED_TRACE("zorvalit" + shown);
        // Keeps the pointers, not the text, to show that options found after FILE were not reached
        // by moving FILE to the end, as getopt_long does by default.
        const std::vector<char*> before = arguments.argv;

        const CommandLine line = parseCommandLine(arguments.argc(), arguments.argv.data());
        EXPECT_EQ(line.action, c.action);
        if (c.file == nullptr) {
            EXPECT_EQ(line.file, nullptr);
        } else {
            // A failure here leaves the whole test, so the rows after it are not tried.
            ASSERT_NE(line.file, nullptr);
            EXPECT_STREQ(line.file, c.file);
        }
        EXPECT_EQ(line.problem, c.problem);
        // The caller's argv is not reordered.
        EXPECT_EQ(arguments.argv, before);
    }
}

TEST(CommandLineTest, ExportOptionsFillTheRequest) {
    // Mixes "--name=value" with "--name value", and has a capital X in the size. "Figure 2" is one
    // argument with a space in it, as a shell passes it on after quoting.
    Arguments arguments({"--export=walk.gif", "--fps", "12", "--size", "1024X300", "--yaw=-12.5", "--pitch", "370",
                         "--environment", "--loops=4", "--duration=2.25", "--figure", "Figure 2", "--fit",
                         "walk.zscene"});
    const CommandLine line = parseCommandLine(arguments.argc(), arguments.argv.data());
    // Stops on a refusal and prints the reason; the fields below would tell nothing then.
    ASSERT_EQ(line.action, CommandLine::kExport) << line.problem;
    const ExportRequest& request = line.exportRequest;
    EXPECT_EQ(request.output, "walk.gif");
    EXPECT_EQ(request.sampling.rate, 12);
    // The fractions used here, 2.25 and -12.5, are exact in binary, so plain equality is enough.
    EXPECT_EQ(request.sampling.durationLimit, 2.25);
    EXPECT_EQ(request.view.width, 1024);
    EXPECT_EQ(request.view.height, 300);
    EXPECT_EQ(request.view.yaw, -12.5f);
    // An angle beyond a full turn is kept as written: 370 does not become 10.
    EXPECT_EQ(request.view.pitch, 370.0f);
    EXPECT_TRUE(request.view.environment);
    EXPECT_EQ(request.plays, 4);
    EXPECT_EQ(request.figure, "Figure 2");
    EXPECT_TRUE(request.view.fit);

    Arguments plain({"--export", "walk.png", "walk.sff"});
    // The request is copied out of the temporary result, which is gone at the end of this
    // statement.
    const ExportRequest defaults = parseCommandLine(plain.argc(), plain.argv.data()).exportRequest;
    EXPECT_EQ(defaults.sampling.rate, 30);
    EXPECT_EQ(defaults.sampling.durationLimit, 0.0);
    EXPECT_EQ(defaults.view.width, 800);
    EXPECT_EQ(defaults.view.height, 600);
    EXPECT_FALSE(defaults.view.environment);
    // 0 lies outside the 1 to 65536 that --loops accepts, so here it can only mean that the option
    // was not given.
    EXPECT_EQ(defaults.plays, 0);
    EXPECT_EQ(defaults.figure, "");
    EXPECT_FALSE(defaults.view.fit);
}

// gtk_parse_args sets the user's locale before the options are read; their
// numbers are written the C way in every locale.
TEST(CommandLineTest, NumbersAreReadTheSameUnderALocaleWithADecimalComma) {
    GermanLocaleScope locale;
    // Without a decimal comma in force the test would pass while proving nothing, so a missing
    // locale is a failure.
    ASSERT_TRUE(locale.writesDecimalComma()) << "no German locale, and localedef could not make one";
    // The duration has a sign and an exponent: +15e-1 is 15 times 0.1, so 1.5.
    Arguments taken({"--export=a.bvh", "--yaw=22.5", "--pitch", "-7.25", "--duration=+15e-1", "w.sff"});
    const CommandLine line = parseCommandLine(taken.argc(), taken.argv.data());
    ASSERT_EQ(line.action, CommandLine::kExport) << line.problem;
    EXPECT_EQ(line.exportRequest.view.yaw, 22.5f);
    EXPECT_EQ(line.exportRequest.view.pitch, -7.25f);
    EXPECT_EQ(line.exportRequest.sampling.durationLimit, 1.5);

    // Each value must be refused whole instead of being read up to the first odd character: "22,5"
    // must not pass as 22, nor "1.5." as 1.5. "+-1" has two signs, and 1e999 is too large even for
    // a double.
    const std::pair<const char*, const char*> refused[] = {
        {"--yaw=22,5", "invalid value '22,5' for --yaw: an angle in degrees from -1000000 to 1000000"},
        {"--duration=1,5", "invalid value '1,5' for --duration: a number of seconds above 0"},
        {"--pitch=1.5.", "invalid value '1.5.' for --pitch: an angle in degrees from -1000000 to 1000000"},
        {"--pitch=+-1", "invalid value '+-1' for --pitch: an angle in degrees from -1000000 to 1000000"},
        {"--yaw=1e999", "invalid value '1e999' for --yaw: an angle in degrees from -1000000 to 1000000"},
    };
    for (const auto& [option, problem] : refused) {
        Arguments arguments({"--export=a.bvh", option, "w.sff"});
        EXPECT_EQ(parseCommandLine(arguments.argc(), arguments.argv.data()).problem, problem);
    }
}

TEST(CommandLineTest, AnEmptyArgvIsAPlainStart) {
    // With argc 0 there is not even a program name, so a parser that began at argv[1] would read
    // past the end of this array.
    char* argv[] = {nullptr};
    const CommandLine line = parseCommandLine(0, argv);
    EXPECT_EQ(line.action, CommandLine::kEdit);
    EXPECT_EQ(line.file, nullptr);
}

// As main does it: GTK takes out its options, values and all, and what is
// left holds no option of GTK's. Its parse runs once per process.
TEST(CommandLineTest, GtkOptionsAreTakenOutBeforeTheParse) {
    // --name and --class have their values in separate arguments. If GTK removed the options
    // alone, "figure" would be taken for FILE and "walk.sff" for an extra operand.
    Arguments arguments({"--display=:97", "--sync", "--name", "figure", "--class", "Figure", "walk.sff",
                         "--g-fatal-warnings", "--gtk-module="});
    // GTK writes the shortened count and list back through these two variables, so the parse below
    // must use them and not the values in `arguments`.
    int argc = arguments.argc();
    char** argv = arguments.argv.data();
    gtk_parse_args(&argc, &argv);
    const CommandLine line = parseCommandLine(argc, argv);
    EXPECT_EQ(line.action, CommandLine::kEdit);
    ASSERT_NE(line.file, nullptr);
    EXPECT_STREQ(line.file, "walk.sff");
    // Shows that GTK took in the display's name and did not merely drop the option. gtk_parse_args
    // opens no display, so none has to exist under that name.
    EXPECT_STREQ(gdk_get_display_arg_name(), ":97");
}

// Reads back what a stream received.
struct Captured {
    // tmpfile gives null when it cannot create the file, which is why the destructor asks before
    // closing. The object must not be copied, or two destructors would close one stream.
    std::FILE* stream = std::tmpfile();
    ~Captured() {
        if (stream != nullptr) std::fclose(stream);
    }
    std::string text() const {
        // The flush puts what is still buffered into the file, and the rewind starts from its
        // beginning, so each call returns the whole text and text() can be asked repeatedly.
        std::fflush(stream);
        std::rewind(stream);
        std::string result;
        // `c` is an int so that EOF stays distinct from a byte of value 255.
        for (int c; (c = std::fgetc(stream)) != EOF;) result += char(c);
        return result;
    }
};

TEST(CommandLineTest, AnswersHelpAndVersionOnOutputAndUsageErrorsOnError) {
    {
        Captured out, err;
        // The line is filled in by hand, so that only the answer is tested and not the parse.
        CommandLine help;
        help.action = CommandLine::kHelp;
        EXPECT_EQ(answerCommandLine(help, out.stream, err.stream), 0);
        // rfind with position 0 can match only at the very start, which makes it a test for a
        // prefix; the rest of the help text is left open.
        EXPECT_EQ(out.text().rfind("Usage: zorvalit [OPTION...] [FILE]\n", 0), 0u) << out.text();
        EXPECT_EQ(err.text(), "");
    }
    {
        Captured out, err;
        CommandLine version;
        version.action = CommandLine::kVersion;
        EXPECT_EQ(answerCommandLine(version, out.stream, err.stream), 0);
        EXPECT_EQ(out.text().rfind("zorvalit ", 0), 0u) << out.text();
        EXPECT_NE(out.text().find("\nCopyright (C) 2026 The Zorvalit developers\n"), std::string::npos);
        EXPECT_EQ(err.text(), "");
    }
    {
        Captured out, err;
        CommandLine wrong;
        wrong.action = CommandLine::kUsageError;
        wrong.problem = "extra operand 'b.sff'";
        // Usage errors end with status 2 and leave the output empty, so a script reading it does
        // not take the complaint for data.
        EXPECT_EQ(answerCommandLine(wrong, out.stream, err.stream), 2);
        EXPECT_EQ(out.text(), "");
        EXPECT_EQ(err.text(), "zorvalit: extra operand 'b.sff'\nTry 'zorvalit --help' for more information.\n");
    }
    {
        // A refused value is told in one line.
        Captured out, err;
        // Parse and answer run together here, as the refusal's wording comes from the first and
        // its form from the second.
        Arguments arguments({"--export=a.gif", "--fps=many", "w.sff"});
        EXPECT_EQ(answerCommandLine(parseCommandLine(arguments.argc(), arguments.argv.data()), out.stream, err.stream),
                  2);
        // The "Try 'zorvalit --help'" line that follows an extra operand must be absent after a
        // refused value.
        EXPECT_EQ(err.text(), "zorvalit: invalid value 'many' for --fps: a whole number of frames per second\n");
    }
}

// Help that never arrived must not end as a success.
TEST(CommandLineTest, AFullOutputIsAnError) {
    // On Linux every write to this device fails for lack of space. Standard streams buffer, so the
    // failure may show only at a flush: status 1 requires that the text has been pushed out before
    // the function returns.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    Captured err;
    for (CommandLine::Action action : {CommandLine::kHelp, CommandLine::kVersion}) {
        CommandLine line;
        line.action = action;
        EXPECT_EQ(answerCommandLine(line, full, err.stream), 1);
    }
    std::fclose(full);
    // One message for each of the two actions, in order; the reason is the C library's text for
    // the error.
    EXPECT_EQ(err.text(), "zorvalit: write error: No space left on device\n"
                          "zorvalit: write error: No space left on device\n");
}

}  // namespace
