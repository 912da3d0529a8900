# The Debian package (`cpack -G DEB`, run by scripts/package.sh): what `cmake --install` lays
# out under /usr, depending on the shared libraries the programs link (found by dpkg-shlibdeps)
# and, when the fonts come from the system (ZELBAR_SYSTEM_FONTS_DIR), on the font package that
# owns them, at the upstream version whose files were checked to be the game's own.

set(CPACK_PACKAGE_NAME "zelbar")
set(CPACK_PACKAGE_VENDOR "Mirel Games")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D parking puzzle: clear the jammed lot, car by car")
# One string: dpkg takes each of its lines as a line of the long description.
set(CPACK_PACKAGE_DESCRIPTION
    "A parking lot is jammed with cars and obstacles. Swipe a car and it drives
along its own axis until it hits something or reaches the road; clear the lot
to win the level. Over two hundred levels, each solvable, some with move or
time limits; English and Persian.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Zelbar maintainers" CACHE STRING "The package's Maintainer field")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
if(ZELBAR_SYSTEM_FONTS_DIR)
  execute_process(COMMAND dpkg-query -W -f=\${Version} fonts-dejavu-core
                  OUTPUT_VARIABLE fonts_version RESULT_VARIABLE fonts_missing ERROR_QUIET)
  if(fonts_missing)
    message(FATAL_ERROR "ZELBAR_SYSTEM_FONTS_DIR is set, but fonts-dejavu-core is not installed")
  endif()
  string(REGEX REPLACE "-[^-]*$" "" fonts_upstream "${fonts_version}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "fonts-dejavu-core (>= ${fonts_version}), fonts-dejavu-core (<< ${fonts_upstream}.1~)")
endif()

include(CPack)
