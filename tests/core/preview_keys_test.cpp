// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/preview_keys.h"
#include "core/window_fixture.h"
#include "panel/dialogs/user_guide.h"
#include "pose/standing_pose.h"
#include "pose/symmetry.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <SDL.h>
#include <gdk/gdkkeysyms.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Pushes SDL key presses at the preview and checks that the real tick turns them into the same
// results as the panel's own controls: moving through frames, playback, saving, the pose shortcuts
// and the user guide. The fixture supplies five frames, and its press helper queues one key,
// advances the scripted clock and runs one tick, so a test can look at the session and the widgets
// straight afterwards. The last test needs no window and checks the translation from SDL keys to
// GDK keys row by row.
std::vector<std::string> openedUris;

// Takes the place of the desktop opener while a test runs: it records the address and launches
// nothing.
int noteOpenedUri(GtkWindow*, const char* uri, std::string*) {
    openedUris.push_back(uri);
    return 0;
}

class PreviewKeysTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (int i = 0; i < 5; ++i) {
            Frame frame = standingFrame();
            // Frame i lasts 100 * (i + 1) ms, so the interval alone tells which frame is shown.
            frame.interval = 100 * (i + 1);
            session.scene.append(frame);
        }
        session.scene.rebuildHierarchy(kLimbParents);
        refreshPanel();
    }
    // Stops playback and empties the file entry before the base class tears down, so a test that
    // ended early leaves neither behind.
    void TearDown() override {
        GtkToggleButton* preview = GTK_TOGGLE_BUTTON(panelWidget("togglepreview"));
        if (gtk_toggle_button_get_active(preview)) gtk_toggle_button_set_active(preview, FALSE);
        gtk_entry_set_text(GTK_ENTRY(panelWidget("entryfile")), "");
        WindowTest::TearDown();
    }

    // A key pressed in the preview, as SDL reports it, and the tick that
    // reads it.
    static void press(SDLKey key, int modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        event.key.keysym.mod = SDLMod(modifiers);
        ASSERT_EQ(SDL_PushEvent(&event), 0);
        scriptedNow += 100;
        // A GLib source that returns FALSE is removed, so tick has to return TRUE after the key.
        // The loop below lets pending GTK work finish before the caller reads any widget.
        EXPECT_TRUE(tick(nullptr));
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    }

    static double shownFrameNumber() {
        return gtk_spin_button_get_value(GTK_SPIN_BUTTON(panelWidget("spinframenumber")));
    }
    // Goes through the spin so that its handler moves the current frame too. GTK emits no change
    // if the spin already shows this number.
    static void showFrame(int frame) {
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(panelWidget("spinframenumber")), frame);
    }
};

// Both frame numbers count from zero; to equals from where the key must do nothing.
struct StepCase {
    SDLKey key;
    int modifiers;
    int from, to;
};

// Five frames: FRAME NUMBER's wrap rules at both ends.
const StepCase kSteps[] = {
    {SDLK_PAGEDOWN, KMOD_NONE, 2, 3}, {SDLK_PAGEDOWN, KMOD_NONE, 4, 0}, {SDLK_PAGEUP, KMOD_NONE, 2, 1},
    {SDLK_PAGEUP, KMOD_NONE, 0, 4},   {SDLK_HOME, KMOD_NONE, 3, 0},     {SDLK_END, KMOD_NONE, 1, 4},
    {SDLK_PAGEDOWN, KMOD_LSHIFT, 1, 2},
    // With Ctrl or Alt these keys mean nothing in the preview.
    {SDLK_PAGEDOWN, KMOD_LCTRL, 1, 1}, {SDLK_END, KMOD_LALT, 1, 1},
};

TEST_F(PreviewKeysTest, PageKeysHomeAndEndMoveThroughTheFramesAsFrameNumberDoes) {
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + " from " + std::to_string(c.from));
        showFrame(c.from);
        ASSERT_EQ(session.state.currentFrame, c.from);
        press(c.key, c.modifiers);
        EXPECT_EQ(session.state.currentFrame, c.to);
        EXPECT_EQ(shownFrameNumber(), c.to);
        // The interval sits in another control, so it shows that the panel loaded the new frame:
        // Page Down from frame 4 wraps to frame 0 and must show 100.
        EXPECT_EQ(gtk_spin_button_get_value(GTK_SPIN_BUTTON(panelWidget("spininterval"))), 100 * (c.to + 1));
    }
}

