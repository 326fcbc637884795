// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "export/export_request.h"
#include "storage/new_file.h"

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

// A file written beside its target as a save writes its new file (see
// storage/new_file.h): unnamed where the file system allows, else under a short
// temporary name, and renamed over the target only when complete, so that a
// failed or killed export leaves no partial output and any old file as it
// was. A symbolic link is followed, so the file it points to is replaced and
// the link stays. The new file gets 0666 less the umask.
struct OutputFile {
    // Makes the new file, after removing what killed processes left in its
    // folder. Refuses a target that exists but is not a regular file, and
    // one that is `input`. 0, or -1 with the reason (kExportSystemError,
    // kExportNotRegularFile, kExportOutputIsInput).
    int create(const std::string& targetName, Outcome* status, const ExportInput& input = ExportInput{});
    // Buffered writes; a failure is remembered and reported by commit.
    void write(const void* data, std::size_t size);
    // Flushes, closes and renames the file to its target. 0, or -1 with the
    // reason; the new file is gone either way.
    int commit(Outcome* status);
    // Closes and removes the new file, if any.
    void discard();
    ~OutputFile() { discard(); }

    std::string target;      // as given, for messages
    SaveTarget resolved;     // where it goes, links followed
    NewFile file;
    std::vector<unsigned char> buffer;   // written when full, and at commit
    off_t written = 0;                   // bytes in the file so far
    int writeError = 0;                  // errno of the first failed write

private:
    void writeOut(const unsigned char* data, std::size_t size);
};
