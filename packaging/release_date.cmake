# The date of the release's files, the Octave package's and the Windows
# bundle's (cmake -P), as seconds since 1970: SOURCE_DATE_EPOCH when it is
# set, else the time of the last commit of the tree, when the tree is a git
# checkout; else nothing, and each takes the newest modification time of
# the files it is made from.  Written to OUTPUT only when it changes, so
# that they are made anew when their date moves and not otherwise:
#   cmake -DSOURCE_DIR=<tree> -DGIT=/usr/bin/git -DOUTPUT=release-date.txt -P release_date.cmake
# writes e.g. "1798221212".

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSettings.cmake)
require_settings(SOURCE_DIR GIT OUTPUT)

set(epoch "")
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${epoch}\", not a number of seconds")
  endif()
elseif(GIT)
  # The tree's own repository only: a copy of the tree inside another
  # checkout has no commit of its own.
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND top)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(top STREQUAL source)
      execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" log -1 --format=%ct
                      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE status ERROR_QUIET)
      if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        set(epoch "")
      endif()
    endif()
  endif()
endif()

set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT EXISTS "${OUTPUT}" OR NOT old STREQUAL epoch)
  file(WRITE "${OUTPUT}" "${epoch}")
endif()
