// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/export_request.h"

#include <cstdio>

// "zorvalit --export": reads the animation file or scene file (.zscene)
// `input` and exports it as
// `request` asks, with no display. Draws a progress bar on `err` while it is
// a terminal. Returns the exit status: 0, or 1 after one line on `err` that
// says why nothing was written.
int runExport(const char* input, const ExportRequest& request, std::FILE* err);
