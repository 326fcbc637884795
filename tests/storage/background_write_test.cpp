// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/reason.h"
#include "storage/background_write.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Checks that a BackgroundWrite calls a make function, writes the buffer it filled and then calls
// an end function, all on a thread that is not the test's. One WriteRun is the context of both
// callbacks: make fills its bytes, and each callback records its thread and counts its call. The
// tests read these fields only after finish, which waits for the work, so the plain thread ids
// need no lock.
struct WriteRun {
    unsigned char bytes[6] = {};
    std::atomic<int> made{0};
    std::atomic<int> ended{0};
    std::thread::id maker;
    std::thread::id ender;
};

void make(void* context) {
    WriteRun& run = *static_cast<WriteRun*>(context);
    // The NUL in the middle shows that the size given to start decides how much is written. The
    // literal's own closing NUL would be a seventh byte and is not copied.
    std::memcpy(run.bytes, "abc\0de", 6);
    run.maker = std::this_thread::get_id();
    ++run.made;
}

void end(void* context) {
    WriteRun& run = *static_cast<WriteRun*>(context);
    run.ender = std::this_thread::get_id();
    ++run.ended;
}

TEST(BackgroundWriteTest, MakesAndWritesTheBytesOnAThreadOfItsOwn) {
    const TempDir temp;
    WriteRun run;
    BackgroundWrite write;
    write.start(temp.file("copy.sff"), run.bytes, sizeof run.bytes, make, end, &run);
    Outcome status;
    EXPECT_EQ(write.finish(&status), 0) << describe(status);
    EXPECT_TRUE(status.ok());
    EXPECT_FALSE(write.running());
    EXPECT_EQ(readFile(temp.file("copy.sff")), std::string("abc\0de", 6));
    EXPECT_EQ(run.made, 1);
    EXPECT_EQ(run.ended, 1);
    EXPECT_NE(run.maker, std::this_thread::get_id());
    EXPECT_EQ(run.ender, run.maker);
}

TEST(BackgroundWriteTest, AFailedWriteGivesItsReasonAndStillEnds) {
    const TempDir temp;
    WriteRun run;
    BackgroundWrite write;
    const std::string name = temp.file("missing/copy.sff");
    // The parent directory does not exist, so the file cannot be opened. There is no make function
    // here, and end must still run once.
    write.start(name, run.bytes, sizeof run.bytes, nullptr, end, &run);
    Outcome status;
    EXPECT_EQ(write.finish(&status), -1);
    EXPECT_EQ(status.code, kFileCannotOpen);
    const std::string reason = describe(status);
    EXPECT_NE(reason.find("No such file or directory"), std::string::npos) << reason;
    EXPECT_EQ(run.ended, 1);
}

TEST(BackgroundWriteTest, WithoutAWriteThereIsNothingToWaitFor) {
    BackgroundWrite write;
    Outcome status;
    // A failure put in beforehand shows that finish resets the status even when no write was
    // started.
    status.code = kFileWriteFailed;
    EXPECT_EQ(write.finish(&status), 0);
    EXPECT_TRUE(status.ok());
    EXPECT_FALSE(write.running());
}

}  // namespace
