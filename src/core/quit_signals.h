// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes SIGINT and SIGTERM end the GTK main loop, so that Ctrl+C and a
// test's timeout go through the normal shutdown (log closed, SDL closed).
// Install before the preview opens: SDL takes over only signals that still
// have their default disposition, and its quit events would be drained
// unseen.
void installQuitSignals();
