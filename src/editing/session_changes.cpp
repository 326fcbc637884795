// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/session_changes.h"

namespace {

// More than every view of the editor needs.
constexpr int kListenerLimit = 16;

SessionListener listeners[kListenerLimit] = {};
int listenerCount = 0;
int batchDepth = 0;
unsigned gathered = 0;

void send(unsigned changes) {
    if (changes == 0) return;
    // A listener that runs a command sends its changes afresh; the list is
    // read by index, so one that removes itself does not skip another.
    for (int i = 0; i < listenerCount; ++i) listeners[i](changes);
}

}  // namespace

int addSessionListener(SessionListener listener) {
    for (int i = 0; i < listenerCount; ++i) {
        if (listeners[i] == listener) return 0;
    }
    if (listener == nullptr || listenerCount == kListenerLimit) return -1;
    listeners[listenerCount++] = listener;
    return 0;
}

void removeSessionListener(SessionListener listener) {
    for (int i = 0; i < listenerCount; ++i) {
        if (listeners[i] != listener) continue;
        for (int j = i + 1; j < listenerCount; ++j) listeners[j - 1] = listeners[j];
        listeners[--listenerCount] = nullptr;
        return;
    }
}

void noteSessionChanges(unsigned changes) {
    if (batchDepth > 0) {
        gathered |= changes;
        return;
    }
    send(changes);
}

SessionChangeBatch::SessionChangeBatch() { ++batchDepth; }

SessionChangeBatch::~SessionChangeBatch() {
    if (--batchDepth > 0) return;
    const unsigned changes = gathered;
    gathered = 0;
    send(changes);
}
