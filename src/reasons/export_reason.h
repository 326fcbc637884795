// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/export_status.h"

#include <string>

// The sentence that says why the export could not be made, in the user's
// language: "the frame rate must be 1 to 120 frames per second, not 121".
// Empty for success.
std::string describeExportStatus(const ExportStatus& status);

// "3 days 4 h 5 min 6.7 s" for a length in milliseconds, leaving out the
// leading units that are zero, in the user's language and locale.
std::string describeLength(double milliseconds);
