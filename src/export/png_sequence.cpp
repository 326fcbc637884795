// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/png_sequence.h"

#include "export/output_file.h"
#include "export/png_file.h"
#include "storage/new_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <strings.h>

namespace {

// Names tried for the hidden folder before giving up.
constexpr int kFolderAttempts = 64;

// The ending is matched in any case, and a name that is nothing but the ending is kept:
// "out/Walk.PNG" gives "Walk", "out/.png" gives ".png".
std::string stemOf(const std::string& output) {
    const std::size_t slash = output.find_last_of('/');
    const std::string base = slash == std::string::npos ? output : output.substr(slash + 1);
    if (base.size() > 4 && strcasecmp(base.c_str() + base.size() - 4, ".png") == 0) {
        return base.substr(0, base.size() - 4);
    }
    return base;
}

// The folder part of `output` as it is written before a picture's name.
std::string namePrefixOf(const std::string& output) {
    const std::size_t slash = output.find_last_of('/');
    return slash == std::string::npos ? std::string() : output.substr(0, slash + 1);
}

}  // namespace

std::string pngSequenceName(const std::string& output, std::int64_t k, std::int64_t count) {
    int digits = 4;
    // The width follows the last index, not k, so the names of one sequence sort in order: 10000
    // pictures end at 9999 with 4 digits, 10001 end at 10000 with 5.
    for (std::int64_t last = count - 1; last >= 10000; last /= 10) ++digits;
    char number[32];
    std::snprintf(number, sizeof number, "%0*lld", digits, static_cast<long long>(k));
    return stemOf(output) + "-" + number + ".png";
}

int PngSequence::open(const std::string& outputName, std::int64_t pictures, const ExportInput& exported,
                      Outcome* status) {
    // Must run before the fields change, because discard rebuilds the old files' names from
    // output, count, written and moved.
    discard();
    output = outputName;
    directory = namePrefixOf(outputName);
    input = exported;
    count = pictures;
    written = moved = 0;
    // Final names are checked before anything is created. stat follows symbolic links, so a link
    // that leads to the input is refused too.
    for (std::int64_t k = 0; input.known && k < count; ++k) {
        const std::string name = directory + pngSequenceName(output, k, count);
        struct stat info {};
        if (::stat(name.c_str(), &info) == 0 && input.is(info)) {
            return status->failOn(kExportOutputIsInput, name);
        }
    }
    const std::string folder = directoryOf(outputName);
    removeLeftTemporaries(folder);
    for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
        const std::string name = temporaryName(folder);
        // mkdir fails on a name that exists, so a folder made here belongs to this sequence alone.
        // Only EEXIST is worth another name.
        if (::mkdir(name.c_str(), 0700) == 0) {
            staging = name + "/";
            return 0;
        }
        if (errno != EEXIST) break;
    }
    return status->failOn(kExportSystemError, directory.empty() ? "." : directory, errno);
}

int PngSequence::add(const RgbPicture& picture, Outcome* status) {
    if (writePngFile(staging + pngSequenceName(output, written, count), picture, status) != 0) return -1;
    // Counted only after a whole file, so a failed picture's index equals written, which is where
    // discard looks for its remains.
    ++written;
    return 0;
}

int PngSequence::commit(Outcome* status) {
    // Checked before any file moves, so that a name taken by a directory
    // cannot stop the sequence half way.
    std::vector<std::string> targets;
    targets.reserve(std::size_t(written));
    for (std::int64_t k = 0; k < written; ++k) {
        const std::string name = directory + pngSequenceName(output, k, count);
        SaveTarget target;
        if (resolveSaveTarget(name.c_str(), target) != 0) {
            return status->failOn(kExportSystemError, name, errno);
        }
        if (target.exists && !S_ISREG(target.info.st_mode)) {
            return status->failOn(kExportNotRegularFile, name);
        }
        // Checked again here, as the files may have changed since open.
        if (target.exists && input.is(target.info)) return status->failOn(kExportOutputIsInput, name);
        // rename would replace a symbolic link itself, so the resolved path is kept for the move.
        targets.push_back(target.path);
    }
    for (; moved < written; ++moved) {
        const std::string name = pngSequenceName(output, moved, count);
        if (::rename((staging + name).c_str(), targets[std::size_t(moved)].c_str()) != 0) {
            // Saved because the unlink calls below may change errno.
            const int error = errno;
            // Those moved already are taken back out: no half sequence.
            for (std::int64_t k = 0; k < moved; ++k) ::unlink(targets[std::size_t(k)].c_str());
            return status->failOn(kExportSystemError, directory + name, error);
        }
    }
    ::rmdir(staging.c_str());
    // An empty staging turns the destructor's discard into a no-op.
    staging.clear();
    return 0;
}

void PngSequence::discard() {
    if (staging.empty()) return;
    // Pictures below moved have already left the folder. With 5 written and 2 moved, 2 to 4 are
    // removed here.
    for (std::int64_t k = moved; k < written; ++k) ::unlink((staging + pngSequenceName(output, k, count)).c_str());
    // A picture whose writing failed may have left a part.
    if (written < count) ::unlink((staging + pngSequenceName(output, written, count)).c_str());
    ::rmdir(staging.c_str());
    staging.clear();
}
