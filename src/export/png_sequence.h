// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/export_status.h"
#include "export/picture.h"

#include <cstdint>
#include <string>

// The name of picture k of `count` for the output "NAME.png": NAME-0000.png,
// NAME-0001.png, ..., with as many more digits as the last number needs when
// there are more than 10 000.
std::string pngSequenceName(const std::string& output, std::int64_t k, std::int64_t count);

// A sequence of PNG files that appears whole or not at all: the pictures are
// written into a hidden directory beside the output and moved into place
// only once every one of them is written. Files of the same names are
// replaced; others are left alone.
struct PngSequence {
    int open(const std::string& output, std::int64_t count, ExportStatus& status);
    int add(const RgbPicture& picture, ExportStatus& status);
    int commit(ExportStatus& status);
    // Removes whatever is still in the hidden directory, and the directory.
    void discard();
    ~PngSequence() { discard(); }

    std::string output;
    std::string directory;   // where the pictures go, with a trailing '/'
    std::string staging;     // the hidden directory; empty when none
    std::int64_t count = 0;
    std::int64_t written = 0;
    std::int64_t moved = 0;
};
