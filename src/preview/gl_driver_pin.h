// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps every library loaded so far in memory until the process exits, so
// that the GL libraries SDL or EGL loaded for a context are not unloaded when
// the context goes. The leak checker of a sanitizer build names a library only
// while it is loaded: the caches Mesa's driver keeps until exit then match the
// suppressions by the driver's name, instead of showing as an unknown module
// that no rule could tell from our own code.
void pinLoadedLibraries();
