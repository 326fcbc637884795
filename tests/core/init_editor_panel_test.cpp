// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/test_support.h"
#include "core/window_fixture.h"

#include <unistd.h>

#include <climits>

namespace {

using InitEditorPanelTest = WindowTest;

// Even with nothing to load, start-up ends with the panel showing frame 0's
// torso (the built-in figure's: pointing up, length 1).
TEST_F(InitEditorPanelTest, FallbackStartRefreshesThePanel) {
    TempDir work;
    TempDir prefix;
    char previousDir[PATH_MAX];
    ASSERT_NE(getcwd(previousDir, sizeof previousDir), nullptr);
    ASSERT_EQ(chdir(work.path.c_str()), 0);
    editorState = nullptr;
    {
        StderrCapture quiet;
        initEditor(prefix.path.c_str());
    }
    htmlLog.close();
    ASSERT_EQ(chdir(previousDir), 0);

    const auto shown = [](const char* name) {
        return gtk_spin_button_get_value(GTK_SPIN_BUTTON(panelWidget(name)));
    };
    EXPECT_NEAR(shown("spinxy"), 900.0, 0.5);
    EXPECT_NEAR(shown("spinlength"), 1000.0, 0.5);
    EXPECT_NEAR(shown("spininterval"), 500.0, 0.5);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(panelWidget("combolimbs"))), 0);
}

}  // namespace
