# Writes the bundle of the Windows module for its users (cmake -P): a zip
# archive holding one folder with the module, its help text, the licence and
# a README whose facts are read from the module itself (the host release
# named in it, the run-time release its context declares, the entry points
# its import table takes from each host library):
#   cmake -DMODULE=compositionList_mex.mexw64 -DHELP=hosts/octave/compositionList_mex.m
#         -DLICENSE=LICENSE -DOBJDUMP=x86_64-w64-mingw32-objdump -DZIP=/usr/bin/zip
#         "-DHOST_LIBRARIES=libemlrt;libmx;libmex;libmwmathutil" -DDATE_FILE=release-date.txt
#         -DVERSION=1.0.0 -DNAME=compositionList_mex-1.0.0-win64 -DSTAGE=<scratch folder>
#         -DOUTPUT=compositionList_mex-1.0.0-win64.zip -P make_bundle.cmake
# gives compositionList_mex-1.0.0-win64.zip with compositionList_mex-1.0.0-win64/
# README.txt, LICENSE.txt, compositionList_mex.m and compositionList_mex.mexw64.
# The help text is the module's own (HELP) up to its paragraph for Octave,
# then the Windows host's (help-windows.m.in).  The archive is the same bytes
# from the same files: its entries in a fixed order with fixed permissions,
# no extra fields (no owner, no access time), every file dated by DATE_FILE
# (packaging/release_date.cmake: SOURCE_DATE_EPOCH or the last commit), or
# where that is empty by the newest of the files it is made from.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScriptSettings.cmake)
require_settings(MODULE HELP LICENSE OBJDUMP ZIP HOST_LIBRARIES DATE_FILE VERSION NAME STAGE OUTPUT)
foreach(file "${MODULE}" "${HELP}" "${LICENSE}" "${DATE_FILE}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "make_bundle.cmake: ${file} does not exist")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PeTables.cmake)

# The host release: the one string of the module of the form
# "8.3.0.532 (R2014a)".
file(STRINGS "${MODULE}" releases
     REGEX "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+ \\(R[0-9][0-9][0-9][0-9][ab]\\)$")
list(REMOVE_DUPLICATES releases)
list(LENGTH releases count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${MODULE}: not one host release named in it, but \"${releases}\"")
endif()
set(HOST_RELEASE "${releases}")

# The run-time release its context declares: R2014a is 0x2014A, a 32-bit
# number in the module's initialised data.
string(REGEX REPLACE ".*\\(R([0-9]+)([ab])\\)$" "\\1\\2" code "${HOST_RELEASE}")
string(TOUPPER "${code}" code)
set(VERSION_CODE "0x${code}")
math(EXPR value "${VERSION_CODE}")
set(pattern "")
foreach(shift 0 8 16 24)
  math(EXPR byte "(${value} >> ${shift}) & 255" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" byte "${byte}")
  string(LENGTH "${byte}" length)
  if(length EQUAL 1)
    set(byte "0${byte}")
  endif()
  string(APPEND pattern "${byte}")
endforeach()
pe_section_hex("${OBJDUMP}" "${MODULE}" .data data_hex)
string(FIND "${data_hex}" "${pattern}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${MODULE}: its data holds no version code ${VERSION_CODE}")
endif()

# The imports, host library by host library, then Windows' own DLLs.
pe_read_tables("${OBJDUMP}" "${MODULE}" pe)
set(HOST_DLLS "")
set(IMPORTS "")
set(system_dlls "")
foreach(dll IN LISTS pe_dlls)
  string(TOLOWER "${dll}" lower)
  string(REGEX REPLACE "\\.dll$" "" stem "${lower}")
  if(NOT stem IN_LIST HOST_LIBRARIES)
    list(APPEND system_dlls "${dll}")
  endif()
endforeach()
foreach(library IN LISTS HOST_LIBRARIES)
  set(found "")
  foreach(dll IN LISTS pe_dlls)
    string(TOLOWER "${dll}" lower)
    if(lower STREQUAL "${library}.dll")
      set(found "${dll}")
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${MODULE} imports nothing from ${library}.dll")
  endif()
  string(MAKE_C_IDENTIFIER "${found}" key)
  set(names ${pe_imports_${key}})
  list(SORT names)
  list(LENGTH names count)
  list(APPEND HOST_DLLS "${found}")
  string(APPEND IMPORTS "${found} (${count}):\n")
  foreach(name IN LISTS names)
    string(APPEND IMPORTS "    ${name}\n")
  endforeach()
endforeach()
list(JOIN HOST_DLLS ", " HOST_DLLS)
list(JOIN system_dlls ", " SYSTEM_DLLS)
string(REGEX REPLACE "\n$" "" IMPORTS "${IMPORTS}")

set(TITLE "compositionList_mex ${VERSION} for 64-bit Windows")
string(LENGTH "${TITLE}" length)
string(REPEAT "=" ${length} UNDERLINE)

# The help text: the function line and the description of HELP, which ends
# where its paragraph for Octave begins.
file(READ "${HELP}" help)
string(FIND "${help}" "\n" end_of_first)
string(SUBSTRING "${help}" 0 ${end_of_first} first_line)
if(NOT first_line STREQUAL "function varargout = compositionList_mex (varargin)")
  message(FATAL_ERROR "${HELP} does not start with the function line, but \"${first_line}\"")
endif()
string(FIND "${help}" "\n% In Octave," octave_at)
if(octave_at EQUAL -1)
  message(FATAL_ERROR "${HELP} has no paragraph \"% In Octave, ...\", where its description ends")
endif()
math(EXPR start "${end_of_first} + 1")
math(EXPR length "${octave_at} - ${start}")
string(SUBSTRING "${help}" ${start} ${length} DESCRIPTION)

# The date of every file: DOS times count in steps of 2 s, and this one is
# not later than the date given.
file(READ "${DATE_FILE}" epoch)
string(STRIP "${epoch}" epoch)
if(epoch STREQUAL "")
  set(epoch 0)
  foreach(file "${MODULE}" "${HELP}" "${LICENSE}" "${CMAKE_CURRENT_LIST_DIR}/README-windows.txt.in"
               "${CMAKE_CURRENT_LIST_DIR}/help-windows.m.in")
    file(TIMESTAMP "${file}" time "%s" UTC)
    if(time GREATER epoch)
      set(epoch ${time})
    endif()
  endforeach()
endif()
math(EXPR epoch "${epoch} - ${epoch} % 2")

# The folder, written anew, then the archive.
set(top "${STAGE}/${NAME}")
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${top}")
# Windows line ends in the README, the filled-in lists too.
file(READ ${CMAKE_CURRENT_LIST_DIR}/README-windows.txt.in readme)
string(CONFIGURE "${readme}" readme @ONLY)
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE "${top}/README.txt" "${readme}")
file(COPY_FILE "${LICENSE}" "${top}/LICENSE.txt")
file(READ ${CMAKE_CURRENT_LIST_DIR}/help-windows.m.in help)
string(CONFIGURE "${help}" help @ONLY)
file(WRITE "${top}/compositionList_mex.m" "${help}")
file(COPY_FILE "${MODULE}" "${top}/compositionList_mex.mexw64")
set(entries README.txt LICENSE.txt compositionList_mex.m compositionList_mex.mexw64)
list(TRANSFORM entries PREPEND "${NAME}/")
foreach(entry IN LISTS entries)
  file(CHMOD "${STAGE}/${entry}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
execute_process(COMMAND touch -d @${epoch} -- ${entries} WORKING_DIRECTORY "${STAGE}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dating the bundle's files failed")
endif()
# zip writes local times: in UTC they are the date's.  -X: no extra fields,
# -D: no folder entries.
set(archive "${STAGE}/bundle.zip")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${ZIP}" -q -X -D "${archive}" ${entries}
                WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "making ${OUTPUT} failed")
endif()
file(RENAME "${archive}" "${OUTPUT}")
file(SIZE "${OUTPUT}" size)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})  # string(TIMESTAMP) then writes that date
string(TIMESTAMP date "%Y-%m-%d %H:%M:%S UTC" UTC)
message(STATUS "${OUTPUT}: ${size} bytes, its files dated ${date}")
