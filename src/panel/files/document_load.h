// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "anim/scene.h"

#include <cstdint>
#include <string>

// True when Escape was pressed in the preview since it was last asked: how a
// load hears of the preview, which the panel does not link. The editor core
// sets it at start-up; unset, only the panel's Escape cancels a load.
extern bool (*previewEscapePressed)();

// loadDocumentFrom of `name` (editing/file_commands.h), with the progress
// bar showing how far it has come. Escape in the panel or the preview, or
// closing the panel window, cancels it: -1 with kFileLoadCancelled in
// *status. Meanwhile the panel is drawn but takes no other input, and
// nothing else of the editor runs.
std::int32_t loadShowingProgress(const std::string& name, Outcome* status);
// The same for readDocument into `loaded`, the document untouched.
std::int32_t readShowingProgress(const std::string& name, Scene& loaded, Outcome* status);