TEST_F(PreviewKeysTest, SpaceStartsAndStopsPlaybackAndThePreviewToggleFollows) {
    GtkToggleButton* preview = GTK_TOGGLE_BUTTON(panelWidget("togglepreview"));
    press(SDLK_SPACE);
    EXPECT_EQ(session.state.playing, 1);
    EXPECT_TRUE(gtk_toggle_button_get_active(preview));
    press(SDLK_SPACE);
    EXPECT_EQ(session.state.playing, 0);
    EXPECT_FALSE(gtk_toggle_button_get_active(preview));

    // As with PREVIEW itself: one frame does not play.
    while (session.scene.count() > 1) session.scene.eraseFrame(session.scene.count() - 1);
    // Playback may have moved past the one frame that remains, so the index is put back by hand.
    session.state.currentFrame = 0;
    press(SDLK_SPACE);
    EXPECT_EQ(session.state.playing, 0);
    EXPECT_FALSE(gtk_toggle_button_get_active(preview));
}

TEST_F(PreviewKeysTest, CtrlSInThePreviewSavesUnderTheEnteredName) {
    const TempDir temp{"zorvalit-preview-keys"};
    const std::string name = temp.file("walk.sff");
    gtk_entry_set_text(GTK_ENTRY(panelWidget("entryfile")), name.c_str());
    press(SDLK_s);
    EXPECT_FALSE(g_file_test(name.c_str(), G_FILE_TEST_EXISTS)) << "S alone is no command";
    // Right Ctrl must work like the left one, and Num Lock, which SDL reports among the modifiers,
    // must not spoil the shortcut.
    press(SDLK_s, KMOD_RCTRL | KMOD_NUM);
    FrameSequence saved;
    ASSERT_EQ(saved.load(name.c_str()), 0);
    EXPECT_EQ(saved.count(), 5);
    // The last of the five frames was given 100 * (4 + 1) = 500 ms, so the file holds that frame's
    // own data.
    EXPECT_EQ(saved.interval(4), 500);
}

