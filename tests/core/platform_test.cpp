// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <time.h>

namespace {

std::string realPath(const char* path) {
    char resolved[PATH_MAX];
    return realpath(path, resolved) != nullptr ? resolved : "";
}

// The test executable lives in <build>/tests, as the editor lives in
// <build>/bin: the installation directory is <build> for both.
TEST(PlatformTest, InstallationDirectoryIsAboveTheExecutablesDirectory) {
    const char* build = std::getenv("ZORVALIT_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    char* directory = installationDirectory();
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(std::string(directory), realPath(build));
    g_free(directory);
}

TEST(PlatformTest, MillisecondCounterFollowsTheClock) {
    const std::uint32_t before = monotonicMilliseconds();
    const timespec pause{0, 120 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    const std::uint32_t elapsed = monotonicMilliseconds() - before;
    EXPECT_GE(elapsed, 120u);
    EXPECT_LT(elapsed, 2000u);
}

}  // namespace
