// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tick_source.h"

#include "editing/playback_clock.h"
#include "core/tick.h"
#include "preview/preview_window.h"

namespace {

// Wraps a tick callback in a GLib source with its own prepare, check and dispatch functions.
// Prepare tells the main loop how long it may wait, check decides after the poll whether the tick
// is due, and dispatch runs it and stamps its end, from which the next delay counts.
struct TickSource {
    // Must stay the first member: GLib hands back a GSource pointer, and tickSourceOf casts it to
    // the whole struct.
    GSource base;
    GPollFD connection;        // the preview's X connection; fd -1 without one
    bool started;              // false until the first tick
    std::uint32_t lastTick;    // when the previous tick ended
};

TickSource& tickSourceOf(GSource* source) { return *reinterpret_cast<TickSource*>(source); }

std::uint32_t delayOf(const TickSource& source) {
    return source.started ? tickWakeDelay(source.lastTick, source.connection.fd >= 0) : 0;
}

gboolean prepareTick(GSource* base, gint* timeout) {
    const std::uint32_t delay = delayOf(tickSourceOf(base));
    *timeout = gint(delay);
    return delay == 0 ? TRUE : FALSE;
}

gboolean checkTick(GSource* base) {
    const TickSource& source = tickSourceOf(base);
    if ((source.connection.revents & (G_IO_IN | G_IO_HUP | G_IO_ERR)) != 0) return TRUE;
    return delayOf(source) == 0 ? TRUE : FALSE;
}

gboolean dispatchTick(GSource* base, GSourceFunc callback, gpointer data) {
    if (callback == nullptr || callback(data) == FALSE) return G_SOURCE_REMOVE;
    TickSource& source = tickSourceOf(base);
    source.started = true;
    // After the tick's drawing: its delays run from here.
    source.lastTick = millisecondCounter();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs tickSourceFuncs = {prepareTick, checkTick, dispatchTick, nullptr, nullptr, nullptr};

}  // namespace

guint installTick(GSourceFunc tick) {
    // GLib allocates the bytes and runs no constructor, hence the field by field setup below.
    GSource* base = g_source_new(&tickSourceFuncs, sizeof(TickSource));
    TickSource& source = tickSourceOf(base);
    source.connection.fd = previewConnection();
    source.connection.events = G_IO_IN | G_IO_HUP | G_IO_ERR;
    source.connection.revents = 0;
    source.started = false;
    source.lastTick = 0;
    if (source.connection.fd >= 0) g_source_add_poll(base, &source.connection);
    g_source_set_priority(base, G_PRIORITY_DEFAULT_IDLE);
    g_source_set_callback(base, tick, nullptr, nullptr);
    const guint id = g_source_attach(base, nullptr);
    // The main context holds its own reference once attached, so dropping this one leaves the
    // source alive until it is removed.
    g_source_unref(base);
    return id;
}
