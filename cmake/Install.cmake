# Install.cmake -- the install tree (program, data set, desktop entry, icons, AppStream entry,
# manual page, documents) and the Debian package built from it by CPack.
include(GNUInstallDirs)

set(HT_APP_ID "io.github.hunterstrail.HuntersTrail" CACHE STRING "Desktop and AppStream id")
set(HT_HOMEPAGE "https://hunters-trail.example" CACHE STRING "The project's home page")
set(HT_SCREENSHOT_URL "${HT_HOMEPAGE}/screenshots" CACHE STRING "Where the AppStream screenshots are served")
set(HT_MAINTAINER "The Hunter's Trail developers <hunters-trail@hunters-trail.example>" CACHE STRING
    "Maintainer of the Debian package")
# The date of the release named by the project's version.
set(HT_RELEASE_DATE "2026-12-21")
set(HT_RELEASE_DATE_RFC2822 "Mon, 21 Dec 2026 12:00:00 +0000")

# The program looks for its data at ../share/hunters-trail from its own folder, so these two
# places are fixed, whatever the prefix.
set(HT_INSTALL_DATADIR share/hunters-trail)
set(HT_INSTALL_DOCDIR share/doc/hunters-trail)

set(HT_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
# The desktop entry keeps @HT_EXEC@ for install time (cmake/install-desktop.cmake).
set(HT_EXEC @HT_EXEC@)
configure_file(dist/hunters-trail.desktop.in ${HT_DIST_DIR}/${HT_APP_ID}.desktop.in @ONLY)
configure_file(dist/metainfo.xml.in ${HT_DIST_DIR}/${HT_APP_ID}.metainfo.xml @ONLY)
configure_file(dist/hunters-trail.6.in ${HT_DIST_DIR}/hunters-trail.6 @ONLY)
configure_file(dist/changelog.in ${HT_DIST_DIR}/changelog @ONLY)
# The package's copyright file: the game's licence, then that of the code compiled into it.
file(READ LICENSE HT_LICENSE_TEXT)
file(READ dist/licences/stb_image.txt HT_STB_LICENSE_TEXT)
file(WRITE ${HT_DIST_DIR}/copyright.new "${HT_LICENSE_TEXT}\n\n${HT_STB_LICENSE_TEXT}")
configure_file(${HT_DIST_DIR}/copyright.new ${HT_DIST_DIR}/copyright COPYONLY)

# The icons, drawn by the data generator; the manual page and changelog compressed as
# Debian keeps them (-n: no time stamp, so two builds give the same bytes).
set(HT_ICON_SIZES 48 128 256)
set(HT_DIST_OUTPUTS)
foreach(size ${HT_ICON_SIZES})
  set(icon ${HT_DIST_DIR}/icons/${size}x${size}/${HT_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:datagen> --icon ${size} ${icon}
    DEPENDS datagen COMMENT "Drawing the ${size} px icon")
  list(APPEND HT_DIST_OUTPUTS ${icon})
endforeach()
foreach(doc hunters-trail.6 changelog)
  add_custom_command(OUTPUT ${HT_DIST_DIR}/${doc}.gz
    COMMAND gzip -9 -n -c ${HT_DIST_DIR}/${doc} > ${HT_DIST_DIR}/${doc}.gz
    DEPENDS ${HT_DIST_DIR}/${doc})
  list(APPEND HT_DIST_OUTPUTS ${HT_DIST_DIR}/${doc}.gz)
endforeach()
add_custom_target(dist ALL DEPENDS ${HT_DIST_OUTPUTS})

install(TARGETS hunters-trail RUNTIME DESTINATION bin)
# The whole data set, but never a game someone saved while playing in the build.
install(DIRECTORY ${HT_DATA_DIR}/ DESTINATION ${HT_INSTALL_DATADIR}
        PATTERN .stamp EXCLUDE PATTERN "save.dat*" EXCLUDE)
install(CODE "set(HT_APP_ID ${HT_APP_ID})
              set(HT_DESKTOP_TEMPLATE ${HT_DIST_DIR}/${HT_APP_ID}.desktop.in)")
install(SCRIPT cmake/install-desktop.cmake)
install(FILES ${HT_DIST_DIR}/${HT_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size ${HT_ICON_SIZES})
  install(FILES ${HT_DIST_DIR}/icons/${size}x${size}/${HT_APP_ID}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${HT_DIST_DIR}/hunters-trail.6.gz DESTINATION share/man/man6)
install(FILES README.md LICENSE ${HT_DIST_DIR}/copyright ${HT_DIST_DIR}/changelog.gz DESTINATION ${HT_INSTALL_DOCDIR})
install(FILES dist/licences/stb_image.txt DESTINATION ${HT_INSTALL_DOCDIR} RENAME LICENSE.stb_image)
# Where the README's picture links find them.
install(DIRECTORY docs/screenshots DESTINATION ${HT_INSTALL_DOCDIR}/docs)

# The Debian package: make package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hunters-trail)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Hunter's Trail developers")
set(CPACK_PACKAGE_CONTACT "${HT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D action game: a hunter's trail through jungle, river, sky, sea and caves")
# CPack indents each line by one space; a line that began with a space would be shown verbatim.
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player 2D action game. A hunter travels through a chain of scenes:\njungle paths, a river by boat, the open sky on a glider, the sea bed and\nthree caves, while animals cross his way.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HT_HOMEPAGE}")
# The libraries come from the binary itself; the font is found by name at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# lintian's override is the package's alone: it means nothing in a tree under another prefix.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package-lintian.cmake)
set(CPACK_HT_LINTIAN_OVERRIDES ${CMAKE_SOURCE_DIR}/dist/lintian-overrides)
include(CPack)

# The install tree and the package, checked without installing anything on this machine.
foreach(check tree package)
  add_test(NAME install_${check} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/${check}.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install_${check} PROPERTIES LABELS "e2e;install" ENVIRONMENT "${HT_TEST_ENV}" TIMEOUT 600)
endforeach()
