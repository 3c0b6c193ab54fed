# windows.cmake -- the Windows build's own parts: the DLLs and fonts beside the programs, the
# end-to-end cases under wine, and the zip a Windows player unpacks.
set(HT_WIN_PREFIX "" CACHE PATH "Where scripts/build-win-deps installed the SDL family")
set(HT_RUNTIME_DLLS SDL2.dll SDL2_mixer.dll SDL2_ttf.dll SDL2_image.dll)
set(HT_COMIC_NEUE_DIR /usr/share/fonts/opentype/comic-neue)
set(HT_FONT_FILES ${HT_COMIC_NEUE_DIR}/ComicNeue-Regular.otf ${HT_COMIC_NEUE_DIR}/ComicNeue-Bold.otf)

# The DLLs and the bundled fonts beside the programs in the build folder, as in the zip, so that
# the test programs find them the way the game does.
set(runtime_outputs)
foreach(dll ${HT_RUNTIME_DLLS})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${dll}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${HT_WIN_PREFIX}/bin/${dll} ${CMAKE_BINARY_DIR}/${dll}
                     DEPENDS ${HT_WIN_PREFIX}/bin/${dll})
  list(APPEND runtime_outputs ${CMAKE_BINARY_DIR}/${dll})
endforeach()
foreach(font ${HT_FONT_FILES})
  get_filename_component(name ${font} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/fonts/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${CMAKE_BINARY_DIR}/fonts/${name}
                     DEPENDS ${font})
  list(APPEND runtime_outputs ${CMAKE_BINARY_DIR}/fonts/${name})
endforeach()
add_custom_target(runtime_files ALL DEPENDS ${runtime_outputs})

# The exe's resources: the icon the Linux build's generator drew (make windows draws it first),
# the version information and the manifest.
get_filename_component(host_build_dir ${HT_HOST_DATA_DIR} DIRECTORY)
set(HT_WINDOWS_ICON ${host_build_dir}/dist/hunters-trail.ico CACHE FILEPATH "The game's .ico, drawn by the generator")
if(NOT EXISTS ${HT_WINDOWS_ICON})
  message(FATAL_ERROR "No icon at ${HT_WINDOWS_ICON}: build the Linux build's dist target first (make windows does)")
endif()
set(HT_WIN_PUBLISHER "The Hunter's Trail developers")
set(HT_WIN_VERSION ${PROJECT_VERSION}.0)
set(HT_WIN_MANIFEST ${CMAKE_BINARY_DIR}/hunters-trail.exe.manifest)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/hunters-trail.exe.manifest.in ${HT_WIN_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/hunters-trail.rc.in ${CMAKE_BINARY_DIR}/hunters-trail.rc @ONLY)
target_sources(hunters-trail PRIVATE ${CMAKE_BINARY_DIR}/hunters-trail.rc)
# windres reads the icon and manifest as it compiles; a new drawing rebuilds the resources.
set_source_files_properties(${CMAKE_BINARY_DIR}/hunters-trail.rc PROPERTIES
                            OBJECT_DEPENDS "${HT_WINDOWS_ICON};${HT_WIN_MANIFEST}")

# The zip: the game, its DLLs, the data set, the fonts, README.txt and the licence texts.
set(HT_ZIP_NAME hunters-trail-${PROJECT_VERSION}-windows-x64)
set(HT_ZIP_DIR ${CMAKE_BINARY_DIR}/${HT_ZIP_NAME})
set(HT_ZIP ${CMAKE_BINARY_DIR}/${HT_ZIP_NAME}.zip)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
set(HT_LICENSE_FILES
  ${HT_WIN_PREFIX}/licenses/libsdl2-LICENSE.txt
  ${HT_WIN_PREFIX}/licenses/libsdl2-mixer-LICENSE.txt
  ${HT_WIN_PREFIX}/licenses/libsdl2-ttf-LICENSE.txt
  ${HT_WIN_PREFIX}/licenses/libsdl2-image-LICENSE.txt
  ${HT_WIN_PREFIX}/licenses/freetype-FTL.TXT)
