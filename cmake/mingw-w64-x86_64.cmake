# mingw-w64-x86_64.cmake -- CMake toolchain for the Windows x64 build with Debian's mingw-w64
# (the posix flavour, for std::thread). HT_WIN_PREFIX is where the SDL family for Windows lives.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HT_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${HT_MINGW}-windres)
set(CMAKE_AR ${HT_MINGW}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${HT_MINGW}-ranlib CACHE FILEPATH "")

# Passed on to try_compile projects, which otherwise lose it.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HT_WIN_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${HT_MINGW})
if(HT_WIN_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${HT_WIN_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${HT_WIN_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows programs built here run under wine (tests and try_run alike).
find_program(HT_WINE NAMES wine)
if(HT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HT_WINE})
endif()
