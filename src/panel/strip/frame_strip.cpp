// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/strip/frame_strip.h"

#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/frame_commands.h"
#include "editing/frames_touched.h"
#include "editing/session_changes.h"
#include "editing/timing_scale.h"
#include "panel/menus/menu_commands.h"
#include "panel/panel_access.h"
#include "panel/strip/frame_strip_layout.h"
#include "panel/strip/frame_strip_paint.h"
#include "panel/strip/followed_framing.h"

#include <gdk/gdkkeysyms.h>

#include <array>
#include <vector>

namespace {

// What a drawn thumbnail showed: the fields it is drawn from.
struct ShownCell {
    // Tells which cell this is and is not part of sameCell's comparison, whose two cells stand for
    // the same frame.
    std::int32_t index = 0;
    CellMark mark = CellMark::Plain;
    bool focused = false;
    std::int32_t interval = 0;
    std::int32_t frequency = 0;
    std::uint8_t easing = 0;
    std::array<float, 4 * kLimbCount> pose{};
};

// The view angles and distance the thumbnails were last drawn with. They are compared exactly, so
// the slightest turn or zoom redraws the whole strip.
struct ShownCamera {
    float yaw, pitch, distance;
    bool operator!=(const ShownCamera& o) const { return yaw != o.yaw || pitch != o.pitch || distance != o.distance; }
};

// Everything the one strip keeps between events. The widget pointers are null while no strip
// exists, and the functions called from outside test them before they act.
struct FrameStrip {
    GtkWidget* area = nullptr;
    GtkWidget* intervalEntry = nullptr;   // over the interval being edited in place; hidden otherwise
    // -1 while no interval is being edited. The entry's handlers go by this number, not by whether
    // the entry is visible.
    std::int32_t editedFrame = -1;
    GtkWidget* menu = nullptr;
    GtkWidget* deleteItem = nullptr;
    // No sequence has -1 frames, so the first refresh always sizes the area and draws all of it.
    std::int32_t count = -1;
    std::int32_t current = -1;
    ShownCamera camera{0, 0, 0};
    FollowedFraming framing;         // framingOf as the frames last changed
    std::vector<ShownCell> shown;   // the thumbnails in view, as drawn
    // The frame under the last plain left press, -1 when there is none. Shift and Ctrl clicks
    // leave it at -1, so their release moves nothing.
    std::int32_t dragFrom = -1;
    FrameSelection alone;   // the current frame, when the state's selection does not hold
    // A plain press on a frame of several selected: they stay selected for
    // a drag, and the release on the same frame selects it alone.
    bool collapseOnRelease = false;
};

FrameStrip strip;

// The selection shown, read in place: the strip is refreshed on every
// played frame, which allocates nothing.
const FrameSelection& shownSelection(const EditorState& state) {
    // The result refers either into the state or to strip.alone, which the next call may
    // overwrite, so it is for use at once and not for keeping.
    if (state.selectionHolds()) return state.frameSelection;
    strip.alone.select(state.currentFrame);
    return strip.alone;
}

// The null test matters after onStripDestroy, when there is no area left to ask.
bool stripFocused() { return strip.area != nullptr && gtk_widget_has_focus(strip.area); }

ShownCell cellOf(const Frame& frame, std::int32_t index, const FrameSelection& selection) {
    ShownCell cell;
    cell.index = index;
    cell.mark = cellMarkOf(selection, index);
    // Only the current cell can be focused, so a change of focus makes one remembered cell differ
    // and not the whole selection.
    cell.focused = cell.mark == CellMark::Current && stripFocused();
    cell.interval = frame.interval;
    cell.frequency = frame.frequency;
    cell.easing = frame.easing;
    // Four floats a limb, the three angles and the length: limb 2 fills pose[8] to pose[11]. Joint
    // positions are left out, as they are solved from these when a thumbnail is painted.
    for (int i = 0; i < kLimbCount; ++i) {
        const Limb& l = frame.limbs[i];
        cell.pose[4 * i] = l.angleXY;
        cell.pose[4 * i + 1] = l.angleYZ;
        cell.pose[4 * i + 2] = l.angleZX;
        cell.pose[4 * i + 3] = l.length;
    }
    return cell;
}

// Tells whether a thumbnail would come out as it was drawn. A new field that paintCell shows has
// to be added to ShownCell, cellOf and this comparison, or its changes stay undrawn.
bool sameCell(const ShownCell& a, const ShownCell& b) {
    return a.mark == b.mark && a.focused == b.focused && a.interval == b.interval && a.frequency == b.frequency &&
           a.easing == b.easing && a.pose == b.pose;
}

ShownCamera cameraOf(const EditorState& state) { return {state.yaw, state.pitch, state.cameraDistance}; }

// Climbs from the area to the fixed container and from there to the viewport, the nesting
// createFrameStrip builds. Another container put in between would need another step here. The
// callers make sure that strip.area is set.
GtkAdjustment* scrolling() {
    GtkWidget* viewport = gtk_widget_get_parent(gtk_widget_get_parent(strip.area));
    return viewport != nullptr ? gtk_viewport_get_hadjustment(GTK_VIEWPORT(viewport)) : nullptr;
}

void bringIntoView(std::int32_t index) {
    GtkAdjustment* adjustment = scrolling();
    if (adjustment == nullptr) return;
    // Scrolls only as far as needed and not at all when the cell is in full view. Frame 5 asks for
    // the pixels from 480 to 576.
    gtk_adjustment_clamp_page(adjustment, cellLeft(index), cellLeft(index) + kThumbnailCellWidth);
}

// Keeps strip.shown as short as the view, whatever the length of the scene. A dropped cell needs
// no watching: scrolling back exposes it, and it is painted from the present frame. With the view
// at 200 and 300 pixels wide, cells 2 to 5 are kept.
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

// Replaces the entry with the same index or adds one, so that each frame appears in strip.shown at
// most once. The search is linear, which the trimming to the view keeps short.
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
    // Limits painting to the exposed region, while the cells to paint are chosen from its bounding
    // box.
    gdk_cairo_region(cr, event->region);
    cairo_clip(cr);
    const FrameSelection& selection = shownSelection(*state);
    paintSceneStrip(cr, *state->scene, selection, stripFocused(), *state, strip.framing.framing(), event->area.x,
                    event->area.width);
    cairo_destroy(cr);
    const CellRange drawn = cellsInSpan(event->area.x, event->area.width, sequence.count());
    // Notes what was just painted, with the same selection, as the state that refreshFrameStrip
    // compares with later.
    for (std::int32_t i = drawn.first; i < drawn.end; ++i) remember(cellOf(sequence.frameAt(i), i, selection));
    forgetCellsOutOfView();
    return TRUE;
}

