# Fails when a folder reaches outside its layer (cmake -P):
#   cmake -DROOT=<source tree> -DSTAMP=<file> -P check_includes.cmake
# The layers, their ranks and the folders kept apart are stated once, in
# cmake/Layers.cmake: a file of a layer folder may include headers of its
# own folder and of folders of a lower rank; a module folder nothing of a
# host (hosts/); the stand-in and the recording back end nothing of the
# module's side.  A header named without a folder is one beside the
# including file (or a system's, such as Octave's "mex.h").

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

set(folders "")
foreach(entry IN LISTS COMPOSITIONLIST_LAYERS)
  string(REGEX MATCH "^([^=]+)=([0-9]+)$" matched "${entry}")
  if(NOT matched)
    message(FATAL_ERROR "cmake/Layers.cmake: \"${entry}\" is no folder=rank")
  endif()
  list(APPEND folders ${CMAKE_MATCH_1})
  set(rank_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()

set(problems "")
foreach(folder IN LISTS folders)
  file(GLOB files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${ROOT} OUTPUT_VARIABLE where)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      cmake_path(GET included PARENT_PATH target)
      if(target STREQUAL "" OR target STREQUAL folder)
        continue()  # beside the including file, or in its own folder
      endif()
      if(NOT DEFINED rank_${target})
        list(APPEND problems "${where}: includes \"${included}\", outside the layers")
      elseif(folder IN_LIST COMPOSITIONLIST_MODULE_FOLDERS AND target MATCHES "^hosts/")
        list(APPEND problems "${where}: includes \"${included}\": the module includes no host")
      elseif(folder IN_LIST COMPOSITIONLIST_MODULE_BLIND AND
             target IN_LIST COMPOSITIONLIST_MODULE_SIDE)
        list(APPEND problems "${where}: includes \"${included}\", of the module's side")
      elseif(NOT rank_${target} LESS rank_${folder})
        list(APPEND problems "${where}: includes \"${included}\", a layer that is not below ${folder}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The layers are crossed:\n  ${text}")
endif()
file(TOUCH ${STAMP})
