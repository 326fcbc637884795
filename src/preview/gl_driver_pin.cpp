// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/gl_driver_pin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

void pinLoadedLibraries() {
    // Named first, opened after: the walk holds the loader's lock.
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            // The program itself has no name here; it is never unloaded anyway.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(found)->push_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    // RTLD_NOLOAD only marks a library already loaded; the reference it adds
    // is never closed, and RTLD_NODELETE outlasts any other dlclose.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
