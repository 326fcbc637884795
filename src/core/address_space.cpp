// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/address_space.h"

#include <malloc.h>
#include <sys/resource.h>

void fitAddressSpaceLimit() {
    rlimit limit{};
    // A failed getrlimit leaves malloc alone, just as an unlimited soft limit does.
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) ::mallopt(M_ARENA_MAX, 1);
}
