// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"

#include <sys/stat.h>

// What every reader of a document file checks before it reads a byte of the
// file open at `fd` (named `name` in the reasons): it takes the shared lock,
// so that a save into the file itself, which holds it exclusively, comes
// wholly before or after the read; the file is a regular one; and no cut-short
// in-place save of it left a kept copy (looked for beside the file a link
// leads to), as the file may then be torn. Returns 0 with the file's `info`,
// or -1 with the reason in *status.
int checkFileToRead(int fd, const char* name, struct stat* info, Outcome* status);
