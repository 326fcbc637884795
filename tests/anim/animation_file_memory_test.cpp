// SPDX-License-Identifier: GPL-3.0-or-later
// A file whose frames do not fit in the memory a process may take.
#include "anim/frame_sequence.h"

#include "reasons/reason.h"
#include "support/frame_builders.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORVALIT_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZORVALIT_TEST_UNDER_ASAN 1
#endif

// A complete file of `count` all-zero frames, sparse so that it costs no disk.
bool writeSparseAnimation(const std::string& path, std::int32_t count) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    const unsigned char header[4] = {static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
                                     static_cast<unsigned char>(count >> 16), static_cast<unsigned char>(count >> 24)};
    const bool done = ::write(fd, header, 4) == 4 && ::ftruncate(fd, off_t(4) + off_t(count) * 233) == 0;
    return ::close(fd) == 0 && done;
}

// The address space in use now, in bytes.
rlim_t addressSpaceInUse() {
    unsigned long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
    return rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
}

// Set by the loader between its check of the whole file and the reading
// of its frames.
bool fileWasChecked = false;

// Both loads, in a child process limited to a little more address space
// than it uses: refused with the reason, the document as it was, and before
// the file is read, even when it holds 500 GB of records.
TEST(AnimationFileMemory, ALoadThatCannotGetTheMemoryIsRefusedBeforeReadingAndChangesNothing) {
#ifdef ZORVALIT_TEST_UNDER_ASAN
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#endif
    TempDir dir("zorvalit-memory");
    const struct {
        const char* what;
        std::int32_t count;
    } cases[] = {
        {"2 000 000 frames: 466 MB on disk, about 2.7 GB in memory", 2000000},
        {"2 147 483 647 frames: 500 GB on disk, about 3 TB in memory", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string huge = dir.file("huge.sff");
        if (!writeSparseAnimation(huge, c.count)) {
            ADD_FAILURE() << "this file system holds no sparse file that long";
            continue;
        }
        const std::string expected = huge + ": not enough memory for " + std::to_string(c.count) + " frames";

        for (const bool replacing : {false, true}) {
            SCOPED_TRACE(replacing ? "loadReplacing" : "load");
            int pipeEnds[2];
            ASSERT_EQ(::pipe(pipeEnds), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(pipeEnds[0]);
                FrameSequence document = standingSequence({40, 50, 60});
                betweenLoadPasses = [](const char*) { fileWasChecked = true; };
                const rlimit limit{addressSpaceInUse() + (rlim_t(256) << 20), RLIM_INFINITY};
                ::setrlimit(RLIMIT_AS, &limit);
                Outcome status;
                const std::int32_t result = replacing ? document.loadReplacing(huge.c_str(), &status)
                                                      : document.load(huge.c_str(), &status);
                std::string outcome = std::to_string(result) + " " + std::to_string(status.code) + " " +
                                      std::to_string(document.count());
                for (std::int32_t i = 0; i < document.count() && i < 3; ++i) {
                    outcome += " " + std::to_string(document.interval(i));
                }
                outcome += (fileWasChecked ? " checked " : " ") + describe(status);
                const bool sent = ::write(pipeEnds[1], outcome.data(), outcome.size()) == ssize_t(outcome.size());
                ::_exit(sent ? 0 : 1);
            }
            ::close(pipeEnds[1]);
            std::string outcome;
            char buffer[512];
            for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, std::size_t(n));
            ::close(pipeEnds[0]);
            int wait = 0;
            ASSERT_EQ(::waitpid(child, &wait, 0), child);
            EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 0) << "the child ended by signal " << WTERMSIG(wait);
            EXPECT_EQ(outcome, "-1 " + std::to_string(kFileNoMemory) + " 3 40 50 60 " + expected);
        }
        ::unlink(huge.c_str());
    }
}

}  // namespace
