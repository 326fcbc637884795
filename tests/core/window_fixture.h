// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/easing.h"
#include "core/camera_keys.h"
#include "core/editor.h"
#include "core/platform.h"
#include "core/tick.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "editing/playback_clock.h"
#include "panel/control_panel.h"
#include "panel/dialogs/question_dialog.h"
#include "panel/panel_refresh.h"
#include "pose/standing_pose.h"
#include "preview/preview_window.h"
#include "support/scratch_data_home.h"
#include "support/scripted_clock.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>

// The real panel, shown, and the real preview window, opened once for the
// whole test program; each test gets a fresh editor state and scripted
// platform seams. Both stay open until the process ends: closing the preview
// unloads Mesa's driver, whose allocations kept until exit would then be
// reported in an unknown module, beyond the system-library suppressions.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (panel != nullptr) return;
        useScratchDataHome();
        gtk_init(nullptr, nullptr);
        panel = createControlPanel();
        gtk_widget_show(panel);
        openPreview();
    }

    void SetUp() override {
        ASSERT_NE(previewSurface, nullptr);
        // The panel shows the fresh state's settings, whatever an earlier
        // test left in its widgets; the refresh needs a frame to show.
        session.scene = Scene();
        session.scene.append(standingFrame());
        session.state.reset(&session.scene);
        refreshPanel();
        session.scene = Scene();
        // Untitled and unchanged, with no undo step of an earlier test's: a
        // quit would otherwise ask to save it.
        startEditingDocument("");
        fillEasingTable();
        playbackClock = PlaybackClock{};
        redrawState = RedrawState{};
        drainEvents();   // what the window received before is not this test's
        swaps = 0;
        std::fill(std::begin(keyState), std::end(keyState), std::int16_t(0));
        std::fill(std::begin(held), std::end(held), std::int16_t(0));
        scriptedNow = 0;
        focused = true;
        millisecondCounter = scriptedCounter;
        previewFocusTest = scriptedFocus;
        pointerOver = false;
        previewPointerTest = scriptedPointer;
        keyStateReader = scriptedKeys;
        bufferSwap = countedSwap;
        questionRunner = unexpectedQuestion;
    }
    void TearDown() override {
        millisecondCounter = monotonicMilliseconds;
        previewFocusTest = previewHasFocus;
        previewPointerTest = previewHasPointer;
        keyStateReader = asyncKeyState;
        bufferSwap = swapPreviewBuffers;
        questionRunner = gtk_dialog_run;
        session.scene = Scene();
        session.state = EditorState{};
    }

    static GtkWidget* panelWidget(const char* name) {
        return GTK_WIDGET(g_object_get_data(G_OBJECT(panel), name));
    }

    // No test here answers a question: one that is put (save the changes?)
    // fails the test instead of waiting for an answer that never comes.
    static gint unexpectedQuestion(GtkDialog* dialog) {
        ADD_FAILURE() << "unexpected question: " << gtk_window_get_title(GTK_WINDOW(dialog));
        return GTK_RESPONSE_CANCEL;
    }

    static bool scriptedFocus() { return focused; }
    static bool scriptedPointer() { return pointerOver; }
    static std::int16_t scriptedKeys(int virtualKey) { return held[virtualKey]; }
    // Swaps for real, so that the picture can be read back, and counts them.
    static void countedSwap() {
        ++swaps;
        swapPreviewBuffers();
    }

    static inline GtkWidget* panel = nullptr;
    static inline bool focused = true;
    static inline bool pointerOver = false;   // the pointer is over the preview
    static inline std::int16_t held[kKeyCodeCount] = {};
    static inline int swaps = 0;
};
