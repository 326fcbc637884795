// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editing_session.h"
#include "log/html_log.h"

#include <cstdint>

// The run's log, alive from before main until after it; what is edited is
// the editing session's (editing/editing_session.h).
extern HtmlLog htmlLog;

// Opens the log, gives the editor state its working values and loads the
// default animation: "generic.sff" in the working directory, else
// the installed one (defaultAnimationPath), else one built-in standing
// frame, saying on standard error why and which when it falls back. Then the
// rig is rebuilt, the panel refreshed and the easing table filled, so the
// editor is ready whichever was used.
// A `file` (the command line's FILE) is tried before all of them: loaded, its
// name goes into the panel's Filename entry; refused, the reason goes to the
// panel's message line and standard error and the default animation follows,
// so the document never holds a part of it.
// The document is named after the file it came from (FILE, else
// "generic.sff" whichever default was read) and counts as unchanged; a
// generic.sff that is there but refused is said in the message line too, and
// the document then stays untitled, so that a Save asks for a name.
// Returns 0 when the first choice loaded (`file` when given, else the working
// directory's generic.sff), -1 when it fell back.
std::int32_t initEditor(const char* installationDir, const char* file = nullptr);

// The shutdown steps after the main loop: cancels a running export,
// releases the installation directory text, closes the log, then closes the
// preview.
void shutdownEditor(char* installationDir);
