// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/file_extension.h"

#include <gtest/gtest.h>

namespace {

TEST(FileExtensionTest, ANameWithoutAnExtensionGetsTheChosenOne) {
    struct Case {
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {
        {"/t/jumpingjack", "/t/jumpingjack.sff"},
        {"jumpingjack", "jumpingjack.sff"},
        {"/t/walk.sff", "/t/walk.sff"},
        {"/t/WALK.SFF", "/t/WALK.SFF"},
        {"/t/my.walk", "/t/my.walk"},              // another extension: kept as typed
        {"/t/walk.sff.bak", "/t/walk.sff.bak"},
        {"/t/.hidden", "/t/.hidden.sff"},          // the leading dot hides, it starts no extension
        {"/t/..hidden", "/t/..hidden.sff"},
        {"/t/.hidden.sff", "/t/.hidden.sff"},
        {"/t/walk.", "/t/walk.sff"},               // a trailing dot waits for the extension
        {"/t/my.walk.", "/t/my.walk.sff"},
        {"/t/dir.v2/walk", "/t/dir.v2/walk.sff"},  // the folder's dot is not the name's
        {"dir.v2/walk", "dir.v2/walk.sff"},
        {"/t/dir.v2/walk.sff", "/t/dir.v2/walk.sff"},
        {"/t/", "/t/"},                            // no file named: nothing to add to
        {"/t/..", "/t/.."},
        {".", "."},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(withDefaultExtension(c.typed, ".sff"), c.saved) << c.typed;
}

// The export's formats need their extension after any other.
TEST(FileExtensionTest, AnExtensionIsAddedAfterAnother) {
    EXPECT_EQ(withExtension("/t/walk.sff", ".gif"), "/t/walk.sff.gif");
    EXPECT_EQ(withExtension("/t/walk.", ".gif"), "/t/walk.gif");
    EXPECT_EQ(withExtension("/t/dir.v2/", ".gif"), "/t/dir.v2/");
}

}  // namespace
