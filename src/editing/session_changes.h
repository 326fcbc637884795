// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the views (panel, strip, title, menus, recovery copy) learn what a
// command changed: each registers a listener at start-up, and every command
// that changes something calls them once, in the order they were added,
// with what it changed. A command that changes nothing calls none.
enum SessionChange : unsigned {
    kFramesChanged = 1u << 0,         // the frames' values, their number or order
    kCurrentFrameChanged = 1u << 1,
    kSelectedLimbChanged = 1u << 2,
    kHistoryChanged = 1u << 3,        // what undo and redo would do, the unsaved state
    kNameChanged = 1u << 4,           // the file the document is named after
    kSelectedFigureChanged = 1u << 5, // the figure the limb and pose commands edit
};

using SessionListener = void (*)(unsigned changes);

// 0 once `listener` is on the list (also when it already was), -1 when the
// list is full.
int addSessionListener(SessionListener listener);
void removeSessionListener(SessionListener listener);

// `changes` go to the listeners now, or with the rest at the end of the
// outermost batch under way.
void noteSessionChanges(unsigned changes);

// While one lives, changes are gathered; the last to end sends them, once.
struct SessionChangeBatch {
    SessionChangeBatch();
    ~SessionChangeBatch();
    SessionChangeBatch(const SessionChangeBatch&) = delete;
    SessionChangeBatch& operator=(const SessionChangeBatch&) = delete;
};
