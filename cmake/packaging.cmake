# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package. Build it from a configured and built tree with
#   cpack --config <build>/CPackConfig.cmake -G DEB -B <output dir>
# or, with the compiler flags Debian builds its packages with, scripts/build-deb.
# It installs under /usr, so the editor finds /usr/share/zorvalit/generic.sff
# and /usr/lib/locale/<language>/LC_MESSAGES/quorvantel.mo from /usr/bin.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvalit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zorvalit developers")
# The project's address, not a person's; data/deb/changelog signs with it too.
set(CPACK_PACKAGE_CONTACT "The Zorvalit developers <developers@zorvalit.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for short 3D stick-figure animations")
# The long description, below the summary that CPack puts first. Nothing
# wraps it: its lines stay under 80 columns, and an empty one parts paragraphs.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zorvalit poses a 3D stick figure of 14 limbs frame by frame: three angles"
    "and a length per limb, optionally carried over to the limbs that hang from"
    "it, and for each frame how long its move to the next one takes, how often"
    "it swings back and forth and how it is eased. A preview window plays the"
    "animation and shows the frame before the current one as an onion skin;"
    "limbs are picked and turned with the mouse in it. A strip of thumbnails"
    "shows every frame, every change can be undone, and unsaved work is kept"
    "for recovery after a crash."
    ""
    "Animations are saved as small binary files and exported as animated GIFs,"
    "PNG pictures, BVH motion capture or glTF 2.0 scenes, from the menu or from"
    "the command line."
    ""
    "A default animation, a user guide and a German translation of the panel"
    "are included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps works out the runtime libraries (GTK 2, SDL 1.2, OpenGL,
# GLU, giflib, libpng, FFmpeg's libavformat, libavcodec, libswscale and
# libavutil, which bring the H.264 and VP9 encoders) from the executable. SDL opens libGL.so.1 (GLX) only at run time,
# where dpkg-shlibdeps cannot see it; the export's EGL finds Mesa's EGL
# (libegl-mesa0) only at run time too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl-mesa0")

# Stripping and the lintian override: cmake/deb-staging.cmake, on the staged files.
set(CPACK_ZORVALIT_STRIP ${CMAKE_STRIP})
set(CPACK_ZORVALIT_LINTIAN_OVERRIDES ${CMAKE_SOURCE_DIR}/data/deb/lintian-overrides)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/deb-staging.cmake)

include(CPack)
