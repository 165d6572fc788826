# Checks the bundle of the Windows module (cmake -P), given the settings it
# was made with (make_bundle.cmake's, but STAGE and OUTPUT): it unpacks to
# one folder holding exactly the module (the very bytes of the build), the
# project's LICENSE as LICENSE.txt, the help text for the Windows host and
# README.txt, no DLL; the help text is the module's description with an
# ending of its own, and says nothing of Octave; the README names the four
# host libraries, the host release, the context's run-time release and every
# entry point the module's import table takes from a host library; every
# file is dated by the tree's last commit (or SOURCE_DATE_EPOCH); and the
# bundle made once more from the same files, in another folder, at another
# time and in another time zone, is the same bytes.
#   cmake <make_bundle.cmake's settings> -DBUNDLE=compositionList_mex-1.0.0-win64.zip
#         -DSOURCE_DIR=<tree> -DGIT=/usr/bin/git -DWORK=<scratch folder> -P check_bundle.cmake

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScriptSettings.cmake)
require_settings(BUNDLE MODULE HELP LICENSE OBJDUMP HOST_LIBRARIES DATE_FILE SOURCE_DIR GIT WORK)
if(NOT EXISTS "${BUNDLE}")
  message(FATAL_ERROR "${BUNDLE} was not made (cmake --build . --target windows-bundle)")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PeTables.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/FunctionLists.cmake)

set(problems "")
function(problem text)
  set(problems ${problems} "${text}" PARENT_SCOPE)
endfunction()

# The libraries it was made with are host/'s, every one.
if(NOT HOST_LIBRARIES STREQUAL COMPOSITIONLIST_HOST_LIBRARIES)
  problem("made for the host libraries [${HOST_LIBRARIES}], not [${COMPOSITIONLIST_HOST_LIBRARIES}]")
endif()

# A zip's times are local times: read in UTC, they are the ones written.
set(ENV{TZ} UTC)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/unpacked")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${BUNDLE}" WORKING_DIRECTORY "${WORK}/unpacked"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BUNDLE} does not unpack")
endif()
cmake_path(GET BUNDLE STEM LAST_ONLY name)
file(GLOB_RECURSE entries RELATIVE "${WORK}/unpacked" "${WORK}/unpacked/*")
list(SORT entries)
set(want LICENSE.txt README.txt compositionList_mex.m compositionList_mex.mexw64)
list(TRANSFORM want PREPEND "${name}/")
if(NOT entries STREQUAL want)
  problem("holds [${entries}], not [${want}]")
endif()
foreach(entry IN LISTS entries)
  if(entry MATCHES "\\.[dD][lL][lL]$")
    problem("holds a DLL: ${entry}")
  endif()
endforeach()

set(top "${WORK}/unpacked/${name}")
foreach(pair "compositionList_mex.mexw64|${MODULE}" "LICENSE.txt|${LICENSE}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 inside)
  list(GET pair 1 source)
  if(EXISTS "${top}/${inside}")
    file(SHA256 "${top}/${inside}" have)
    file(SHA256 "${source}" want)
    if(NOT have STREQUAL want)
      problem("its ${inside} is not ${source}")
    endif()
  endif()
endforeach()

# The help text: HELP's up to its paragraph for Octave, then the Windows
# host's own, and no word of Octave, its package or its self-tests.
if(EXISTS "${top}/compositionList_mex.m")
  file(READ "${top}/compositionList_mex.m" bundled)
  file(READ "${HELP}" help)
  string(FIND "${help}" "\n% In Octave," at)
  string(SUBSTRING "${help}" 0 ${at} description)
  string(FIND "${bundled}" "${description}\n" at)
  if(NOT at EQUAL 0)
    problem("its help text does not start with the description of ${HELP}")
  endif()
  foreach(text "\n% See also: nchoosek\n" "compositionList:moduleMissing" "README.txt")
    string(FIND "${bundled}" "${text}" at)
    if(at EQUAL -1)
      problem("its help text does not say \"${text}\"")
    endif()
  endforeach()
  string(REGEX MATCHALL "Octave|pkg|%!" octave "${bundled}")
  if(octave)
    problem("its help text speaks of Octave: ${octave}")
  endif()
endif()

# The dates: every file's is the one release_date.cmake finds for the tree
# now (the last commit's), less the odd second that a zip cannot hold.
function(current_date result)
  set(OUTPUT "${WORK}/date-now.txt")
  include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/release_date.cmake)
  file(READ "${OUTPUT}" date)
  set(${result} "${date}" PARENT_SCOPE)
endfunction()
current_date(date)
if(date STREQUAL "")
  message(STATUS "no commit date or SOURCE_DATE_EPOCH for ${SOURCE_DIR}: the dates are not compared")
else()
  math(EXPR date "${date} - ${date} % 2")
  foreach(entry IN LISTS entries)
    file(TIMESTAMP "${WORK}/unpacked/${entry}" time "%s" UTC)
    if(NOT time EQUAL date)
      problem("${entry} is dated ${time}, not ${date} (the last commit's time: rebuild after a commit)")
    endif()
  endforeach()
endif()

if(EXISTS "${top}/README.txt")
  file(READ "${top}/README.txt" readme)
  string(REPLACE "\r\n" "\n" readme "${readme}")
  foreach(text "release 8.3.0.532 (R2014a)" "run-time release 0x2014A" "addpath("
               "Octave for Windows cannot load it" "When loading fails")
    string(FIND "${readme}" "${text}" at)
    if(at EQUAL -1)
      problem("the README does not say \"${text}\"")
    endif()
  endforeach()
  pe_read_tables("${OBJDUMP}" "${MODULE}" pe)
  foreach(library IN LISTS HOST_LIBRARIES)
    string(FIND "${readme}" "${library}.dll" at)
    if(at EQUAL -1)
      problem("the README does not name ${library}.dll")
    endif()
  endforeach()
  set(listed 0)
  foreach(dll IN LISTS pe_dlls)
    string(TOLOWER "${dll}" lower)
    string(REGEX REPLACE "\\.dll$" "" stem "${lower}")
    if(NOT stem IN_LIST HOST_LIBRARIES)
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${dll}" key)
    foreach(function IN LISTS pe_imports_${key})
      string(FIND "${readme}" "\n    ${function}\n" at)
      if(at EQUAL -1)
        problem("the README does not list ${function} (from ${dll})")
      endif()
      math(EXPR listed "${listed} + 1")
    endforeach()
  endforeach()
endif()

# Made once more, elsewhere, in another time zone: the same bytes.
function(make_again output)
  set(STAGE "${WORK}/again")
  set(OUTPUT "${output}")
  set(ENV{TZ} Pacific/Auckland)
  include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/windows/make_bundle.cmake)
endfunction()
make_again("${WORK}/again.zip")
file(SHA256 "${BUNDLE}" first)
file(SHA256 "${WORK}/again.zip" second)
if(NOT first STREQUAL second)
  problem("made once more, it is other bytes (${WORK}/again.zip is left)")
endif()

if(problems)
  foreach(text IN LISTS problems)
    message(STATUS "FAIL ${text}")
  endforeach()
  message(FATAL_ERROR "${BUNDLE} is not as it should be")
endif()
file(SIZE "${BUNDLE}" size)
message(STATUS "${name}.zip: ${size} bytes, made twice the same (sha256 ${first}); ${entries}; "
               "${listed} entry points listed")
file(REMOVE_RECURSE "${WORK}")
