// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Under an address-space limit (ulimit -v) the threads share the main malloc
// arena: each thread's own would reserve 64 MiB of the limit, and llvmpipe
// draws with one thread per processor, so that an export of any size needed
// gigabytes. Call before any thread starts.
void fitAddressSpaceLimit();
