// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/html_log.h"

#include "support/file_contents.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a log holds right after open, byte for byte. The colour is written "#H" and six digits, and
// the comparisons depend on that exact form.
const char kHeader[] =
    "<HTML>\n<HEAD>\n<TITLE>LOG FILE</TITLE>\n</HEAD>\n<BODY bgcolor=#H000000>\n";
// What close adds. It starts without a line break, so it follows directly on the last colour tag.
const char kClosing[] = "</BODY>\n</HTML>\n";

// Gives each test a temporary directory of its own, so `path` names a file that does not exist
// until the test makes it.
class HtmlLogTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test writes to a path made from
    // an empty directory name.
    void SetUp() override { ASSERT_FALSE(dir.empty()); }

    // Must stay the first member: `dir` refers into it and `path` is made from it, and members are
    // initialised in the order they are declared.
    const TempDir temp{"zorvalit-log"};
    const std::string& dir = temp.path;
    const std::string path = temp.file("cspl.htm");
};

// The colour tag has no line break of its own, so the five header lines, the tag joined to
// "</BODY>" and "</HTML>" make seven.
TEST_F(HtmlLogTest, RunWritesTheSevenLines) {
    HtmlLog log;
    ASSERT_EQ(log.open(path.c_str()), 1);
    log.setColor(0, 255, 0);
    EXPECT_EQ(log.close(), 1);
    EXPECT_EQ(log.file, nullptr);
    EXPECT_EQ(readFile(path),
              "<HTML>\n"
              "<HEAD>\n"
              "<TITLE>LOG FILE</TITLE>\n"
              "</HEAD>\n"
              "<BODY bgcolor=#H000000>\n"
              "<FONT color=#H00FF00></BODY>\n"
              "</HTML>\n");
}

TEST_F(HtmlLogTest, ClosingLinesComeOnlyWithClose) {
    HtmlLog log;
    ASSERT_EQ(log.open(path.c_str()), 1);
    log.setColor(0, 255, 0);
    // Everything written so far, pushed out of the file library's buffer.
    ASSERT_EQ(std::fflush(log.file), 0);
    // Read while the log is still open: the closing lines must not be there yet.
    EXPECT_EQ(readFile(path), std::string(kHeader) + "<FONT color=#H00FF00>");
    log.close();
    EXPECT_EQ(readFile(path), std::string(kHeader) + "<FONT color=#H00FF00>" + kClosing);
}

TEST_F(HtmlLogTest, ColourComponentsBecomeUpperCaseDigitPairs) {
    // The values are chosen for their digits: 10 must give "0A" and 1 "01", so the leading zero
    // counts, while 171 gives "AB" and 240 "F0", so the letters are upper case.
    const struct {
        std::uint8_t red, green, blue;
        const char* tag;
    } cases[] = {
        {255, 128, 10, "<FONT color=#HFF800A>"},
        {1, 171, 240, "<FONT color=#H01ABF0>"},
    };
    for (const auto& c : cases) {
        HtmlLog log;
        ASSERT_EQ(log.open(path.c_str()), 1);
        log.setColor(c.red, c.green, c.blue);
        log.close();
        EXPECT_EQ(readFile(path), std::string(kHeader) + c.tag + kClosing) << c.tag;
    }
}

// With no file open, setColor must do nothing and close must still give 1, so a caller need not
// check whether open worked.
TEST_F(HtmlLogTest, FailedOpenWritesNothing) {
    const std::string missingDir = dir + "/missing";
    const std::string missingPath = missingDir + "/cspl.htm";
    HtmlLog log;
    EXPECT_EQ(log.open(missingPath.c_str()), 0);
    EXPECT_EQ(log.file, nullptr);
    log.setColor(0, 255, 0);
    EXPECT_EQ(log.close(), 1);
    struct stat info;
    // The missing directory must not be made on the way either.
    EXPECT_NE(stat(missingDir.c_str(), &info), 0);
    EXPECT_NE(stat(missingPath.c_str(), &info), 0);
}

TEST_F(HtmlLogTest, SecondStartTruncatesTheFile) {
    {
        // 4096 bytes are more than a whole log, so anything left of them would show after it. The
        // inner block closes this stream before the log opens the file.
        std::ofstream earlier(path);
        earlier << std::string(4096, 'x');
    }
    // The first run replaces foreign contents and the second the log's own, and one complete log
    // must remain.
    for (int run = 0; run < 2; ++run) {
        HtmlLog log;
        ASSERT_EQ(log.open(path.c_str()), 1);
        log.setColor(0, 255, 0);
        log.close();
    }
    EXPECT_EQ(readFile(path), std::string(kHeader) + "<FONT color=#H00FF00>" + kClosing);
}

TEST_F(HtmlLogTest, OpeningAgainLetsGoOfTheEarlierFile) {
    const std::string other = dir + "/other.htm";
    HtmlLog log;
    ASSERT_EQ(log.open(path.c_str()), 1);
    ASSERT_EQ(log.open(other.c_str()), 1);
    log.close();
    // The first file keeps its header but gets no closing lines: those come with close, which by
    // then works on the second file.
    EXPECT_EQ(readFile(path), kHeader);
    EXPECT_EQ(readFile(other), std::string(kHeader) + kClosing);
    std::remove(other.c_str());
}

