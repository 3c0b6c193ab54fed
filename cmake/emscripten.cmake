# emscripten.cmake -- CMake toolchain for the web build with Debian's emscripten. HT_WEB_PREFIX is
# where scripts/build-web-deps installed the SDL family built for WebAssembly.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HT_WEB_PREFIX)
if(HT_WEB_PREFIX)
  # Ahead of the sysroot, whose SDL2 package would only name the downloading port.
  list(PREPEND CMAKE_FIND_ROOT_PATH ${HT_WEB_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${HT_WEB_PREFIX})
endif()

# Checks only compile: linking each of a configure's hundreds of checks through emcc is what
# makes it slow, and a static library needs no link.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Programs built here run under node 20, which finds Debian's JavaScript modules only through
# NODE_PATH and refuses the experimental fetch that emscripten's output would otherwise use.
find_program(HT_NODE NAMES node nodejs)
if(HT_NODE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HT_NODE};--no-experimental-fetch CACHE STRING "" FORCE)
endif()
