// SPDX-License-Identifier: GPL-3.0-or-later
/* Preloaded into the editor under test: dlclose leaves every library loaded.
 * The editor's shutdown closes SDL, which unloads Mesa's GL driver; what the
 * driver keeps allocated until exit would then be reported by the leak
 * checker in an unknown module, beyond the suppressions for system libraries.
 * Kept loaded, it is reported inside the driver, where they apply. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
