// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/output_file.h"

#include <vector>

// Writes `bytes` to `out` as base64 (RFC 4648's alphabet), '=' padding the
// last group, a slice at a time.
void writeBase64(OutputFile& out, const std::vector<unsigned char>& bytes);
