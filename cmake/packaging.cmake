# The Debian package. Build it from a configured and built tree with
#   cpack --config <build>/CPackConfig.cmake -G DEB -B <output dir>
# It installs under /usr, so the editor finds /usr/share/zorvalit/generic.sff
# and /usr/lib/locale/<language>/LC_MESSAGES/quorvantel.mo from /usr/bin.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvalit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zorvalit developers")
set(CPACK_PACKAGE_CONTACT "Zorvalit developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for short 3D stick-figure animations")
set(CPACK_PACKAGE_DESCRIPTION
    "Zorvalit poses a 3D stick figure of 14 limbs frame by frame, plays the animation in a preview window and saves it as a small binary file. A default animation and a German translation are included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps works out the runtime libraries (GTK 2, SDL 1.2, OpenGL,
# GLU) from the executable. SDL opens libGL.so.1 (GLX) only at run time,
# where dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libgl1)

include(CPack)
