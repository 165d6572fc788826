# Toolchain for the Windows module: the mingw-w64 cross compiler for 64-bit
# Windows, posix thread model and SEH exceptions.  The compiler may be given
# as COMPOSITIONLIST_MINGW_CXX; otherwise it is looked up by its usual name.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

if(NOT COMPOSITIONLIST_MINGW_CXX)
  find_program(COMPOSITIONLIST_MINGW_CXX x86_64-w64-mingw32-g++-posix REQUIRED)
endif()
set(CMAKE_CXX_COMPILER "${COMPOSITIONLIST_MINGW_CXX}")
# The C compiler beside it, for GoogleTest's project (tests/windows).
string(REGEX REPLACE "g\\+\\+(-[a-z]+)?$" "gcc\\1" mingw_cc "${COMPOSITIONLIST_MINGW_CXX}")
set(CMAKE_C_COMPILER "${mingw_cc}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES COMPOSITIONLIST_MINGW_CXX)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
