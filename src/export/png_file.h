// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "export/picture.h"

#include <string>

// Writes `picture` as an 8-bit RGB PNG file `name`, RGBA when the picture
// has an alpha channel. 0, or -1 with the reason
// (kExportSystemError, kExportPngNotEncoded).
int writePngFile(const std::string& name, const RgbPicture& picture, Outcome* status);
