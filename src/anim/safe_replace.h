// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/file_status.h"

#include <cstddef>
#include <cstdint>

// Makes `size` bytes of `image` the whole contents of the file `name` (not
// empty) so that no failure leaves it half written. Symbolic links are
// followed, so the file a link points to gets the contents and the link stays.
// A directory, anything else that is not a regular file, and an existing file
// the user may not write are refused without touching anything.
//
// The bytes go to a temporary file beside the target, are flushed and renamed
// over it; the new file takes the old one's owner, group and permission bits
// (a new file gets 0666 less the umask). Where that would lose something (the
// file has other hard links, no file can be made in its directory, or its
// owner cannot be kept), the file is written in place instead, and its old
// contents are written back if the write fails.
//
// Returns 0 with `status` (when given) set to success, or -1 with the reason.
std::int32_t safeReplaceFile(const char* name, const unsigned char* image, std::size_t size, FileStatus* status);