void popUpMenu(guint button, guint32 time) {
    const EditorState* state = editableState();
    if (state == nullptr) return;
    // The last frame left is never deleted, nor all of them at once.
    gtk_widget_set_sensitive(strip.deleteItem, state->selection().size() < state->scene->count());
    // Without a position function GTK opens the menu at the pointer. `button` is 0 when a key
    // opened it.
    gtk_menu_popup(GTK_MENU(strip.menu), nullptr, nullptr, nullptr, nullptr, button, time);
}

// The selection as `change` leaves it, shown at once.
template <typename Change>
void changeSelection(Change&& change) {
    const EditorState* state = editableState();
    if (state == nullptr) return;
    // A copy to work on, since the state is const here. The new selection reaches the session only
    // through selectFrames.
    FrameSelection wanted = state->selection();
    change(wanted, state->scene->count());
    selectFrames(wanted);
    refreshFrameStrip();
}

// The caption starts at 4 + 66 + 15 = 85, so a double-click at y 85 or below edits the interval,
// and one at 84 does not.
bool onIntervalCaption(double y) { return y >= kThumbnailIntervalTop; }

// Declared ahead for the button handler. Its definition stands with the entry's other functions.
void beginIntervalEdit(std::int32_t frame);

// Selects on the press and leaves moving to the release. GTK sends a double-click as two plain
// presses with a GDK_2BUTTON_PRESS after the second, so the frame has already been selected when
// its interval edit begins.
gboolean onStripButtonPress(GtkWidget* area, GdkEventButton* event, gpointer) {
    const EditorState* state = editableState();
    if (state == nullptr) return FALSE;
    // Beyond the last thumbnail there is no frame to act on.
    if (event->x >= cellLeft(state->scene->count())) return TRUE;
    const std::int32_t frame = cellAt(event->x, state->scene->count());
    if (event->type == GDK_2BUTTON_PRESS) {
        if (event->button == 1 && onIntervalCaption(event->y)) beginIntervalEdit(frame);
        return TRUE;
    }
    // A triple click also arrives as an event of its own, and is passed on.
    if (event->type != GDK_BUTTON_PRESS) return FALSE;
    // Takes the focus from the interval entry if it had it, and the entry's focus-out handler then
    // drops the edit. It also brings the arrow keys and Delete to the strip.
    gtk_widget_grab_focus(area);
    // Copied as it was before the press, to decide below whether the frame was already among
    // several selected.
    const FrameSelection selection = state->selection();
    strip.collapseOnRelease = false;
    if (event->button == 1 && (event->state & GDK_SHIFT_MASK) != 0) {
        changeSelection([&](FrameSelection& s, std::int32_t) { s.extendTo(frame); });
        return TRUE;
    }
    if (event->button == 1 && (event->state & GDK_CONTROL_MASK) != 0) {
        changeSelection([&](FrameSelection& s, std::int32_t) { s.toggle(frame); });
        return TRUE;
    }
    // A right click or a drag on a selected frame acts on every selected one.
    if (selection.contains(frame) && !selection.isSingle()) {
        // Moves only the current mark and leaves the other frames selected, so that the menu or
        // the drag acts on them all.
        if (frame != selection.current) changeSelection([&](FrameSelection& s, std::int32_t) { s.current = frame; });
        strip.collapseOnRelease = event->button == 1;
    } else {
        goToFrame(frame);
    }
    // Set for a lone frame and for a group alike. The release looks at the selection to tell which
    // of the two to move.
    if (event->button == 1) strip.dragFrom = frame;
    if (event->button == 3) popUpMenu(event->button, event->time);
    return TRUE;
}

