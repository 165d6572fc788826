# Reads the function lists of the host declarations: every header in host/
# lists its functions one a line between "// functions: <list>" and
# "// end of functions".  read_function_list(names host/mx.h libmx) sets
# names to "mxGetNaN;mxGetInf;...".  Used at build time and by the checks,
# so the definition files and the checks can never drift from host/.

function(read_function_list result header list_name)
  file(READ "${header}" content)
  # Semicolons and brackets mean something to CMake lists; the names do not
  # need them.
  string(REPLACE ";" "" content "${content}")
  string(REPLACE "[" "" content "${content}")
  string(REPLACE "]" "" content "${content}")
  string(REPLACE "\r" "" content "${content}")
  # Block comments may span lines.
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(names "")
  set(inside FALSE)
  set(found FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*// functions: ([A-Za-z0-9_]+)[ \t]*$")
      if(CMAKE_MATCH_1 STREQUAL list_name)
        set(inside TRUE)
        set(found TRUE)
      endif()
      continue()
    endif()
    if(line MATCHES "^[ \t]*// end of functions")
      set(inside FALSE)
      continue()
    endif()
    string(REGEX REPLACE "//.*$" "" line "${line}")
    if(NOT inside OR line MATCHES "^[ \t]*(#.*)?$")
      continue()
    endif()
    # The first name followed by an opening parenthesis is the function's.
    if(line MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(")
      list(APPEND names "${CMAKE_MATCH_1}")
    else()
      message(FATAL_ERROR "${header}: cannot read a function name from: ${line}")
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${header}: no \"// functions: ${list_name}\" list")
  endif()
  if(NOT names)
    message(FATAL_ERROR "${header}: the list \"${list_name}\" is empty")
  endif()
  set(${result} "${names}" PARENT_SCOPE)
endfunction()

# The four host libraries: DLL name, its header and its list's name.
set(COMPOSITIONLIST_HOST_LIBRARIES libemlrt libmx libmex libmwmathutil)
set(COMPOSITIONLIST_HEADER_libemlrt emlrt.h)
set(COMPOSITIONLIST_HEADER_libmx mx.h)
set(COMPOSITIONLIST_HEADER_libmex mex.h)
set(COMPOSITIONLIST_HEADER_libmwmathutil mathutil.h)

# Writes a C++ header that names the functions of a list, for a test
# program that looks them up by name:
#   write_function_names(${dir}/module_exports.h ${PROJECT_SOURCE_DIR}/mex/exports.h module kModuleExports)
# declares kModuleExports[], {"mexFunction", "emlrtMexFcnProperties", ...}.
# Configuring again when the list's header changes keeps the two the same.
function(write_function_names output header list_name variable)
  read_function_list(names "${header}" "${list_name}")
  cmake_path(RELATIVE_PATH header BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE source)
  list(JOIN names "\",\n    \"" lines)
  file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT
       "// The functions of the list \"${list_name}\" of ${source}, written from it by\n// cmake/FunctionLists.cmake.\n#pragma once\n\ninline constexpr const char* ${variable}[] = {\n    \"${lines}\",\n};\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${header}")
endfunction()
