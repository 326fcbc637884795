// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/workplace/workplace.h"

#include "panel/menus/menu_bar.h"
#include "panel/translate.h"
#include "panel/workplace/remembered_items.h"
#include "panel/workplace/settings_text.h"
#include "panel/workplace/window_spots.h"
#include "panel/workplace/workplace_settings.h"

#include <glib/gi18n.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstdio>
#include <vector>

// Carries window positions and menu states from one run to the next through a settings file.
// beginWorkplace loads them and moves the panel, workplacePreviewSpot then answers from what was
// loaded, and startWorkplace attaches the windows and menus. From then on changes are gathered
// from the live widgets and written after a delay, or at once by flushWorkplace, until
// endWorkplace lets go. All of this shares one file-wide object, and a write happens only when the
// gathered state differs from the one last written.
WorkplaceTimer workplaceTimer = {g_timeout_add, g_source_remove};

namespace {

// `kept` stays fixed once beginWorkplace has returned, `now` follows the widgets and `written`
// moves on only with a successful save. The panel is held by a weak pointer and the preview by a
// reference of its own.
struct Workplace {
    std::string file;
    WorkplaceSettings kept;      // as read at start-up
    WorkplaceSettings now;       // as the windows and menus are
    WorkplaceSettings written;   // as the file has it
    GtkWidget* panel = nullptr;
    GdkWindow* preview = nullptr;
    WindowSpot panelAskedFor;   // a move of the shown panel, which may not have happened yet
    // The id of the pending write's source, 0 when none is pending.
    guint timer = 0;
    bool started = false;
    bool failureSaid = false;   // a file that cannot be written is said once
};

Workplace workplace;

std::vector<ScreenBox> monitors(GdkScreen* screen) {
    std::vector<ScreenBox> boxes;
    for (int i = 0; i < gdk_screen_get_n_monitors(screen); ++i) {
        GdkRectangle r;
        gdk_screen_get_monitor_geometry(screen, i, &r);
        boxes.push_back({r.x, r.y, r.width, r.height});
    }
    return boxes;
}

// A file name can hold bytes that are not valid UTF-8; GLib's display name is fit for a message,
// but not for opening the file.
std::string shownName(const std::string& file) {
    gchar* shown = g_filename_display_name(file.c_str());
    std::string name = shown;
    g_free(shown);
    return name;
}

// Overwrites only what can be asked at the moment. A window that is not realized or already
// destroyed keeps its last gathered position, so closing it does not lose its place.
void gather() {
    Workplace& w = workplace;
    if (w.panel != nullptr && gtk_widget_get_realized(w.panel)) {
        gtk_window_get_position(GTK_WINDOW(w.panel), &w.now.panel.x, &w.now.panel.y);
        w.now.panel.known = true;
    }
    if (w.preview != nullptr && !gdk_window_is_destroyed(w.preview)) {
        // This is the corner of the window manager's frame, not of the drawing area inside it.
        gdk_window_get_root_origin(w.preview, &w.now.preview.x, &w.now.preview.y);
        w.now.preview.known = true;
    }
    if (panelMenus.bar != nullptr) readRememberedItems(panelMenus.bar, &w.now);
}

void sayWriteFailure(const std::string& why) {
    if (workplace.failureSaid) return;
    workplace.failureSaid = true;
    std::fprintf(stderr, translate("zorvalit: settings: %s\n"), why.c_str());
}

void write() {
    Workplace& w = workplace;
    if (w.now == w.written) return;
    GKeyFile* keys = g_key_file_new();
    std::string why;
    // Another program's keys, the export's and ours of a later version
    // stay; a file that is no settings file is not written over.
    if (loadSettingsKeys(w.file, keys, &why) == SettingsText::kRefused) {
        sayWriteFailure(shownName(w.file) + ": " + why);
        g_key_file_free(keys);
        return;
    }
    // With no file yet the keys are still empty here, and the save below creates it.
    writeWorkplaceSettings(keys, w.now);
    gchar* folder = g_path_get_dirname(w.file.c_str());
    GError* error = nullptr;
    if (g_mkdir_with_parents(folder, 0700) != 0) {
        sayWriteFailure(shownName(folder) + ": " + g_strerror(errno));
    } else if (!g_key_file_save_to_file(keys, w.file.c_str(), &error)) {
        sayWriteFailure(error->message);
        g_clear_error(&error);
    } else {
        // After a failed save `written` keeps its old value, so the next change or flush tries
        // again, though the failure is not reported a second time.
        w.written = w.now;
    }
    g_free(folder);
    g_key_file_free(keys);
}

gboolean onWriteTimer(gpointer) {
    // Returning FALSE removes the source, so its id must not linger: endWorkplace would stop a
    // source that is gone, and noteWorkplaceChange would never start another.
    workplace.timer = 0;
    // The windows may have moved since the timer was started.
    gather();
    write();
    return FALSE;
}

void onItemToggled(GtkCheckMenuItem*, gpointer) { noteWorkplaceChange(); }

gboolean onPanelConfigure(GtkWidget*, GdkEventConfigure*, gpointer) {
    noteWorkplaceChange();
    // FALSE lets the event go on to the other handlers.
    return FALSE;
}

}  // namespace

