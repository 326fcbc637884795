// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/in_place_copy.h"

namespace {

std::string copyDirectory;

}  // namespace

void setInPlaceCopyDirectory(const std::string& directory) { copyDirectory = directory; }

std::string inPlaceCopyPath(const struct stat& info) {
    if (copyDirectory.empty()) return std::string();
    // An inode number is unique only within its device, so both go into the name: device 2049 and
    // inode 77 give in-place-2049-77.sff.
    return copyDirectory + "/in-place-" + std::to_string(static_cast<unsigned long long>(info.st_dev)) + "-" +
           std::to_string(static_cast<unsigned long long>(info.st_ino)) + ".sff";
}
