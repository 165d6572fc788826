# The release's files are the same bytes from any fresh build folder
# (cmake -P): two build folders of the tree, of different names and depths,
# each configured afresh and made to build the target dist, the second
# later, with umask 077 and in another time zone; their dist folders and the
# one of the build under test (REFERENCE) hold the same names and bytes.
#   cmake -DSOURCE=<tree> -DWORK=<scratch folder> -DREFERENCE=build/dist
#         -DBUILD_TYPE=RelWithDebInfo -P dist_reproducible.cmake
# GoogleTest and Google Benchmark are left out of the two configures, which
# the release's files do not need.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScriptSettings.cmake)
require_settings(SOURCE WORK REFERENCE BUILD_TYPE)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/SameBytes.cmake)

file(REMOVE_RECURSE "${WORK}")
set(builds "${WORK}/a" "${WORK}/second/deeper/build")
set(shells "umask 022" "umask 077")
set(zones "UTC" "Pacific/Chatham")
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
if(NOT "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}" STREQUAL "")
  set(jobs $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
endif()
set(folders "${REFERENCE}")
foreach(i RANGE 1)
  list(GET builds ${i} build)
  list(GET shells ${i} shell)
  list(GET zones ${i} zone)
  if(i EQUAL 1)
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 2)  # another second in every time stamp
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=${zone} sh -c
                          "${shell} && \"$0\" -S \"$1\" -B \"$2\" -DCMAKE_BUILD_TYPE=$3 -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON && \"$0\" --build \"$2\" --target dist -j $4"
                          ${CMAKE_COMMAND} ${SOURCE} ${build} ${BUILD_TYPE} ${jobs}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "making dist in ${build} failed:\n${out}")
  endif()
  list(APPEND folders "${build}/dist")
endforeach()

file(GLOB names RELATIVE "${REFERENCE}" "${REFERENCE}/*")
list(SORT names)
set(same TRUE)
foreach(folder IN LISTS folders)
  file(GLOB held RELATIVE "${folder}" "${folder}/*")
  list(SORT held)
  if(NOT held STREQUAL names)
    message(STATUS "${folder} holds [${held}], not [${names}]")
    set(same FALSE)
  endif()
endforeach()
foreach(name IN LISTS names)
  list(TRANSFORM folders APPEND "/${name}" OUTPUT_VARIABLE files)
  same_bytes(same ${files})
endforeach()
if(NOT same)
  message(FATAL_ERROR "the release's files differ (the builds are left in ${WORK})")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "three builds in three folders: the same release files, byte for byte")