gboolean onStripButtonRelease(GtkWidget*, GdkEventButton* event, gpointer) {
    // The press is taken over and cleared before any return, so that a release that does nothing
    // leaves no drag behind for the next one.
    const std::int32_t from = strip.dragFrom;
    const bool collapse = strip.collapseOnRelease;
    strip.dragFrom = -1;
    strip.collapseOnRelease = false;
    const EditorState* state = editableState();
    // The frames may have become fewer while the button was down, hence the test of `from` against
    // the present count.
    if (state == nullptr || event->button != 1 || from < 0 || from >= state->scene->count()) return FALSE;
    // Clamped to the strip: with 5 frames a release at x 1000 counts as frame 4, and one left of
    // the strip as frame 0.
    const std::int32_t to = cellAt(event->x, state->scene->count());
    if (to == from) {
        if (collapse) goToFrame(from);
    } else if (state->selection().isSingle()) {
        moveFrameTo(from, to);
    } else {
        // A group moves by the distance dragged, not to a place: pressed on frame 2 and released
        // on 5, it goes 3 on.
        moveSelectedFrames(to - from);
    }
    return TRUE;
}

// -1, +1 for the arrow keys, 0 for any other.
std::int32_t arrowStep(guint key) {
    switch (key) {
    case GDK_Left:
    case GDK_KP_Left: return -1;
    case GDK_Right:
    case GDK_KP_Right: return 1;
    default: return 0;
    }
}

