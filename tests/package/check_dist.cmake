# Checks the release's files that the target dist wrote (cmake -P): the
# folder holds exactly the names expected; SHA256SUMS lists every other file
# once, in the order of their names, with its sum; and the package tarball
# names no owner, no mode but 0644 and no date but the release's, its
# entries in the order of their names, and its gzip header holds neither a
# file name nor a time.
#   cmake -DDIST=build/dist "-DNAMES=SHA256SUMS;compositionlist-1.0.0.tar.gz;..."
#         -DDATE_FILE=build/packaging/release-date.txt -DTAR=/usr/bin/tar -P check_dist.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScriptSettings.cmake)
require_settings(DIST NAMES DATE_FILE TAR)

set(problems "")
function(problem text)
  set(problems ${problems} "${text}" PARENT_SCOPE)
endfunction()

file(GLOB held RELATIVE "${DIST}" "${DIST}/*")
list(SORT held)
set(expected ${NAMES})
list(SORT expected)
if(NOT held STREQUAL expected)
  message(FATAL_ERROR "${DIST} holds [${held}], not [${expected}]")
endif()

# SHA256SUMS, line by line.
set(want "")
foreach(name IN LISTS held)
  if(NOT name STREQUAL "SHA256SUMS")
    file(SHA256 "${DIST}/${name}" sum)
    string(APPEND want "${sum}  ${name}\n")
  endif()
endforeach()
file(READ "${DIST}/SHA256SUMS" sums)
if(NOT sums STREQUAL want)
  problem("SHA256SUMS is\n${sums}but the files' sums are\n${want}")
endif()

# The tarball.
file(READ "${DATE_FILE}" epoch)
string(STRIP "${epoch}" epoch)
list(FILTER held INCLUDE REGEX "\\.tar\\.gz$")
foreach(tarball IN LISTS held)
  # ID1 ID2 CM FLG MTIME(4): flags 0 (no name, no comment), time 0.
  file(READ "${DIST}/${tarball}" header HEX LIMIT 8)
  if(NOT header STREQUAL "1f8b080000000000")
    problem("${tarball}: its gzip header is ${header}, with a name or a time (1f8b080000000000 has neither)")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C
                          ${TAR} --list --verbose --numeric-owner --full-time --file=${DIST}/${tarball}
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TAR} cannot list ${tarball}")
  endif()
  set(date "")
  if(NOT epoch STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    string(TIMESTAMP date "%Y-%m-%d %H:%M:%S" UTC)
  endif()
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(names "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^ ]+) +([^ ]+) +[0-9]+ ([0-9-]+ [0-9:]+) (.+)$")
      problem("${tarball}: an entry listed as \"${line}\"")
      continue()
    endif()
    list(APPEND names "${CMAKE_MATCH_4}")
    if(NOT CMAKE_MATCH_1 STREQUAL "-rw-r--r--" OR NOT CMAKE_MATCH_2 STREQUAL "0/0")
      problem("${tarball}: ${CMAKE_MATCH_4} is ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}, not -rw-r--r-- 0/0")
    endif()
    if(date AND NOT CMAKE_MATCH_3 STREQUAL date)
      problem("${tarball}: ${CMAKE_MATCH_4} is dated ${CMAKE_MATCH_3}, not ${date} (the release's date)")
    endif()
  endforeach()
  set(sorted ${names})
  list(SORT sorted)
  if(NOT names STREQUAL sorted)
    problem("${tarball}: its entries are not in the order of their names")
  endif()
  list(LENGTH names count)
  message(STATUS "${tarball}: ${count} entries, each -rw-r--r-- 0/0 ${date}")
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${DIST}:\n  ${text}")
endif()
message(STATUS "${DIST}: ${expected}; SHA256SUMS matches")
