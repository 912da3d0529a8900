# How Zelbar lies on disk, in the build tree and once installed.
#
# The programs find their assets beside themselves or under their prefix (app/assets/AssetsFolder.h),
# so the build tree links the source tree's assets folder beside every folder of programs, and
# `cmake --install` lays out the freedesktop places: the programs in bin/, the assets in
# share/zelbar/, the menu entry, the icons, the AppStream metainfo and the manual pages.

set(ZELBAR_APP_ID "ir.mirelgames.zelbar" CACHE STRING "The reverse-DNS name of the menu entry, icon and metainfo")
# Empty: the fonts are installed with the game. A folder: the installed fonts folder links to
# that folder's files instead (a distribution's font package), once they are checked to be the
# very files the game ships, so no label is laid out differently.
set(ZELBAR_SYSTEM_FONTS_DIR "" CACHE PATH "Use the fonts of this folder instead of installing a copy")

set(zelbar_fonts DejaVuSans.ttf DejaVuSans-Bold.ttf)

# Links `assets` in `folder` to the source tree's assets, for the programs built into it.
function(zelbar_assets_beside_programs folder)
  file(MAKE_DIRECTORY "${folder}")
  if(NOT EXISTS "${folder}/assets" AND NOT IS_SYMLINK "${folder}/assets")
    file(CREATE_LINK "${ZELBAR_ASSETS_DIR}" "${folder}/assets" SYMBOLIC)
  endif()
endfunction()

# [SECTION] programs and assets
install(TARGETS zelbar zelbar-levels zelbar-server RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

set(zelbar_data "${CMAKE_INSTALL_DATADIR}/zelbar")
install(DIRECTORY "${ZELBAR_ASSETS_DIR}/"
        DESTINATION "${zelbar_data}"
        PATTERN "fonts" EXCLUDE
        # The level generator's inputs and plots are tools of the source tree, not of the game.
        PATTERN "make_levels.py" EXCLUDE
        PATTERN "plot_difficulty.sh" EXCLUDE
        PATTERN "hand-made.json" EXCLUDE)

if(ZELBAR_SYSTEM_FONTS_DIR)
  foreach(font ${zelbar_fonts})
    file(SHA256 "${ZELBAR_ASSETS_DIR}/fonts/${font}" shipped)
    set(system "${ZELBAR_SYSTEM_FONTS_DIR}/${font}")
    if(NOT EXISTS "${system}")
      message(FATAL_ERROR "ZELBAR_SYSTEM_FONTS_DIR: ${system} does not exist")
    endif()
    file(SHA256 "${system}" installed)
    if(NOT shipped STREQUAL installed)
      message(FATAL_ERROR "ZELBAR_SYSTEM_FONTS_DIR: ${system} is not the font the game ships "
                          "(another version would lay labels out differently); leave the option empty")
    endif()
    # Relative, as distributions keep links inside /usr, so the tree also works unpacked elsewhere.
    file(RELATIVE_PATH link "${CMAKE_INSTALL_FULL_DATADIR}/zelbar/fonts" "${system}")
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/system-fonts")
    file(REMOVE "${CMAKE_BINARY_DIR}/system-fonts/${font}")
    file(CREATE_LINK "${link}" "${CMAKE_BINARY_DIR}/system-fonts/${font}" SYMBOLIC)
    install(FILES "${CMAKE_BINARY_DIR}/system-fonts/${font}" DESTINATION "${zelbar_data}/fonts")
  endforeach()
else()
  install(DIRECTORY "${ZELBAR_ASSETS_DIR}/fonts" DESTINATION "${zelbar_data}")
endif()

# [SECTION] desktop integration
install(FILES "${PROJECT_SOURCE_DIR}/dist/${ZELBAR_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/dist/${ZELBAR_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icons are painted at build time by the game's own art code, one picture per theme size.
set(zelbar_icons "${CMAKE_BINARY_DIR}/icons")
add_custom_command(OUTPUT "${zelbar_icons}/hicolor/512x512/apps/${ZELBAR_APP_ID}.png"
                   COMMAND zelbar-icons "${zelbar_icons}" "${ZELBAR_APP_ID}"
                   DEPENDS zelbar-icons
                   COMMENT "Painting the desktop icons")
add_custom_target(zelbar_desktop_icons ALL DEPENDS "${zelbar_icons}/hicolor/512x512/apps/${ZELBAR_APP_ID}.png")
install(DIRECTORY "${zelbar_icons}/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

# Manual pages, compressed as the distributions keep them.
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(page zelbar.6 zelbar-levels.6 zelbar-server.1)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section "${page}")
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/man/${page}.gz"
                     COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/man"
                     COMMAND "${GZIP_PROGRAM}" -9n -c "${PROJECT_SOURCE_DIR}/dist/${page}" > "${CMAKE_BINARY_DIR}/man/${page}.gz"
                     DEPENDS "${PROJECT_SOURCE_DIR}/dist/${page}")
  list(APPEND zelbar_man_pages "${CMAKE_BINARY_DIR}/man/${page}.gz")
  install(FILES "${CMAKE_BINARY_DIR}/man/${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
endforeach()
add_custom_target(zelbar_man_pages ALL DEPENDS ${zelbar_man_pages})

install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DOCDIR}" RENAME copyright)
