// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes SIGINT, SIGTERM and SIGHUP end the GTK main loop, so that Ctrl+C and a
// test's timeout go through the normal shutdown (log closed, SDL closed).
// Install before the preview opens: SDL takes over only signals that still
// have their default disposition, and its quit events would be drained
// unseen.
void installQuitSignals();

// A write beyond the file-size limit (ulimit -f) then fails with EFBIG, a
// reason like any other write error, instead of killing the process.
void ignoreFileSizeSignal();