// The pose shortcuts work in the preview as in the panel.
TEST_F(PreviewKeysTest, PoseShortcutsInThePreviewMirrorAndCopySides) {
    const struct {
        SDLKey key;
        int modifiers;
        void (*expected)(Frame&);
    } cases[] = {
        {SDLK_m, KMOD_LCTRL, [](Frame& f) { mirrorPose(f); }},
        {SDLK_r, KMOD_LCTRL | KMOD_LSHIFT, [](Frame& f) { copySide(f, BodySide::Right); }},
        {SDLK_l, KMOD_RCTRL | KMOD_RSHIFT, [](Frame& f) { copySide(f, BodySide::Left); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        showFrame(1);
        // The two sides must differ first: mirroring a symmetric pose, or copying one of its
        // sides, changes nothing, and the check would pass without the shortcut.
        session.scene.adjustLimb(0, 1, ARMUPR, 0.7f, 0.1f, -0.2f, 0.0f, 1);
        session.scene.adjustLimb(0, 1, LEGUPL, -0.3f, 0.0f, 0.4f, 0.0f, 1);
        // Copied after the adjustments and before the key. The cases share frame 1, so each builds
        // on the pose the previous one left there.
        Frame expected = session.scene.frameAt(0, 1);
        c.expected(expected);
        press(c.key, c.modifiers);
        for (int k = TORSO; k < kLimbCount; ++k) {
            EXPECT_EQ(session.scene.frameAt(0, 1).limbs[k].angleXY, expected.limbs[k].angleXY) << k;
            EXPECT_EQ(session.scene.frameAt(0, 1).limbs[k].angleZX, expected.limbs[k].angleZX) << k;
        }
    }
}

TEST_F(PreviewKeysTest, F1InThePreviewOpensTheUserGuide) {
    const TempDir temp{"zorvalit-preview-keys"};
    const std::string guide = temp.file("README.md");
    ASSERT_TRUE(writeFile(guide, "# Zorvalit\n"));
    setUserGuidePath(guide);
    openedUris.clear();
    uriOpener = noteOpenedUri;
    press(SDLK_F1);
    press(SDLK_F1, KMOD_LCTRL);   // Ctrl+F1 is no shortcut
    // The opener and the guide's path outlive this test, so both are put back before the result is
    // checked.
    uriOpener = openWithDesktop;
    setUserGuidePath(std::string());
    // One entry is expected, from plain F1 alone. The canonical path has symbolic links resolved,
    // which matters where the temporary directory is reached through one.
    EXPECT_EQ(openedUris, std::vector<std::string>{"file://" + std::filesystem::canonical(guide).string()});
}

// All three keys wait in the queue for a single tick. End goes to frame 4, then each Page Up steps
// back, to 3 and to 2. Were End handled last the result would be 4, and a tick that took just one
// key would also stop at 4.
TEST_F(PreviewKeysTest, KeysPressedTogetherRunInTheirOrder) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    for (SDLKey key : {SDLK_END, SDLK_PAGEUP, SDLK_PAGEUP}) {
        // SDL_PushEvent copies the event into the queue, so the same struct can be changed and
        // pushed again.
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }
    scriptedNow += 100;
    tick(nullptr);
    EXPECT_EQ(session.state.currentFrame, 2);
}

// Where known is false the translation must refuse the key, and the GDK fields of that row are not
// compared.
struct KeyCase {
    SDLKey sdlKey;
    int sdlModifiers;
    bool known;
    guint gdkKey;
    int gdkModifiers;
};

// Caps Lock and Num Lock must drop out of the result: Left Ctrl with both gives GDK_CONTROL_MASK
// alone. Left and right Ctrl give the same mask, and Right Alt becomes GDK_MOD1_MASK.
const KeyCase kKeys[] = {
    {SDLK_s, KMOD_LCTRL, true, GDK_s, GDK_CONTROL_MASK},
    {SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, true, GDK_z, GDK_CONTROL_MASK | GDK_SHIFT_MASK},
    {SDLK_q, KMOD_LCTRL | KMOD_CAPS | KMOD_NUM, true, GDK_q, GDK_CONTROL_MASK},
    {SDLK_o, KMOD_LCTRL | KMOD_RALT, true, GDK_o, GDK_CONTROL_MASK | GDK_MOD1_MASK},
    {SDLK_PAGEUP, KMOD_NONE, true, GDK_Page_Up, 0},
    {SDLK_PAGEDOWN, KMOD_NONE, true, GDK_Page_Down, 0},
    {SDLK_HOME, KMOD_NONE, true, GDK_Home, 0},
    {SDLK_END, KMOD_NONE, true, GDK_End, 0},
    {SDLK_SPACE, KMOD_NONE, true, GDK_space, 0},
    {SDLK_TAB, KMOD_LSHIFT, true, GDK_Tab, GDK_SHIFT_MASK},
    {SDLK_0, KMOD_NONE, true, GDK_0, 0},
    {SDLK_7, KMOD_NONE, true, GDK_7, 0},
    {SDLK_F1, KMOD_NONE, true, GDK_F1, 0},
    // The camera keys and Escape are read as held keys.
    {SDLK_LEFT, KMOD_NONE, false, 0, 0},
    {SDLK_ESCAPE, KMOD_NONE, false, 0, 0},
    {SDLK_F2, KMOD_NONE, false, 0, 0},
};

TEST(PreviewKeyNames, SdlKeysBecomeTheGdkKeysTheCommandsTake) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdlKey));
        SDL_keysym key{};
        key.sym = c.sdlKey;
        key.mod = SDLMod(c.sdlModifiers);
        guint gdkKey = 0;
        GdkModifierType modifiers = GdkModifierType(0);
        ASSERT_EQ(gdkKeyOf(key, &gdkKey, &modifiers), c.known);
        if (!c.known) continue;
        EXPECT_EQ(gdkKey, c.gdkKey);
        EXPECT_EQ(int(modifiers), c.gdkModifiers);
    }
}

}  // namespace
