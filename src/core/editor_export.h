// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/dialogs/export_options.h"

#include <string>

// File > Export… in the running editor. The export is planned on the main
// thread (the sampler takes its own copy of the document, unsaved changes
// included) and written on a worker thread with its own offscreen EGL
// context, so the preview goes on playing; the main loop polls the worker
// and shows progress and the result in the panel's message line.
//
// The export takes the options of the export window that apply to its
// format; the preview's camera is the one at the start.

// Makes File > Export reach startEditorExport (the panel's hooks).
void installEditorExport();

// Starts exporting the document to `output`; refused with a message while
// another export runs. A plan that fails (an unknown extension, a loop too
// long) is said at once.
void startEditorExport(const std::string& output, const ExportOptions& options);
bool editorExportRunning();
// Stops a running export and waits for its thread: no output is left
// behind. Shutdown calls it.
void cancelEditorExport();
