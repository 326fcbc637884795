// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tick_source.h"

#include "core/tick.h"

namespace {

gboolean dispatchTick(GSource* source, GSourceFunc callback, gpointer data) {
    if (callback == nullptr || callback(data) == FALSE) return G_SOURCE_REMOVE;
    // From the monotonic clock as it is now, after the tick's drawing: the
    // delay was worked out from the millisecond counter read just now.
    g_source_set_ready_time(source, g_get_monotonic_time() + gint64(tickWakeDelay()) * 1000);
    return G_SOURCE_CONTINUE;
}

// No prepare or check: the ready time alone makes the source due.
GSourceFuncs tickSourceFuncs = {nullptr, nullptr, dispatchTick, nullptr, nullptr, nullptr};

}  // namespace

guint installTick(GSourceFunc tick) {
    GSource* source = g_source_new(&tickSourceFuncs, sizeof(GSource));
    g_source_set_priority(source, G_PRIORITY_DEFAULT_IDLE);
    g_source_set_callback(source, tick, nullptr, nullptr);
    g_source_set_ready_time(source, 0);
    const guint id = g_source_attach(source, nullptr);
    g_source_unref(source);
    return id;
}
