# add_def_file(): a module definition file for a DLL of the Windows build,
# written at build time by make_def.cmake from a function list of host/ and,
# for a stand-in library that other stand-ins and the test driver link
# against, from the C++ symbols its objects define in the namespaces given:
#   add_def_file(${dir}/libmx.def libmx.dll ${PROJECT_SOURCE_DIR}/host/mx.h libmx)
#   add_def_file(${dir}/libemlrt.def libemlrt.dll ${PROJECT_SOURCE_DIR}/host/emlrt.h libemlrt
#                OBJECTS_OF standin recording_core NAMESPACES recording backend standin)
# The import libraries of the module (packaging/windows) and the test
# doubles of the host DLLs (hosts/windows) are made from such files.
include(FunctionLists)
find_program(COMPOSITIONLIST_NM NAMES x86_64-w64-mingw32-nm REQUIRED)

function(add_def_file output library header list_name)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "" "OBJECTS_OF;NAMESPACES")
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_def.cmake)
  set(extra "")
  set(depends ${header} ${script} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/FunctionLists.cmake)
  if(arg_OBJECTS_OF)
    list(JOIN arg_NAMESPACES "|" namespaces)
    set(objects "")
    foreach(target IN LISTS arg_OBJECTS_OF)
      list(APPEND objects "$<JOIN:$<TARGET_OBJECTS:${target}>,|>")
      list(APPEND depends ${target} $<TARGET_OBJECTS:${target}>)
    endforeach()
    list(JOIN objects "|" objects)
    set(extra "-DNM=${COMPOSITIONLIST_NM}" "-DOBJECTS=${objects}" "-DNAMESPACES=${namespaces}")
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DLIBRARY=${library} -DHEADER=${header}
            -DLIST=${list_name} ${extra} -P ${script}
    DEPENDS ${depends}
    COMMENT "Writing ${output}"
    VERBATIM)
endfunction()
