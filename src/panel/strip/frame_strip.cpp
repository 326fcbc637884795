// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/strip/frame_strip.h"

#include "editing/editing_session.h"
#include "editing/frame_commands.h"
#include "editing/session_changes.h"
#include "panel/menus/menu_commands.h"
#include "panel/panel_access.h"
#include "panel/strip/frame_strip_layout.h"
#include "panel/strip/frame_strip_paint.h"

#include <gdk/gdkkeysyms.h>

#include <array>
#include <vector>

namespace {

// What a drawn thumbnail showed: the fields it is drawn from.
struct ShownCell {
    std::int32_t index = 0;
    bool current = false;
    std::int32_t interval = 0;
    std::array<float, 4 * kLimbCount> pose{};
};

struct ShownCamera {
    float yaw, pitch, distance;
    bool operator!=(const ShownCamera& o) const { return yaw != o.yaw || pitch != o.pitch || distance != o.distance; }
};

struct FrameStrip {
    GtkWidget* area = nullptr;
    GtkWidget* menu = nullptr;
    GtkWidget* deleteItem = nullptr;
    std::int32_t count = -1;
    std::int32_t current = -1;
    ShownCamera camera{0, 0, 0};
    ThumbnailFraming framing;        // as framingOf gave it when the frames last changed
    std::vector<ShownCell> shown;   // the thumbnails in view, as drawn
    std::int32_t dragFrom = -1;
};

FrameStrip strip;

ShownCell cellOf(const Frame& frame, std::int32_t index, bool current) {
    ShownCell cell;
    cell.index = index;
    cell.current = current;
    cell.interval = frame.interval;
    for (int i = 0; i < kLimbCount; ++i) {
        const Limb& l = frame.limbs[i];
        cell.pose[4 * i] = l.angleXY;
        cell.pose[4 * i + 1] = l.angleYZ;
        cell.pose[4 * i + 2] = l.angleZX;
        cell.pose[4 * i + 3] = l.length;
    }
    return cell;
}

bool sameCell(const ShownCell& a, const ShownCell& b) {
    return a.current == b.current && a.interval == b.interval && a.pose == b.pose;
}

ShownCamera cameraOf(const EditorState& state) { return {state.yaw, state.pitch, state.cameraDistance}; }

GtkAdjustment* scrolling() {
    GtkWidget* viewport = gtk_widget_get_parent(strip.area);
    return viewport != nullptr ? gtk_viewport_get_hadjustment(GTK_VIEWPORT(viewport)) : nullptr;
}

void bringIntoView(std::int32_t index) {
    GtkAdjustment* adjustment = scrolling();
    if (adjustment == nullptr) return;
    gtk_adjustment_clamp_page(adjustment, cellLeft(index), cellLeft(index) + kThumbnailCellWidth);
}

void forgetCellsOutOfView() {
    GtkAdjustment* adjustment = scrolling();
    if (adjustment == nullptr) return;
    const CellRange view = cellsInSpan(gtk_adjustment_get_value(adjustment), gtk_adjustment_get_page_size(adjustment),
                                       strip.count);
    std::vector<ShownCell> kept;
    for (const ShownCell& cell : strip.shown) {
        if (cell.index >= view.first && cell.index < view.end) kept.push_back(cell);
    }
    strip.shown.swap(kept);
}

void remember(const ShownCell& drawn) {
    for (ShownCell& cell : strip.shown) {
        if (cell.index == drawn.index) {
            cell = drawn;
            return;
        }
    }
    strip.shown.push_back(drawn);
}

gboolean onStripExpose(GtkWidget* area, GdkEventExpose* event, gpointer) {
    const EditorState* state = editableState();
    if (state == nullptr) return TRUE;
    const FrameSequence& sequence = state->poses();
    cairo_t* cr = gdk_cairo_create(area->window);
    gdk_cairo_region(cr, event->region);
    cairo_clip(cr);
    paintSceneStrip(cr, *state->scene, state->currentFrame, *state, strip.framing, event->area.x, event->area.width);
    cairo_destroy(cr);
    const CellRange drawn = cellsInSpan(event->area.x, event->area.width, sequence.count());
    for (std::int32_t i = drawn.first; i < drawn.end; ++i) {
        remember(cellOf(sequence.frameAt(i), i, i == state->currentFrame));
    }
    forgetCellsOutOfView();
    return TRUE;
}

void popUpMenu(guint button, guint32 time) {
    const EditorState* state = editableState();
    if (state == nullptr) return;
    // The last frame left is never deleted.
    gtk_widget_set_sensitive(strip.deleteItem, state->scene->count() > 1);
    gtk_menu_popup(GTK_MENU(strip.menu), nullptr, nullptr, nullptr, nullptr, button, time);
}

gboolean onStripButtonPress(GtkWidget* area, GdkEventButton* event, gpointer) {
    const EditorState* state = editableState();
    if (state == nullptr || event->type != GDK_BUTTON_PRESS) return FALSE;
    gtk_widget_grab_focus(area);
    // Beyond the last thumbnail there is no frame to act on.
    if (event->x >= cellLeft(state->scene->count())) return TRUE;
    const std::int32_t frame = cellAt(event->x, state->scene->count());
    goToFrame(frame);
    if (event->button == 1) strip.dragFrom = frame;
    if (event->button == 3) popUpMenu(event->button, event->time);
    return TRUE;
}

gboolean onStripButtonRelease(GtkWidget*, GdkEventButton* event, gpointer) {
    const std::int32_t from = strip.dragFrom;
    strip.dragFrom = -1;
    const EditorState* state = editableState();
    if (state == nullptr || event->button != 1 || from < 0 || from >= state->scene->count()) return FALSE;
    const std::int32_t to = cellAt(event->x, state->scene->count());
    if (to != from) moveFrameTo(from, to);
    return TRUE;
}

gboolean onStripKeyPress(GtkWidget*, GdkEventKey* event, gpointer) {
    const guint plainModifiers = GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK;
    if ((event->state & plainModifiers) != 0) return FALSE;
    switch (event->keyval) {
    case GDK_Delete:
    case GDK_KP_Delete:
    case GDK_BackSpace:
        runMenuCommand(MenuCommand::DeleteFrame);
        return TRUE;
    default:
        return FALSE;
    }
}

gboolean onStripPopupMenu(GtkWidget*, gpointer) {
    popUpMenu(0, gtk_get_current_event_time());
    return TRUE;
}

void onMenuItemActivate(GtkMenuItem*, gpointer command) {
    runMenuCommand(static_cast<MenuCommand>(GPOINTER_TO_INT(command)));
}

GtkWidget* addMenuItem(GtkWidget* menu, MenuCommand command) {
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(commandCaption(command));
    g_signal_connect(item, "activate", G_CALLBACK(onMenuItemActivate), GINT_TO_POINTER(int(command)));
    gtk_widget_show(item);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    return item;
}

void onStripDestroy(GtkWidget*, gpointer) { strip = FrameStrip{}; }

}  // namespace

