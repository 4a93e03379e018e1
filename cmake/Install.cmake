# Installing the game: the program, its art, a desktop entry with icons and AppStream metainfo in
# the standard places, and a .deb through CPack. The installed program finds its art relative to
# its own path (bin/../share/sudrovan/assets), as does the build tree's (see the link below).
include(GNUInstallDirs)

set(SUDROVAN_DATA_SUBDIR "${CMAKE_INSTALL_DATADIR}/sudrovan")
# The build tree mirrors the installed layout, so the built program runs from where it is built.
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/${SUDROVAN_DATA_SUBDIR}")
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/assets" "${CMAKE_BINARY_DIR}/${SUDROVAN_DATA_SUBDIR}/assets"
     SYMBOLIC)

install(TARGETS sudrovan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${SUDROVAN_DATA_SUBDIR}/assets
        PATTERN "source" EXCLUDE PATTERN "*.py" EXCLUDE PATTERN "*.md" EXCLUDE)
install(FILES dist/sudrovan.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/io.github.sudrovan.Sudrovan.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES dist/sudrovan.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The usual bitmap sizes, drawn from the one SVG at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(SUDROVAN_ICON_PNGS)
foreach(size 16 32 48 64 128 256 512)
  set(png "${CMAKE_BINARY_DIR}/icons/${size}x${size}/sudrovan.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}"
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o "${png}" "${PROJECT_SOURCE_DIR}/dist/sudrovan.svg"
    DEPENDS "${PROJECT_SOURCE_DIR}/dist/sudrovan.svg" VERBATIM)
  list(APPEND SUDROVAN_ICON_PNGS "${png}")
  install(FILES "${png}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(sudrovan_icons ALL DEPENDS ${SUDROVAN_ICON_PNGS})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sudrovan)
set(CPACK_PACKAGE_VENDOR "Sudrovan")
set(CPACK_PACKAGE_CONTACT "Sudrovan <games@sudrovan.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Car-wash game for small children")
set(CPACK_PACKAGE_INSTALL_DIRECTORY sudrovan)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries come from dpkg-shlibdeps (runtime packages only, no -dev); the fonts the
# text is drawn with are data, named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zenity | kdialog, xdg-utils")
include(CPack)
