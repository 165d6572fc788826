# Builds the Windows module twice more, from two copies of the tree in
# folders of different names and depths, each with its build folder placed
# differently, and checks that all of them and the module of the build
# under test are the same bytes (and their debug files too), each made as
# a release (check_release.cmake) with no folder of its copy inside
# (cmake -P).  Only the module's target is built, so this takes a few
# seconds of compiling per copy.
#   cmake -DSOURCE=<tree> -DWORK=<scratch folder> -DREFERENCE=<built .mexw64>
#         -DBUILD_TYPE=RelWithDebInfo -DOBJDUMP=x86_64-w64-mingw32-objdump -P check_reproducible.cmake

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScriptSettings.cmake)
require_settings(SOURCE WORK REFERENCE BUILD_TYPE OBJDUMP)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/SameBytes.cmake)
if(NOT EXISTS "${REFERENCE}")
  message(FATAL_ERROR "${REFERENCE} was not built")
endif()

# The tree without its build folders and hidden entries (.git): the same
# sources under another path.
file(REMOVE_RECURSE "${WORK}")
file(GLOB entries "${SOURCE}/*")
set(copies "${WORK}/a/compositionList" "${WORK}/second-clone/deeper/tree")
set(build_dirs "${WORK}/a/compositionList/build-windows" "${WORK}/second-clone/out")
foreach(copy IN LISTS copies)
  file(MAKE_DIRECTORY "${copy}")
  foreach(entry IN LISTS entries)
    cmake_path(GET entry FILENAME name)
    cmake_path(IS_PREFIX entry "${WORK}" holds_work)
    if(name MATCHES "^(\\.|build)" OR holds_work)
      continue()
    endif()
    file(COPY "${entry}" DESTINATION "${copy}")
  endforeach()
endforeach()

cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
set(modules "${REFERENCE}")
foreach(i RANGE 1)
  list(GET copies ${i} copy)
  list(GET build_dirs ${i} build)
  execute_process(COMMAND "${CMAKE_COMMAND}" --preset windows -S "${copy}" -B "${build}"
                          -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring ${copy} failed:\n${out}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target compositionList_mex -j ${jobs}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "building ${copy} failed:\n${out}")
  endif()
  set(module "${build}/compositionList_mex.mexw64")
  list(APPEND modules "${module}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DMODULE=${module} -DOBJDUMP=${OBJDUMP}
                          "-DFOLDERS=${copy}|${build}"
                          -P "${CMAKE_CURRENT_LIST_DIR}/check_release.cmake"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${out}")
  endif()
endforeach()

set(same TRUE)
foreach(suffix "" ".debug")
  list(TRANSFORM modules APPEND "${suffix}" OUTPUT_VARIABLE files)
  same_bytes(same ${files})
endforeach()
if(NOT same)
  message(FATAL_ERROR "the builds differ (the copies are left in ${WORK})")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "three builds in three folders: the same module, byte for byte")