GtkWidget* createFrameStrip() {
    GtkWidget* area = gtk_drawing_area_new();
    GTK_WIDGET_SET_FLAGS(area, GTK_CAN_FOCUS);
    gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK);
    gtk_widget_set_size_request(area, 0, kThumbnailCellHeight);
    g_signal_connect(area, "expose-event", G_CALLBACK(onStripExpose), nullptr);
    g_signal_connect(area, "button-press-event", G_CALLBACK(onStripButtonPress), nullptr);
    g_signal_connect(area, "button-release-event", G_CALLBACK(onStripButtonRelease), nullptr);
    g_signal_connect(area, "key-press-event", G_CALLBACK(onStripKeyPress), nullptr);
    g_signal_connect(area, "popup-menu", G_CALLBACK(onStripPopupMenu), nullptr);
    g_signal_connect(area, "destroy", G_CALLBACK(onStripDestroy), nullptr);
    gtk_widget_show(area);

    GtkWidget* menu = gtk_menu_new();
    addMenuItem(menu, MenuCommand::DuplicateFrame);
    GtkWidget* deleteItem = addMenuItem(menu, MenuCommand::DeleteFrame);
    addMenuItem(menu, MenuCommand::Copy);
    addMenuItem(menu, MenuCommand::Paste);
    gtk_menu_attach_to_widget(GTK_MENU(menu), area, nullptr);

    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    // A scroll bar always there keeps the strip's height, which scripts count on.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_ALWAYS, GTK_POLICY_NEVER);
    gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(scrolled), area);
    gtk_viewport_set_shadow_type(GTK_VIEWPORT(gtk_widget_get_parent(area)), GTK_SHADOW_NONE);
    gtk_widget_set_size_request(scrolled, -1, kFrameStripHeight);
    gtk_widget_show(scrolled);

    strip = FrameStrip{};
    strip.area = area;
    strip.menu = menu;
    strip.deleteItem = deleteItem;
    return scrolled;
}

void refreshFrameStrip() {
    const EditorState* state = editableState();
    if (strip.area == nullptr || state == nullptr) return;
    const FrameSequence& sequence = state->poses();
    const bool moved = strip.current != state->currentFrame;
    strip.current = state->currentFrame;
    if (sequence.count() != strip.count || cameraOf(*state) != strip.camera) {
        strip.count = sequence.count();
        strip.camera = cameraOf(*state);
        strip.shown.clear();
        gtk_widget_set_size_request(strip.area, cellLeft(strip.count), kThumbnailCellHeight);
        gtk_widget_queue_draw(strip.area);
    } else {
        for (const ShownCell& cell : strip.shown) {
            const bool current = cell.index == state->currentFrame;
            if (sameCell(cell, cellOf(sequence.frameAt(cell.index), cell.index, current))) continue;
            gtk_widget_queue_draw_area(strip.area, cellLeft(cell.index), 0, kThumbnailCellWidth, kThumbnailCellHeight);
        }
    }
    if (moved) bringIntoView(state->currentFrame);
}

void followSessionInStrip(unsigned changes) {
    const EditorState* state = editableState();
    if (state != nullptr && (changes & (kFramesChanged | kSelectedFigureChanged)) != 0) {
        const ThumbnailFraming framing = framingOf(*state->scene);
        // Another figure's change, or a new framing, shows in every cell.
        if (framing != strip.framing || state->scene->figureCount() > 1) {
            strip.framing = framing;
            strip.shown.clear();
            if (strip.area != nullptr) gtk_widget_queue_draw(strip.area);
        }
    }
    refreshFrameStrip();
}
