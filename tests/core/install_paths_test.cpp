// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/install_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DirectoryCase {
    const char* installationDir;
    const char* configured;
    const char* expected;
};

// Relative directories lie under the installation, absolute ones replace it;
// an installation at the root or with a trailing slash gives no double slash.
TEST(InstallPathsTest, ConfiguredDirectoryIsTakenUnderTheInstallationUnlessAbsolute) {
    const DirectoryCase cases[] = {
        {"/opt/zv", "share", "/opt/zv/share"},
        {"/opt/zv", "lib/locale", "/opt/zv/lib/locale"},
        {"/opt/zv/", "data", "/opt/zv/data"},
        {"/", "share", "/share"},
        {"/opt/zv", "/srv/zorvalit-data", "/srv/zorvalit-data"},
        {"/opt/zv", "/usr/lib/locale", "/usr/lib/locale"},
    };
    for (const DirectoryCase& c : cases) {
        EXPECT_EQ(installedDirectory(c.installationDir, c.configured), c.expected)
            << c.installationDir << " + " << c.configured;
    }
}

}  // namespace
