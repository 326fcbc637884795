# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the staged files, before it packs them (CPACK_PRE_BUILD_SCRIPTS):
# what a Debian package holds beyond an installation.
#  - The executable is stripped as Debian strips its packages' programs: also
#    without the .comment and .note sections, which a plain strip keeps.
#  - The lintian override, which belongs to the package and to no other
#    installation.
set(staged_usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

file(GLOB programs ${staged_usr}/bin/*)
foreach(program IN LISTS programs)
    execute_process(
        COMMAND ${CPACK_ZORVALIT_STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded ${program}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "could not strip ${program}")
    endif()
endforeach()

# Copied, not installed: file(INSTALL) would put cpack's DESTDIR in front once more.
set(overrides ${staged_usr}/share/lintian/overrides)
file(MAKE_DIRECTORY ${overrides})
file(COPY_FILE ${CPACK_ZORVALIT_LINTIAN_OVERRIDES} ${overrides}/${CPACK_PACKAGE_NAME})
file(CHMOD ${overrides}/${CPACK_PACKAGE_NAME} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