gboolean onStripKeyPress(GtkWidget*, GdkEventKey* event, gpointer) {
    // Only these three modifiers count, so that Caps Lock or Num Lock does not disable the keys.
    const guint modifiers = event->state & (GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK);
    const std::int32_t step = arrowStep(event->keyval);
    if (step != 0 && modifiers == 0) {
        changeSelection([&](FrameSelection& s, std::int32_t count) { s.step(step, count); });
        // TRUE also keeps the window from using the arrow key to move the focus to another widget.
        return TRUE;
    }
    if (step != 0 && modifiers == GDK_SHIFT_MASK) {
        changeSelection([&](FrameSelection& s, std::int32_t count) { s.extendBy(step, count); });
        return TRUE;
    }
    if (step != 0 && modifiers == (GDK_CONTROL_MASK | GDK_SHIFT_MASK)) {
        moveSelectedFrames(step);
        return TRUE;
    }
    // Here and not in a menu: in an entry Ctrl+A selects its text.
    if (gdk_keyval_to_lower(event->keyval) == GDK_a && modifiers == GDK_CONTROL_MASK) {
        changeSelection([](FrameSelection& s, std::int32_t count) { s.selectAll(count); });
        return TRUE;
    }
    if (modifiers != 0) return FALSE;
    switch (event->keyval) {
    case GDK_Delete:
    case GDK_KP_Delete:
    case GDK_BackSpace:
        // The same command as the menu's delete item.
        runMenuCommand(MenuCommand::DeleteFrame);
        return TRUE;
    default:
        return FALSE;
    }
}

// The cell with the keyboard's place shows or loses its dashed frame; the
// rest of the strip stays as drawn.
gboolean onStripFocusChange(GtkWidget*, GdkEventFocus*, gpointer) {
    refreshFrameStrip();
    // Stops GtkWidget's default handler for the event, which would queue a redraw of the whole
    // area.
    return TRUE;
}

void endIntervalEdit() {
    if (strip.intervalEntry == nullptr || strip.editedFrame < 0) return;
    // Reset before the hiding and the focus change, since both can send the entry a focus-out
    // event. Its handler then finds -1 and does nothing.
    strip.editedFrame = -1;
    gtk_widget_hide(strip.intervalEntry);
    gtk_widget_grab_focus(strip.area);
}

// Whole milliseconds in INTERVAL's range, written as C writes them.
bool parsedInterval(const char* text, std::int32_t* milliseconds) {
    while (g_ascii_isspace(*text)) ++text;
    // Blank text is refused here because the conversion would read it as 0 and stop at the end, as
    // if a number had been there.
    if (*text == '\0') return false;
    char* end = nullptr;
    const gint64 value = g_ascii_strtoll(text, &end, 10);
    while (g_ascii_isspace(*end)) ++end;
    // Anything left after the number refuses the text: " 120 " gives 120, while "12x" and "1.5"
    // fail. Overflow comes back as the limit of gint64 and falls out of range. On failure
    // *milliseconds stays as it was.
    if (*end != '\0' || value < kShortestInterval || value > kLongestInterval) return false;
    *milliseconds = std::int32_t(value);
    return true;
}

void onIntervalEntryActivate(GtkEntry* entry, gpointer) {
    std::int32_t milliseconds = 0;
    if (!parsedInterval(gtk_entry_get_text(entry), &milliseconds)) {
        // The entry stays open with its text, so that it can be corrected or left with Escape.
        gtk_widget_error_bell(GTK_WIDGET(entry));
        return;
    }
    // Read first, because endIntervalEdit sets editedFrame back to -1.
    const std::int32_t frame = strip.editedFrame;
    endIntervalEdit();
    // setFrameInterval is given no frame, so the edited one has to be made current first. If that
    // does not succeed, the typed interval is dropped.
    if (goToFrame(frame) != kCommandDone) return;
    setFrameInterval(milliseconds);
    closeUndoStep();
}

