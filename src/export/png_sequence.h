// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "export/export_request.h"
#include "export/picture.h"

#include <cstdint>
#include <string>
#include <vector>

// The name of picture k of `count` for the output "NAME.png": NAME-0000.png,
// NAME-0001.png, ..., with as many more digits as the last number needs when
// there are more than 10 000.
std::string pngSequenceName(const std::string& output, std::int64_t k, std::int64_t count);

// A sequence of PNG files that appears whole or not at all: the pictures are
// written into a hidden folder beside the output, named as a save names its
// temporary files (storage/new_file.h) so that the folder a killed export left
// is removed by the next export or save there, and moved into place only once
// every one of them is written. Files of the same names are replaced (a
// symbolic link is followed, as a save follows it); others are left alone.
struct PngSequence {
    // Makes the hidden folder, after removing what killed processes left
    // beside the output. Refuses a sequence of which a picture would replace
    // `input` (kExportOutputIsInput).
    int open(const std::string& output, std::int64_t count, const ExportInput& input, Outcome* status);
    int add(const RgbPicture& picture, Outcome* status);
    int commit(Outcome* status);
    // Removes whatever is still in the hidden folder, and the folder.
    void discard();
    ~PngSequence() { discard(); }

    std::string output;
    std::string directory;   // where the pictures go, as given: with a trailing '/', or empty
    std::string staging;     // the hidden folder, with a trailing '/'; empty when none
    ExportInput input;
    std::int64_t count = 0;
    std::int64_t written = 0;
    std::int64_t moved = 0;
};
