// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Maps in the pages of freshly allocated storage [data, data + bytes) in one
// system call, instead of one page fault at the first write to each page: a
// long document's storage spans hundreds of thousands of pages. Only an
// optimisation; where the system lacks it the faults happen as usual.
void mapInForWriting(void* data, std::size_t bytes);