void beginWorkplace(GtkWidget* panel, const std::string& file, int previewWidth) {
    // Must run before the reset below, which would otherwise drop the timer's id and the preview's
    // reference while both are still held.
    endWorkplace();
    workplace = Workplace{};
    workplace.file = file;
    GKeyFile* keys = g_key_file_new();
    std::string why;
    const SettingsText read = loadSettingsKeys(file, keys, &why);
    if (read == SettingsText::kRefused) {
        std::fprintf(stderr, translate("zorvalit: settings: %s: %s; the workplace is as at a first start\n"),
                     shownName(file).c_str(), why.c_str());
    } else if (read == SettingsText::kRead) {
        std::vector<std::string> refused;
        WorkplaceSettings& kept = workplace.kept;
        kept = readWorkplaceSettings(keys, &refused);
        const std::vector<ScreenBox> screens = monitors(gtk_widget_get_screen(panel));
        GtkRequisition size{};
        gtk_widget_size_request(panel, &size);
        if (kept.panel.known && !grabbableOnScreen(kept.panel.x, kept.panel.y, size.width, screens)) {
            // One unusable coordinate makes the pair useless, so the whole spot is forgotten and
            // both keys are reported. workplacePreviewSpot then treats the window as one that was
            // never placed.
            kept.panel = WindowSpot{};
            refused.insert(refused.end(), {"panel-x", "panel-y"});
        }
        if (kept.preview.known && !grabbableOnScreen(kept.preview.x, kept.preview.y, previewWidth, screens)) {
            kept.preview = WindowSpot{};
            refused.insert(refused.end(), {"preview-x", "preview-y"});
        }
        if (!refused.empty()) {
            std::string names;
            for (const std::string& key : refused) names += (names.empty() ? "" : ", ") + key;
            std::fprintf(stderr, translate("zorvalit: settings: %s: ignored %s\n"), shownName(file).c_str(),
                         names.c_str());
        }
        if (kept.panel.known) gtk_window_move(GTK_WINDOW(panel), kept.panel.x, kept.panel.y);
    }
    g_key_file_free(keys);
}

