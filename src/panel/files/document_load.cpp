// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/files/document_load.h"

#include "editing/file_commands.h"
#include "panel/panel_refresh.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

bool (*previewEscapePressed)() = nullptr;

// The load runs in steps on the main thread, and between them the window
// system's events are taken here instead of by the main loop. The main loop
// would run the tick, the timers and every handler, each of which would then
// have to know that a load is under way; here the panel is drawn, Escape or
// the window's close cancels, and every other input is dropped, so nothing
// changes the document or starts another load until this one is over.
namespace {

bool isInput(GdkEventType type) {
    switch (type) {
        case GDK_KEY_PRESS:
        case GDK_KEY_RELEASE:
        case GDK_BUTTON_PRESS:
        case GDK_2BUTTON_PRESS:
        case GDK_3BUTTON_PRESS:
        case GDK_BUTTON_RELEASE:
        case GDK_MOTION_NOTIFY:
        case GDK_SCROLL:
        case GDK_PROXIMITY_IN:
        case GDK_PROXIMITY_OUT:
        case GDK_DRAG_ENTER:
        case GDK_DRAG_LEAVE:
        case GDK_DRAG_MOTION:
        case GDK_DRAG_STATUS:
        case GDK_DROP_START:
        case GDK_DROP_FINISHED:
            return true;
        default:
            return false;
    }
}

bool cancels(const GdkEvent& event) {
    return (event.type == GDK_KEY_PRESS && event.key.keyval == GDK_Escape) || event.type == GDK_DELETE;
}

int onLoadStep(void* context, std::int64_t done, std::int64_t total) {
    bool& cancelled = *static_cast<bool*>(context);
    setProgress(float(double(done) / double(total)));
    while (GdkEvent* event = gdk_event_get()) {
        if (cancels(*event)) {
            cancelled = true;
        } else if (!isInput(event->type)) {
            gtk_main_do_event(event);
        }
        gdk_event_free(event);
    }
    if (previewEscapePressed != nullptr && previewEscapePressed()) cancelled = true;
    gdk_window_process_all_updates();
    gdk_flush();
    return cancelled ? kLoadCancel : kLoadGoOn;
}

template <typename Read>
std::int32_t readWithProgress(Read&& read) {
    bool cancelled = false;
    LoadProgress progress;
    progress.report = onLoadStep;
    progress.context = &cancelled;
    const std::int32_t frames = read(progress);
    // Playback, if it runs, shows its own again from the next tick on.
    setProgress(0.0f);
    return frames;
}

}  // namespace

std::int32_t loadShowingProgress(const std::string& name, Outcome* status) {
    return readWithProgress([&](const LoadProgress& progress) { return loadDocumentFrom(name, status, progress); });
}

std::int32_t readShowingProgress(const std::string& name, Scene& loaded, Outcome* status) {
    return readWithProgress([&](const LoadProgress& progress) { return readDocument(name, loaded, status, progress); });
}
