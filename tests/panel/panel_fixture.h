// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editing_session.h"
#include "editing/editor_state.h"
#include "anim/frame_sequence.h"
#include "support/scripted_clock.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <vector>

// What GTK printed while it was initialised for this process.
extern std::string gtkInitOutput;

// Initialises GTK once per process, capturing what it prints.
void initGtkOnce();
// Runs every event GTK has pending, never waiting for more.
void pumpEvents();

// The container's children in order.
std::vector<GtkWidget*> childrenOf(GtkWidget* container);
// A menu item's caption with its mnemonic underscore, "---" for a separator.
std::string itemLabel(GtkWidget* item);

// A sequence of `count` frames whose limbs, intervals, frequencies and
// easings all differ, with the rig's hierarchy.
FrameSequence makeSequence(int count);

// True when the stored values (angles, lengths, interval, frequency, easing)
// of the two frames are bit for bit the same.
bool sameStoredValues(const Frame& a, const Frame& b);
bool sameStoredValues(const FrameSequence& a, const FrameSequence& b);

// A real panel on the test's display, over a real document.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the hidden panel; panelWidgets is cleared first.
    void buildPanel();
    // Shows it, as start-up does, and lets GTK realize it.
    void showPanel();
    // Points the editor at `scene`, one figure of `frameCount` frames, with
    // fresh working values and refreshes.
    void startEditing(int frameCount);

    GtkWidget* widget(const char* name) const;
    GtkSpinButton* spin(const char* name) const { return GTK_SPIN_BUTTON(widget(name)); }
    double shown(const char* name) const { return gtk_spin_button_get_value(spin(name)); }
    void setSpin(const char* name, double value);
    void click(const char* name);
    void setActive(const char* name, bool active);
    void pickItem(const char* name, int item);
    GtkEntry* comboEntry(const char* name) const;
    std::string labelText(const char* name) const;
    // The whole message of the message line, which shortens a long one to
    // fit; its tooltip holds it all.
    std::string messageLineText() const;
    // A key press as the X server would send it to the panel window.
    void press(guint key, GdkModifierType modifiers);

    // The first figure's poses.
    FrameSequence& document() { return scene.posesToEdit(0); }
    const FrameSequence& document() const { return scene.poses(0); }
    const Frame& frame(int i) const { return document().frameAt(i); }
    const Limb& limb(int frameIndex, int limbId) const { return document().frameAt(frameIndex).limbs[limbId]; }

    const ScriptedClock scripted;
    GtkWidget* window = nullptr;
    Scene& scene = session.scene;
    EditorState& state = session.state;
};

// PanelTest with the panel shown and editing a document of five frames.
class ShownPanelTest : public PanelTest {
protected:
    void SetUp() override;
};
