// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/playback_clock.h"
#include "panel/control_panel.h"
#include "panel/panel_refresh.h"
#include "panel/panel_widgets.h"
#include "support/scratch_data_home.h"

#include <cstring>

// Puts a real control panel on the display and works it through GTK calls, each followed by a run
// of the pending events so that its effects are complete when a test looks. The session, playback
// clock, undo history and panelWidgets are shared by the whole process, so SetUp and TearDown
// reset them between tests. A test then calls buildPanel, showPanel and startEditing in that
// order, or derives from ShownPanelTest, which does so. makeSequence and sameStoredValues give
// documents with known values and compare them.
std::string gtkInitOutput;

void initGtkOnce() {
    static bool initialised = false;
    if (initialised) return;
    initialised = true;
    useScratchDataHome();
    ::testing::internal::CaptureStderr();
    gtk_init(nullptr, nullptr);
    // Kept for the whole process, because the test that checks it need not be the one that
    // triggered the initialisation.
    gtkInitOutput = ::testing::internal::GetCapturedStderr();
}

void pumpEvents() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// The list is the caller's to free but the widgets still belong to the container, so the returned
// pointers last only as long as it holds them.
std::vector<GtkWidget*> childrenOf(GtkWidget* container) {
    std::vector<GtkWidget*> widgets;
    GList* children = gtk_container_get_children(GTK_CONTAINER(container));
    for (GList* c = children; c != nullptr; c = c->next) widgets.push_back(GTK_WIDGET(c->data));
    g_list_free(children);
    return widgets;
}

std::string itemLabel(GtkWidget* item) {
    // A separator is a menu item too, so it has to be recognised before a label is asked for.
    if (GTK_IS_SEPARATOR_MENU_ITEM(item)) return "---";
    const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item));
    return label != nullptr ? label : "";
}

// Values depend only on the frame and limb indices: limb 0 of frame 1 gets angleXY 0.01 + 0.1 =
// 0.11, and that frame has interval 200, frequency 2 and easing 1.
FrameSequence makeSequence(int count) {
    FrameSequence sequence;
    for (int i = 0; i < count; ++i) {
        Frame frame;
        for (int k = 0; k < kLimbCount; ++k) {
            Limb& limb = frame.limbs[k];
            limb.angleXY = 0.01f * float(k + 1) + 0.1f * float(i);
            limb.angleYZ = -0.02f * float(k + 1) + 0.05f * float(i);
            limb.angleZX = 0.03f * float(k) - 0.07f * float(i);
            limb.length = 0.25f + 0.125f * float(k) + 0.0625f * float(i);
        }
        frame.interval = 100 * (i + 1);
        frame.frequency = i + 1;
        frame.easing = static_cast<std::uint8_t>(i % 2);
        sequence.append(frame);
    }
    sequence.rebuildHierarchy(kLimbParents);
    return sequence;
}

namespace {

// Unlike ==, this tells 0.0f from -0.0f and finds a NaN equal to an identical NaN.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Parents, children and orientations are not compared, so a test that cares about the rig has to
// check them itself.
bool sameStoredValues(const Frame& a, const Frame& b) {
    if (a.interval != b.interval || a.frequency != b.frequency || a.easing != b.easing) return false;
    for (int k = 0; k < kLimbCount; ++k) {
        const Limb& p = a.limbs[k];
        const Limb& q = b.limbs[k];
        if (!sameBits(p.angleXY, q.angleXY) || !sameBits(p.angleYZ, q.angleYZ) ||
            !sameBits(p.angleZX, q.angleZX) || !sameBits(p.length, q.length)) {
            return false;
        }
    }
    return true;
}

bool sameStoredValues(const FrameSequence& a, const FrameSequence& b) {
    // Also keeps b.frameAt(i) in range below.
    if (a.count() != b.count()) return false;
    for (int i = 0; i < a.count(); ++i) {
        if (!sameStoredValues(a.frameAt(i), b.frameAt(i))) return false;
    }
    return true;
}

void PanelTest::SetUp() {
    initGtkOnce();
    // Steps of an earlier test's document would be undone on this one.
    clearUndoHistory();
    playbackClock = PlaybackClock{};
    session.state = EditorState{};
}

void PanelTest::TearDown() {
    session.state = EditorState{};
    // Null when the test never built a panel.
    if (window != nullptr) gtk_widget_destroy(window);
    window = nullptr;
    pumpEvents();
    // Last, since its pointers now lead to destroyed widgets.
    panelWidgets = PanelWidgets{};
}

void PanelTest::buildPanel() {
    // Must come before the build, which already fills some members such as labeldebug.
    panelWidgets = PanelWidgets{};
    window = createControlPanel();
}

void PanelTest::showPanel() {
    gtk_widget_show(window);
    pumpEvents();
}

void PanelTest::startEditing(int frameCount) {
    scene = Scene::ofSequence(makeSequence(frameCount));
    state = EditorState{};
    state.reset(&scene);
    refreshPanel();
    pumpEvents();
}

// Widgets are found by the name stored as object data on the window; an unknown name gives null.
GtkWidget* PanelTest::widget(const char* name) const {
    return GTK_WIDGET(g_object_get_data(G_OBJECT(window), name));
}

void PanelTest::setSpin(const char* name, double value) {
    // GTK signals no change when the spin already holds this value.
    gtk_spin_button_set_value(spin(name), value);
    pumpEvents();
}

void PanelTest::click(const char* name) {
    gtk_button_clicked(GTK_BUTTON(widget(name)));
    pumpEvents();
}

void PanelTest::setActive(const char* name, bool active) {
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget(name)), active);
    pumpEvents();
}

void PanelTest::pickItem(const char* name, int item) {
    gtk_combo_box_set_active(GTK_COMBO_BOX(widget(name)), item);
    pumpEvents();
}

GtkEntry* PanelTest::comboEntry(const char* name) const {
    return GTK_ENTRY(gtk_bin_get_child(GTK_BIN(widget(name))));
}

std::string PanelTest::labelText(const char* name) const { return gtk_label_get_text(GTK_LABEL(widget(name))); }

std::string PanelTest::messageLineText() const {
    // GTK returns a new string to be freed, or null when no tooltip is set.
    gchar* tooltip = gtk_widget_get_tooltip_text(widget("labeldebug"));
    const std::string text = tooltip != nullptr ? tooltip : "";
    g_free(tooltip);
    return text;
}

void PanelTest::press(guint key, GdkModifierType modifiers) {
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    ASSERT_TRUE(gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), key, &keys, &count));
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    // gdk_event_free releases the event's window, so the event needs a reference of its own.
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.state = modifiers;
    event->key.keyval = key;
    event->key.hardware_keycode = guint16(keys[0].keycode);
    event->key.group = guint8(keys[0].group);
    g_free(keys);
    gtk_main_do_event(event);
    gdk_event_free(event);
    pumpEvents();
}

void ShownPanelTest::SetUp() {
    PanelTest::SetUp();
    buildPanel();
    showPanel();
    // The refresh in here needs the panelWidgets members that are set only once the window is
    // shown.
    startEditing(5);
}
