// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/file_extension.h"

namespace {

// Decides from a path's text alone, without asking the file system, whether its file name has an
// extension, and appends one.
std::size_t fileNameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

bool hasExtension(const std::string& path) {
    const std::size_t stem = path.find_first_not_of('.', fileNameStart(path));
    if (stem == std::string::npos) return false;
    // The last dot may lie in a folder's name: "dir.v2/walk" gives stem 7 and dot 3, so dot > stem
    // fails; ".hidden" gives 1 and 0.
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string::npos && dot > stem && dot + 1 < path.size();
}

std::string withExtension(const std::string& path, const char* extension) {
    const std::size_t start = fileNameStart(path);
    if (path.find_first_not_of('.', start) == std::string::npos) return path;
    // back() is valid here: an empty path has already returned.
    if (path.back() == '.' && *extension == '.') return path + (extension + 1);
    return path + extension;
}

std::string withDefaultExtension(const std::string& path, const char* extension) {
    return hasExtension(path) ? path : withExtension(path, extension);
}
