// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"

#include <cstddef>
#include <cstdint>

// The bytes of a file being written, produced a block at a time so that no
// copy of the whole file is needed. Each call of `fill` puts the bytes that
// follow the ones given so far at the start of `block`, at most `capacity`
// of them (always kReplaceBlockSize), and returns how many; 0 means the file
// is complete. A source is drawn from once, from its first byte to its last.
struct ByteSource {
    std::size_t (*fill)(void* context, unsigned char* block, std::size_t capacity);
    void* context;
};

// The size of the one buffer a replacement writes from.
constexpr std::size_t kReplaceBlockSize = std::size_t(1024) * 1024;

// Makes the bytes of `source` the whole contents of the file `name` (not
// empty) so that no failure leaves it half written. Symbolic links are
// followed, so the file a link points to gets the contents and the link stays.
// A directory, anything else that is not a regular file, and an existing file
// the user may not write are refused without touching anything.
//
// The bytes go to an unnamed file in the target's directory (O_TMPFILE; a
// short temporary name where the file system has none), are flushed, and
// the file is named and renamed over the target, so a kill leaves nothing
// behind (what a kill between the two leaves, a later save there removes); the new file takes the old one's owner, group and permission bits
// (a new file gets 0666 less the umask). Where that would lose something (the
// file has other hard links, no file can be made in its directory, or its
// owner cannot be kept), the file is written in place instead, under an
// exclusive lock that loads wait for: its old contents are read into memory
// first and written back if the write fails, and kept in the in-place copy
// (storage/in_place_copy.h) until the new ones are flushed; where no copy can be
// kept, the save is refused. A file an earlier in-place save left with a copy
// keeps that copy as its old contents (the file may be torn).
//
// Returns 0 with `status` (when given) set to success, or -1 with the reason.
std::int32_t safeReplaceFile(const char* name, ByteSource source, Outcome* status);

// Called, when set, after each block that a save writes into the old file
// itself, with the bytes written so far: where tests stop a save half way.
extern void (*afterBlockWrittenInPlace)(std::int64_t written);