gboolean onIntervalEntryKeyPress(GtkWidget*, GdkEventKey* event, gpointer) {
    if (event->keyval != GDK_Escape) return FALSE;
    // Closes the entry without reading its text, so the frame keeps its interval.
    endIntervalEdit();
    return TRUE;
}

// Leaving the entry drops the edit as Escape does, but does not pull the focus back to the strip,
// since it is already on its way to another widget.
gboolean onIntervalEntryFocusOut(GtkWidget*, GdkEventFocus*, gpointer) {
    if (strip.editedFrame >= 0) {
        strip.editedFrame = -1;
        gtk_widget_hide(strip.intervalEntry);
    }
    // FALSE lets GtkEntry do its own work on losing the focus, such as stopping the cursor.
    return FALSE;
}

void beginIntervalEdit(std::int32_t frame) {
    const EditorState* state = editableState();
    if (state == nullptr || strip.intervalEntry == nullptr) return;
    strip.editedFrame = frame;
    gchar* text = g_strdup_printf("%d", int(state->scene->interval(frame)));
    gtk_entry_set_text(GTK_ENTRY(strip.intervalEntry), text);
    g_free(text);
    GtkWidget* fixed = gtk_widget_get_parent(strip.intervalEntry);
    // Lays the one entry over this frame's caption: for frame 3 at x 3 * 96 + 8 = 296, y 78.
    gtk_fixed_move(GTK_FIXED(fixed), strip.intervalEntry, cellLeft(frame) + kThumbnailIntervalEntryInset,
                   kThumbnailIntervalEntryTop);
    gtk_widget_show(strip.intervalEntry);
    gtk_widget_grab_focus(strip.intervalEntry);
    // The whole text is selected, so that typing replaces the old interval.
    gtk_editable_select_region(GTK_EDITABLE(strip.intervalEntry), 0, -1);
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
    // The command travels as a number inside the user data pointer, so nothing has to be allocated
    // or freed for it.
    g_signal_connect(item, "activate", G_CALLBACK(onMenuItemActivate), GINT_TO_POINTER(int(command)));
    gtk_widget_show(item);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    return item;
}

// Clears every pointer to the widgets that are going, after which refreshFrameStrip and the
// interval edit return early. The framing goes too, and the next followed change rebuilds it.
void onStripDestroy(GtkWidget*, gpointer) { strip = FrameStrip{}; }

}  // namespace

// Builds the strip from the inside out: the drawing area and the interval entry in a GtkFixed,
// that in a viewport, and the viewport in the scrolled window returned. The area gets its width
// only from refreshFrameStrip, once the number of frames is known.
GtkWidget* createFrameStrip() {
    GtkWidget* area = gtk_drawing_area_new();
    // A drawing area takes no focus by default, and without it no key press would reach the strip.
    GTK_WIDGET_SET_FLAGS(area, GTK_CAN_FOCUS);
    // A drawing area is not sent button, key or focus events unless it asks for them.
    gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK |
                                    GDK_FOCUS_CHANGE_MASK);
    gtk_widget_set_size_request(area, 0, kThumbnailCellHeight);
    g_signal_connect(area, "expose-event", G_CALLBACK(onStripExpose), nullptr);
    g_signal_connect(area, "button-press-event", G_CALLBACK(onStripButtonPress), nullptr);
    g_signal_connect(area, "button-release-event", G_CALLBACK(onStripButtonRelease), nullptr);
    g_signal_connect(area, "key-press-event", G_CALLBACK(onStripKeyPress), nullptr);
    g_signal_connect(area, "focus-in-event", G_CALLBACK(onStripFocusChange), nullptr);
    g_signal_connect(area, "focus-out-event", G_CALLBACK(onStripFocusChange), nullptr);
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
    // The entry of an interval edited in place lies over the thumbnails.
    GtkWidget* fixed = gtk_fixed_new();
    gtk_fixed_put(GTK_FIXED(fixed), area, 0, 0);
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_width_chars(GTK_ENTRY(entry), 6);
    gtk_widget_set_size_request(entry, kThumbnailCellWidth - 2 * kThumbnailIntervalEntryInset,
                                kThumbnailCellHeight - kThumbnailIntervalEntryTop);
    g_signal_connect(entry, "activate", G_CALLBACK(onIntervalEntryActivate), nullptr);
    g_signal_connect(entry, "key-press-event", G_CALLBACK(onIntervalEntryKeyPress), nullptr);
    g_signal_connect(entry, "focus-out-event", G_CALLBACK(onIntervalEntryFocusOut), nullptr);
    gtk_fixed_put(GTK_FIXED(fixed), entry, 0, kThumbnailIntervalEntryTop);
    // Keeps a gtk_widget_show_all on a container from revealing the entry, which beginIntervalEdit
    // alone shows.
    gtk_widget_set_no_show_all(entry, TRUE);
    gtk_widget_show(fixed);
    gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(scrolled), fixed);
    // The fixed container's parent is the viewport that the call above has just created, so this
    // cannot come earlier.
    gtk_viewport_set_shadow_type(GTK_VIEWPORT(gtk_widget_get_parent(fixed)), GTK_SHADOW_NONE);
    gtk_widget_set_size_request(scrolled, -1, kFrameStripHeight);
    gtk_widget_show(scrolled);

    strip = FrameStrip{};
    strip.area = area;
    strip.intervalEntry = entry;
    strip.menu = menu;
    strip.deleteItem = deleteItem;
    return scrolled;
}

