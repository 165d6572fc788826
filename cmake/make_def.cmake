# Writes a module definition file (cmake -P).  The names come from a
# function list of host/ and, for a stand-in library that other stand-ins
# and the test driver link against, from the objects' own C++ symbols in the
# namespaces named (found with nm):
#   cmake -DOUTPUT=libmx.def -DLIBRARY=libmx.dll -DHEADER=host/mx.h -DLIST=libmx -P make_def.cmake
#   ... -DNM=x86_64-w64-mingw32-nm -DOBJECTS="a.obj|b.obj" -DNAMESPACES="recording|backend" ...

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/FunctionLists.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/ScriptSettings.cmake)
require_settings(OUTPUT LIBRARY HEADER LIST)

read_function_list(names "${HEADER}" "${LIST}")

if(DEFINED OBJECTS AND NOT OBJECTS STREQUAL "")
  string(REPLACE "|" ";" objects "${OBJECTS}")
  string(REPLACE "|" ";" namespaces "${NAMESPACES}")
  set(prefixes "")
  foreach(ns IN LISTS namespaces)
    string(LENGTH "${ns}" length)
    list(APPEND prefixes "${length}${ns}")
  endforeach()
  list(JOIN prefixes "|" alternatives)
  execute_process(COMMAND "${NM}" -g --defined-only ${objects}
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "make_def.cmake: ${NM} failed")
  endif()
  string(REPLACE ";" "" symbols "${symbols}")
  string(REPLACE "\n" ";" symbols "${symbols}")
  foreach(line IN LISTS symbols)
    # Functions and variables of the namespaces: _ZN9recording..., _ZNK7backend...
    if(line MATCHES "^[0-9a-fA-F]+ [TDBR] (_ZNK?(${alternatives})[A-Za-z0-9_]+)$")
      list(APPEND names "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()

list(REMOVE_DUPLICATES names)
list(JOIN names "\n" body)
set(text "LIBRARY ${LIBRARY}\nEXPORTS\n${body}\n")
file(WRITE "${OUTPUT}" "${text}")
