// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/in_place_copy.h"

#include <cstdlib>
#include <unistd.h>

namespace {

// Read at each lookup, so after a change the copies kept in the earlier directory are no longer
// found.
std::string copyDirectory;

// Device 2049 and inode 77 give "in-place-2049-77.sff", whichever hard link the file was opened
// by.
std::string copyName(const struct stat& info) {
    return "in-place-" + std::to_string(static_cast<unsigned long long>(info.st_dev)) + "-" +
           std::to_string(static_cast<unsigned long long>(info.st_ino)) + ".sff";
}

// lstat does not follow links, so even a dangling link under the name counts. A failure of any
// kind reads as absent.
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

void setInPlaceCopyDirectory(const std::string& directory) { copyDirectory = directory; }

std::string inPlaceCopyPath(const struct stat& info) {
    if (copyDirectory.empty()) return std::string();
    return copyDirectory + "/" + copyName(info);
}

std::string besideCopyPath(const std::string& path, const struct stat& info) {
    const std::size_t slash = path.find_last_of('/');
    // "a.sff" gives ".", "/a.sff" gives "/" and "/d/a.sff" gives "/d".
    std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // Absolute, so that the name a message gives can be found from anywhere.
    if (char* real = ::realpath(directory.c_str(), nullptr)) {
        directory = real;
        std::free(real);
    }
    // The root is dropped here because the slash that follows already stands for it.
    return (directory == "/" ? "" : directory) + "/.zorvalit-" + copyName(info);
}

std::string keptCopyOf(const std::string& path, const struct stat& info) {
    const std::string kept = inPlaceCopyPath(info);
    // The recovery directory wins when both places hold a copy.
    if (!kept.empty() && exists(kept)) return kept;
    const std::string beside = besideCopyPath(path, info);
    return exists(beside) ? beside : std::string();
}

void removeKeptCopies(const std::string& path, const struct stat& info) {
    const std::string kept = inPlaceCopyPath(info);
    if (!kept.empty()) ::unlink(kept.c_str());
    ::unlink(besideCopyPath(path, info).c_str());
}