// The editor keeps one log for the whole process: a log opened again after
// a failure reports only what happens to the new file.
TEST_F(HtmlLogTest, OpeningAgainForgetsAnEarlierFailure) {
    HtmlLog log;
    ASSERT_EQ(log.open((dir + "/missing/cspl.htm").c_str()), 0);
    ASSERT_EQ(log.error, ENOENT);
    ASSERT_EQ(log.open(path.c_str()), 1);
    EXPECT_EQ(log.error, 0) << std::strerror(log.error);
    log.setColor(0, 255, 0);
    // Pushes the lines out to the file, so a write error would show here and not just at close.
    EXPECT_EQ(log.flush(), 1);
    log.close();
    EXPECT_EQ(log.error, 0) << std::strerror(log.error);
    EXPECT_EQ(readFile(path), std::string(kHeader) + "<FONT color=#H00FF00>" + kClosing);
}

// Each way a log can fail keeps the first reason, for the editor to say once.
TEST_F(HtmlLogTest, AFileThatCannotTakeTheLogKeepsTheReason) {
    // The header is 70 bytes and the tag 21, so a limit of 91 lets both through and refuses the 16
    // bytes of closing lines.
    const std::size_t started = std::strlen(kHeader) + std::strlen("<FONT color=#H00FF00>");
    struct Case {
        const char* what;
        std::string path;
        rlim_t sizeLimit;  // 0: none
        // It is 1 for the file that cannot be created, as nothing is open to fail, and 0 when the
        // limit of 20 cuts into the header.
        int flushed;       // what flush gives
        int error;
    };
    const Case cases[] = {
        {"cannot be created", dir + "/missing/cspl.htm", 0, 1, ENOENT},
        {"refuses the header", path, 20, 0, EFBIG},
        {"refuses only the closing lines", path, started, 1, EFBIG},
        {"takes everything", path, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HtmlLog log;
        // A value that no case expects, so a flush that was not reached cannot pass.
        int flushed = -1;
        {
            // The inner block lifts the limit before the results are checked and reported. A
            // sizeLimit of 0 makes no limit at all.
            std::unique_ptr<FileSizeLimit> limit(c.sizeLimit != 0 ? new FileSizeLimit(c.sizeLimit) : nullptr);
            log.open(c.path.c_str());
            log.setColor(0, 255, 0);
            flushed = log.flush();
            // Must stay inside the limit: in the third case this is the call that fails.
            log.close();
        }
        EXPECT_EQ(flushed, c.flushed);
        EXPECT_EQ(log.error, c.error) << std::strerror(log.error);
    }
}

// fopen("w") followed a link planted in a shared sticky folder and
// truncated what it pointed to. Neither a link nor another user's file is
// written; the reason is kept as for any log that cannot be created.
TEST_F(HtmlLogTest, ALinkOrAnotherUsersFileIsLeftAsItIs) {
    const std::string victim = temp.file("victim.txt");
    const struct Case {
        const char* what;
        std::function<void()> make;
        int error;
        bool needsRoot = false;
    } cases[] = {
        {"a link to the user's file", [&] { ::symlink(victim.c_str(), path.c_str()); }, ELOOP},
        {"a dangling link", [&] { ::symlink(temp.file("made").c_str(), path.c_str()); }, ELOOP},
        {"another user's file",
         [&] {
             // The file is made writable for everyone before it is given away, so ordinary
             // permissions would let the log in and the refusal has to come from the owner check,
             // as EPERM.
             writeFile(path, "theirs");
             ::chmod(path.c_str(), 0666);
             ::lchown(path.c_str(), unprivilegedUid(), unprivilegedGid());
         },
         EPERM, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Giving a file to another user takes root, so this case is passed over for other testers
        // while the link cases still run.
        if (c.needsRoot && ::geteuid() != 0) continue;
        ::unlink(path.c_str());
        // Written afresh for each case, so a victim changed in one cannot hide or cause a failure
        // in the next.
        ASSERT_TRUE(writeFile(victim, "mine"));
        c.make();
        // Read through the link where there is one, so the comparison further down covers the file
        // it points to.
        const std::string planted = readFile(path);
        HtmlLog log;
        EXPECT_EQ(log.open(path.c_str()), 0);
        EXPECT_EQ(log.file, nullptr);
        log.setColor(0, 255, 0);
        log.close();
        EXPECT_EQ(log.error, c.error) << std::strerror(log.error);
        EXPECT_EQ(readFile(victim), "mine");
        EXPECT_EQ(readFile(path), planted);
        struct stat info {};
        // Opening a dangling link for writing could create its target; that file must still be
        // missing.
        EXPECT_NE(stat(temp.file("made").c_str(), &info), 0);
    }
}

}  // namespace
