// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/install_paths.h"

#include <filesystem>

// They come from the build configuration (CMAKE_INSTALL_DATADIR,
// ZORVALIT_LOCALEDIR and CMAKE_INSTALL_DOCDIR), given to this file alone:
// every path formed from them is formed here.
#ifndef ZORVALIT_INSTALL_DATADIR
#error "ZORVALIT_INSTALL_DATADIR must be defined by the build"
#endif
#ifndef ZORVALIT_INSTALL_LOCALEDIR
#error "ZORVALIT_INSTALL_LOCALEDIR must be defined by the build"
#endif
#ifndef ZORVALIT_INSTALL_DOCDIR
#error "ZORVALIT_INSTALL_DOCDIR must be defined by the build"
#endif

std::string installedDirectory(const char* installationDir, const char* configured) {
    // An absolute right-hand side replaces the left one.
    return (std::filesystem::path(installationDir) / configured).string();
}

std::string defaultAnimationPath(const char* installationDir) {
    const std::filesystem::path data = installedDirectory(installationDir, ZORVALIT_INSTALL_DATADIR);
    return (data / "zorvalit" / "generic.sff").string();
}

std::string shippedPoseFolder(const char* installationDir) {
    const std::filesystem::path data = installedDirectory(installationDir, ZORVALIT_INSTALL_DATADIR);
    return (data / "zorvalit" / "poses").string();
}

std::string windowIconPath(const char* installationDir) {
    const std::filesystem::path data = installedDirectory(installationDir, ZORVALIT_INSTALL_DATADIR);
    return (data / "icons" / "hicolor" / "48x48" / "apps" / "zorvalit.png").string();
}

std::string localeDirectory(const char* installationDir) {
    return installedDirectory(installationDir, ZORVALIT_INSTALL_LOCALEDIR);
}

std::string userGuidePath(const char* installationDir) {
    const std::filesystem::path doc = installedDirectory(installationDir, ZORVALIT_INSTALL_DOCDIR);
    return (doc / "README.md").string();
}
