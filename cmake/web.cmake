# web.cmake -- the web build's own parts: the game as WebAssembly with its page, the data set and
# the font preloaded, saves in IndexedDB; the unit suites under node; the browser tests.
set(HT_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(HT_COMIC_NEUE_DIR /usr/share/fonts/opentype/comic-neue)
set(HT_WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/packaging/web)

# Everything the game and the tests share: ASYNCIFY lets the game's blocking loop and waits yield
# to the browser at each sleep; memory grows with the data set. SDL's JavaScript calls two library
# functions that emcc leaves out unless asked (a file, since CMake would double their '$').
set(HT_WEB_LINK_OPTIONS -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728 -sEXIT_RUNTIME=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${HT_WEB_PAGE_DIR}/library-funcs.json)

# The game: the .js, .wasm and .data in site/, started by our own page once the player clicks.
target_link_options(hunters-trail PRIVATE ${HT_WEB_LINK_OPTIONS}
  -sENVIRONMENT=web -sINVOKE_RUN=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=callMain,FS,ENV
  "SHELL:--preload-file ${HT_DATA_DIR}@/data"
  "SHELL:--preload-file ${HT_COMIC_NEUE_DIR}/ComicNeue-Regular.otf@${HT_COMIC_NEUE_DIR}/ComicNeue-Regular.otf"
  "SHELL:--preload-file ${HT_COMIC_NEUE_DIR}/ComicNeue-Bold.otf@${HT_COMIC_NEUE_DIR}/ComicNeue-Bold.otf"
  "SHELL:--exclude-file ${HT_DATA_DIR}/.stamp")
set_target_properties(hunters-trail PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HT_SITE_DIR} SUFFIX .js)
set_property(TARGET hunters-trail APPEND PROPERTY LINK_DEPENDS ${HT_DATA_DIR}/.stamp
             ${HT_WEB_PAGE_DIR}/library-funcs.json)

# The page and the licences beside the game.
set(HT_WEB_LICENSES
  ${HT_WEB_PREFIX}/licenses/libsdl2-LICENSE.txt
  ${HT_WEB_PREFIX}/licenses/libsdl2-mixer-LICENSE.txt
  ${HT_WEB_PREFIX}/licenses/libsdl2-ttf-LICENSE.txt
  ${HT_WEB_PREFIX}/licenses/libsdl2-image-LICENSE.txt
  ${HT_WEB_PREFIX}/licenses/freetype-FTL.TXT
  ${CMAKE_SOURCE_DIR}/LICENSE)
set(site_outputs)
foreach(file index.html page.js page.css)
  add_custom_command(OUTPUT ${HT_SITE_DIR}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${HT_WEB_PAGE_DIR}/${file} ${HT_SITE_DIR}/${file}
                     DEPENDS ${HT_WEB_PAGE_DIR}/${file})
  list(APPEND site_outputs ${HT_SITE_DIR}/${file})
endforeach()
foreach(license ${HT_WEB_LICENSES} /usr/share/doc/fonts-comic-neue/copyright)
  get_filename_component(name ${license} NAME)
  if(license MATCHES "comic-neue")
    set(name ComicNeue-copyright)
  elseif(name STREQUAL "LICENSE")
    set(name hunters-trail-LICENSE)
  endif()
  add_custom_command(OUTPUT ${HT_SITE_DIR}/licenses/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${license} ${HT_SITE_DIR}/licenses/${name}
                     DEPENDS ${license})
  list(APPEND site_outputs ${HT_SITE_DIR}/licenses/${name})
endforeach()
# The window icon of the data set is the page's icon too.
add_custom_command(OUTPUT ${HT_SITE_DIR}/hunters-trail.png
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${HT_DATA_DIR}/hunters-trail.png ${HT_SITE_DIR}/hunters-trail.png
                   DEPENDS ${HT_DATA_DIR}/.stamp)
list(APPEND site_outputs ${HT_SITE_DIR}/hunters-trail.png)
add_custom_target(site ALL DEPENDS ${site_outputs} hunters-trail)

# The unit suites under node, on the host's files (NODERAWFS), with the environment of the test.
foreach(layer ${HT_TEST_LAYERS})
  if(TARGET test_${layer})
    target_link_options(test_${layer} PRIVATE ${HT_WEB_LINK_OPTIONS} -sENVIRONMENT=node -sNODERAWFS=1
                        "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tests/web/node-env.js")
    set_property(TARGET test_${layer} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/node-env.js)
  endif()
endforeach()

# The page in headless Chromium, against the native game's timedemo for the ratio it prints.
get_filename_component(HT_HOST_BUILD_DIR ${HT_HOST_DATA_DIR} DIRECTORY)
add_test(NAME web_browser COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/browser.js ${HT_SITE_DIR}
         ${CMAKE_SOURCE_DIR}/tests/demos ${HT_HOST_BUILD_DIR}/hunters-trail ${HT_HOST_DATA_DIR})
set_tests_properties(web_browser PROPERTIES LABELS e2e TIMEOUT 900
                     ENVIRONMENT "NODE_PATH=${CMAKE_BINARY_DIR}/npm/node_modules")