// Tries the remembered spot, then a place beside the panel where it stands, and last the two
// windows centred together, which moves the panel. False means that the caller gets no position,
// as when the panel has no GDK window yet.
bool workplacePreviewSpot(GtkWidget* panel, int width, int height, int* x, int* y) {
    if (workplace.kept.preview.known) {
        *x = workplace.kept.preview.x;
        *y = workplace.kept.preview.y;
        return true;
    }
    GdkWindow* window = panel->window;
    if (window == nullptr) return false;
    GdkRectangle frame{};
    gdk_window_get_frame_extents(window, &frame);
    int inside = 0, insideHeight = 0;
    gdk_drawable_get_size(window, &inside, &insideHeight);
    GdkScreen* screen = gtk_widget_get_screen(panel);
    GdkRectangle m{};
    gdk_screen_get_monitor_geometry(screen, gdk_screen_get_monitor_at_window(screen, window), &m);
    const ScreenBox monitor{m.x, m.y, m.width, m.height};
    // The preview's frame is taken to be as wide as the panel's.
    const int outsideWidth = width + frame.width - inside;
    // The difference between frame and inner size is what the window manager adds: a panel 700
    // high in a frame of 730 adds 30, so a preview 480 high needs 510.
    const int outsideHeight = height + frame.height - insideHeight;
    if (spotClearOfPanel(monitor, {frame.x, frame.y, frame.width, frame.height}, outsideWidth, outsideHeight, x, y))
        return true;
    ScreenBox moved;
    // A panel put back at its remembered spot is not moved again to make room.
    if (workplace.kept.panel.known ||
        !spotsSideBySide(monitor, frame.width, frame.height, outsideWidth, outsideHeight, &moved, x, y))
        return false;
    gtk_window_move(GTK_WINDOW(panel), moved.x, moved.y);
    // The move is only a request to the window manager, and the position read back may still be
    // the old one; startWorkplace uses this value instead.
    workplace.panelAskedFor = {true, moved.x, moved.y};
    return true;
}

void startWorkplace(GtkWidget* panel, GdkWindow* preview) {
    Workplace& w = workplace;
    w.panel = panel;
    // GObject sets w.panel to null when the panel goes away, which is what the null tests in
    // gather and endWorkplace rely on.
    g_object_add_weak_pointer(G_OBJECT(panel), reinterpret_cast<gpointer*>(&w.panel));
    w.preview = preview;
    if (preview != nullptr) g_object_ref(preview);
    if (panelMenus.bar != nullptr) {
        // Applied before the watchers are connected, so putting the items back is not reported as
        // a change.
        applyRememberedItems(panelMenus.bar, w.kept);
        watchRememberedItems(panelMenus.bar, G_CALLBACK(onItemToggled), nullptr);
    }
    g_signal_connect(panel, "configure-event", G_CALLBACK(onPanelConfigure), nullptr);
    // Nothing the user changed yet: nothing to write.
    w.now = w.kept;
    // Live values replace the loaded ones where there are any; the rest stay as loaded.
    gather();
    // Where it goes is where start-up put it, not a move of the user's.
    if (w.panelAskedFor.known) w.now.panel = w.panelAskedFor;
    // The starting state counts as already written, so a run without changes leaves the file
    // alone.
    w.written = w.now;
    w.started = true;
}

// Ignored until startWorkplace has finished. A running timer is not restarted, so the many
// configure events of one drag share a single pending write, and a drag that goes on does not put
// it off. A change undone before the timer fires is caught by the comparison in write.
void noteWorkplaceChange() {
    if (!workplace.started) return;
    gather();
    if (workplace.timer == 0 && workplace.now != workplace.written) {
        workplace.timer = workplaceTimer.start(kWorkplaceWriteDelayMs, onWriteTimer, nullptr);
    }
}

// Leaves a pending timer running; if nothing changes after a successful save, it finds nothing to
// write.
void flushWorkplace() {
    if (!workplace.started) return;
    gather();
    write();
}

// Saves nothing: a change still waiting for the timer is dropped, so flushWorkplace has to come
// first where it should be kept. Can be called twice or before any start, since each release is
// guarded by its own test.
void endWorkplace() {
    Workplace& w = workplace;
    if (w.timer != 0) workplaceTimer.stop(w.timer);
    w.timer = 0;
    if (w.panel != nullptr) {
        g_signal_handlers_disconnect_by_func(w.panel, reinterpret_cast<gpointer>(onPanelConfigure), nullptr);
        // Needs the address it was registered with, and has to come while the pointer is still
        // set; otherwise GObject would write to w.panel later, when it may hold another panel.
        g_object_remove_weak_pointer(G_OBJECT(w.panel), reinterpret_cast<gpointer*>(&w.panel));
    }
    w.panel = nullptr;
    if (w.preview != nullptr) g_object_unref(w.preview);
    w.preview = nullptr;
    // The menu items' handlers are still connected; this makes noteWorkplaceChange return at once
    // when they run.
    w.started = false;
}
