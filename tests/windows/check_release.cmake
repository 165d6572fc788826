# Checks that compositionList_mex.mexw64 is made as a release (cmake -P):
# no debug information and no symbol table in it, no time stamp in its
# headers, a debug link that names the debug file by file name alone, and
# none of the given folders (the tree, the build folder) anywhere in its
# bytes, as a path or as a name made from one (_work_me_build_...).
#   cmake -DMODULE=compositionList_mex.mexw64 -DOBJDUMP=x86_64-w64-mingw32-objdump
#         "-DFOLDERS=/home/me/tree|/home/me/tree/build"
#         -P check_release.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PeTables.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScriptSettings.cmake)
require_settings(MODULE OBJDUMP FOLDERS)
if(NOT EXISTS "${MODULE}")
  message(FATAL_ERROR "${MODULE} was not built")
endif()

set(problems "")
function(problem text)
  set(problems ${problems} "${text}" PARENT_SCOPE)
endfunction()

# A little-endian number of `size` bytes at `offset` of the file.
function(read_le result file offset size)
  file(READ "${file}" hex OFFSET ${offset} LIMIT ${size} HEX)
  set(value 0)
  math(EXPR last "${size} - 1")
  foreach(i RANGE ${last} 0 -1)
    math(EXPR at "2 * ${i}")
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR value "${value} * 256 + 0x${byte}")
  endforeach()
  set(${result} ${value} PARENT_SCOPE)
endfunction()

# The COFF header follows "PE\0\0" at the offset stored at 0x3c; its time
# stamp is the header's third field.
read_le(pe_offset "${MODULE}" 60 4)
math(EXPR stamp_offset "${pe_offset} + 8")
read_le(stamp "${MODULE}" ${stamp_offset} 4)
if(NOT stamp EQUAL 0)
  problem("the COFF header's time stamp is ${stamp}, not 0")
endif()

execute_process(COMMAND "${OBJDUMP}" -p -h -t "${MODULE}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} ${MODULE} failed")
endif()
if(dump MATCHES "Time/Date stamp[ \t]+([0-9a-fA-F]+)" AND NOT CMAKE_MATCH_1 STREQUAL "0")
  problem("the export directory's time stamp is ${CMAKE_MATCH_1}, not 0")
endif()
if(dump MATCHES "[ \t](\\.debug_[a-z_]+)[ \t]")
  problem("debug information inside (${CMAKE_MATCH_1})")
endif()
if(NOT dump MATCHES "SYMBOL TABLE:[ \t\r\n]+no symbols")
  problem("a symbol table inside")
endif()

# The debug link: the debug file's name, ended by a zero byte, then its
# checksum.
pe_section_hex("${OBJDUMP}" "${MODULE}" .gnu_debuglink link_hex)
set(link_name "")
string(LENGTH "${link_hex}" length)
set(at 0)
while(at LESS length)
  string(SUBSTRING "${link_hex}" ${at} 2 byte)
  if(byte STREQUAL "00")
    break()
  endif()
  math(EXPR code "0x${byte}")
  string(ASCII ${code} character)
  string(APPEND link_name "${character}")
  math(EXPR at "${at} + 2")
endwhile()
cmake_path(GET MODULE FILENAME module_name)
if(link_hex STREQUAL "")
  problem("no .gnu_debuglink section")
elseif(NOT link_name STREQUAL "${module_name}.debug")
  problem("the debug link names \"${link_name}\", not \"${module_name}.debug\"")
endif()

# Searched in the bytes themselves (as hexadecimal text, at even offsets).
string(REPLACE "|" ";" folders "${FOLDERS}")
file(READ "${MODULE}" bytes HEX)
foreach(folder IN LISTS folders)
  string(MAKE_C_IDENTIFIER "${folder}" mangled)
  foreach(form IN ITEMS "${folder}" "${mangled}")
    string(HEX "${form}" pattern)
    string(TOLOWER "${pattern}" pattern)
    set(rest "${bytes}")
    set(base 0)
    while(TRUE)
      string(FIND "${rest}" "${pattern}" at)
      if(at EQUAL -1)
        break()
      endif()
      math(EXPR odd "${at} % 2")
      if(NOT odd)
        math(EXPR offset "(${base} + ${at}) / 2")
        list(APPEND problems "names the folder ${folder}, as \"${form}\", at byte ${offset}")
        break()
      endif()
      math(EXPR skip "${at} + 1")
      math(EXPR base "${base} + ${skip}")
      string(SUBSTRING "${rest}" ${skip} -1 rest)
    endwhile()
  endforeach()
endforeach()

if(problems)
  foreach(text IN LISTS problems)
    message(STATUS "FAIL ${text}")
  endforeach()
  message(FATAL_ERROR "${MODULE} is not made as a release")
endif()
file(SIZE "${MODULE}" size)
message(STATUS "${module_name}: ${size} bytes, stripped, no time stamp, no build folder inside")