void refreshFrameStrip() {
    const EditorState* state = editableState();
    if (strip.area == nullptr || state == nullptr) return;
    const FrameSequence& sequence = state->poses();
    // Compared before strip.current is overwritten on the next line.
    const bool moved = strip.current != state->currentFrame;
    strip.current = state->currentFrame;
    if (sequence.count() != strip.count || cameraOf(*state) != strip.camera) {
        strip.count = sequence.count();
        strip.camera = cameraOf(*state);
        strip.shown.clear();
        // The width makes the scroll range: 20 frames ask for 1920 pixels.
        gtk_widget_set_size_request(strip.area, cellLeft(strip.count), kThumbnailCellHeight);
        gtk_widget_queue_draw(strip.area);
    } else {
        const FrameSelection& selection = shownSelection(*state);
        for (const ShownCell& cell : strip.shown) {
            if (sameCell(cell, cellOf(sequence.frameAt(cell.index), cell.index, selection))) continue;
            // Only asks for a redraw. The remembered cell stays as it is until onStripExpose has
            // painted the new one, so it keeps telling what is on the screen.
            gtk_widget_queue_draw_area(strip.area, cellLeft(cell.index), 0, kThumbnailCellWidth, kThumbnailCellHeight);
        }
    }
    // Only when the current frame changed, so that a refresh for another reason does not undo the
    // user's scrolling.
    if (moved) bringIntoView(state->currentFrame);
}

void followSessionInStrip(unsigned changes) {
    // Typed for a frame that may be gone or another one now (an undo, a
    // load, New): its Return must not act.
    if ((changes & kFramesChanged) != 0) endIntervalEdit();
    const EditorState* state = editableState();
    const bool framesChanged = (changes & kFramesChanged) != 0;
    const FramesTouched touched = framesChanged ? takeFramesTouched() : FramesTouched{};
    if (state != nullptr && (changes & (kFramesChanged | kSelectedFigureChanged)) != 0) {
        // A copy, because followTouched overwrites the framing that it is compared with.
        const ThumbnailFraming before = strip.framing.framing();
        if (framesChanged) strip.framing.followTouched(*state->scene, touched);
        // Another figure's change, or a new framing, shows in every cell.
        if (strip.framing.framing() != before || state->scene->figureCount() > 1) {
            strip.shown.clear();
            if (strip.area != nullptr) gtk_widget_queue_draw(strip.area);
        }
    }
    // Runs for every change, as the mark, the camera or the frame count may differ too. Where the
    // cells were just cleared there are none left to compare.
    refreshFrameStrip();
}
