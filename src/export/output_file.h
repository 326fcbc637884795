// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/export_status.h"

#include <cstddef>
#include <cstdio>
#include <string>

// A file written under a temporary name beside its target and renamed over
// it only when complete, so that a failed export leaves no partial output and
// any old file as it was. The new file gets 0666 less the umask.
struct OutputFile {
    // Makes the temporary file. Refuses a target that exists but is not a
    // regular file. 0, or -1 with the reason (kExportWriteFailed).
    int create(const std::string& targetName, ExportStatus& status);
    // Buffered writes; a failure is remembered and reported by commit.
    void write(const void* data, std::size_t size);
    // Flushes, closes and renames the file to its target. 0, or -1 with the
    // reason; the temporary file is gone either way.
    int commit(ExportStatus& status);
    // Closes and removes the temporary file, if any.
    void discard();
    ~OutputFile() { discard(); }

    std::string target;
    std::string temporary;
    std::FILE* stream = nullptr;
    int writeError = 0;   // errno of the first failed write
};
