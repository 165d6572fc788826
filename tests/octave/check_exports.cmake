# Lists the dynamic symbols that the module defines and fails unless they
# are exactly the entries of mex/exports.h (EXPECTED, a list):
#   cmake -DMODULE=.../compositionList_mex.mex "-DEXPECTED=mexFunction;..." -P check_exports.cmake
# With -DVERSION_SCRIPT=OFF the module was linked without its export map,
# its own symbols kept inside by their visibility alone: then it may also
# export what is not its own, the weak instances of the C++ library's
# templates (namespace std, whose headers mark it visible) and the linker's
# markers of its sections, but nothing else.
if(NOT EXPECTED)
  message(FATAL_ERROR "check_exports.cmake: no EXPECTED export list given")
endif()
if(NOT DEFINED VERSION_SCRIPT)
  set(VERSION_SCRIPT ON)
endif()
find_program(NM NAMES nm REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${MODULE}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(exported "")
set(not_own "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([^ ]+) ([A-Za-z]) ")
    continue()
  endif()
  set(name ${CMAKE_MATCH_1})
  set(type ${CMAKE_MATCH_2})
  # _ZNSt..., _ZZNSt... (a static of one), _ZNKSt..., _ZSt...
  if(NOT VERSION_SCRIPT AND ((type MATCHES "^[WVu]$" AND name MATCHES "^_ZZ?N?K?St")
                             OR name MATCHES "^(__bss_start|_edata|_end)$"))
    list(APPEND not_own ${name})
  else()
    list(APPEND exported ${name})
  endif()
endforeach()
list(SORT exported)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "exported: ${exported}\nexpected: ${expected}")
endif()
message(STATUS "exports: ${exported}")
if(not_own)
  message(STATUS "and, not the module's own: ${not_own}")
endif()
