// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/fresh_storage.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

// Linux 5.14; older headers lack the name, older kernels refuse the advice.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

void mapInForWriting(void* data, std::size_t bytes) {
    // madvise takes whole pages; the partial ones at the ends fault as usual.
    const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}