add_custom_command(
  OUTPUT ${HT_ZIP}
  COMMAND ${CMAKE_COMMAND}
          -DZIP_DIR=${HT_ZIP_DIR} -DZIP=${HT_ZIP} -DEXE=$<TARGET_FILE:hunters-trail>
          -DSTRIP=${CMAKE_STRIP} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DDATA_DIR=${HT_DATA_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          "-DDLLS=${HT_RUNTIME_DLLS}" "-DFONTS=${HT_FONT_FILES}" "-DLICENSES=${HT_LICENSE_FILES}"
          -P ${CMAKE_SOURCE_DIR}/cmake/windows-zip.cmake
  DEPENDS hunters-trail runtime_files ${HT_DATA_DIR}/.stamp ${CMAKE_BINARY_DIR}/README.txt
          ${CMAKE_SOURCE_DIR}/cmake/windows-zip.cmake
  COMMENT "Packing ${HT_ZIP_NAME}.zip"
  VERBATIM)
add_custom_target(windows-zip DEPENDS ${HT_ZIP})

# The installer, from the same folder as the zip (Debian's NSIS).
find_program(HT_MAKENSIS makensis)
set(HT_INSTALLER ${CMAKE_BINARY_DIR}/hunters-trail-${PROJECT_VERSION}-setup.exe)
add_custom_command(
  OUTPUT ${HT_INSTALLER}
  COMMAND ${CMAKE_COMMAND} -DZIP_DIR=${HT_ZIP_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR} -DMAKENSIS=${HT_MAKENSIS}
          -DVERSION=${PROJECT_VERSION} "-DPUBLISHER=${HT_WIN_PUBLISHER}" -DICON=${HT_WINDOWS_ICON}
          -DOUTFILE=${HT_INSTALLER} -DSCRIPT=${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi
          -P ${CMAKE_SOURCE_DIR}/cmake/windows-installer.cmake
  DEPENDS ${HT_ZIP} ${HT_WINDOWS_ICON} ${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi
          ${CMAKE_SOURCE_DIR}/cmake/windows-installer.cmake
  COMMENT "Building hunters-trail-${PROJECT_VERSION}-setup.exe"
  VERBATIM)
add_custom_target(windows-installer DEPENDS ${HT_INSTALLER})

# End-to-end: the real game from the unpacked zip, under Xvfb and wine.
file(GLOB E2E_WINDOWS_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e-windows/*.sh)
foreach(script ${E2E_WINDOWS_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e_windows_${name} COMMAND bash ${script} ${HT_ZIP} ${HT_INSTALLER})
  # One at a time and alone: wine programs of one prefix share a desktop, which is bound to
  # the display of the first one.
  set_tests_properties(e2e_windows_${name} PROPERTIES LABELS e2e ENVIRONMENT "${HT_TEST_ENV}" TIMEOUT 600
                       RUN_SERIAL ON SKIP_RETURN_CODE 77)
endforeach()

# What the zip holds.
add_test(NAME windows_zip COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/windows_zip.sh ${HT_ZIP} ${HT_DATA_DIR}
                                  ${CMAKE_OBJDUMP})
set_tests_properties(windows_zip PROPERTIES LABELS package)

# The whole-game demo played by the real exe as a timedemo, headless, under wine: the same
# checkpoints in step as on Linux. The script takes a program to run, so wine goes in a wrapper.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/hunters-trail-wine
     CONTENT "#!/bin/sh\nexec ${HT_WINE} $<TARGET_FILE:hunters-trail> \"$@\"\n"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
add_test(NAME demo_timedemo COMMAND bash ${CMAKE_SOURCE_DIR}/tests/demos/timedemo.sh ${CMAKE_BINARY_DIR}/hunters-trail-wine
         ${HT_DATA_DIR})
set_tests_properties(demo_timedemo PROPERTIES LABELS demo ENVIRONMENT "${HT_TEST_ENV}" TIMEOUT 900)

# The exe's resources, stripped binaries and wide calls only.
set(HT_GAME_OBJECTS)
foreach(layer platform engine game hunter animals scenes app)
  list(APPEND HT_GAME_OBJECTS $<TARGET_FILE:${layer}>)
endforeach()
add_test(NAME windows_resources COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/windows_resources.sh ${HT_ZIP}
                                        ${PROJECT_VERSION} ${CMAKE_OBJDUMP} ${CMAKE_NM} ${HT_GAME_OBJECTS}
                                        $<TARGET_OBJECTS:hunters-trail>)
set_tests_properties(windows_resources PROPERTIES LABELS package)
