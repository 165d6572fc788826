# Lists the dynamic symbols that the module defines and fails unless they
# are exactly its six entries: mexFunction, emlrtMexFcnProperties,
# compositionList and compositionList_initialize, _terminate, _atexit.
#   cmake -DMODULE=.../compositionList_mex.mex -P check_exports.cmake
find_program(NM NAMES nm REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${MODULE}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(exported "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+) ")
    list(APPEND exported ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT exported)
set(expected compositionList compositionList_atexit compositionList_initialize
             compositionList_terminate emlrtMexFcnProperties mexFunction)
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "exported: ${exported}\nexpected: ${expected}")
endif()
message(STATUS "exports: ${exported}")
