# Fails when a module folder reaches outside its layer (cmake -P):
#   cmake -DROOT=<source tree> -DSTAMP=<file> -P check_includes.cmake
# The module's folders stand in this order, each seeing only itself and
# the folders below it: combinatorics and host (side by side at the bottom:
# each includes nothing of the tree), then runtime, then enumeration and
# properties (beside each other), then mex.  No module folder includes
# anything of a host (hosts/), of the tests, the fuzzer or the benchmarks:
# which host the module runs on is chosen when it is linked.  Beside the
# module, the block functions (blocks/) are MEX files over the host's own
# MEX interface: they see the combinatorics core and nothing else of the
# tree, so that none of them reaches the module's run-time.

cmake_minimum_required(VERSION 3.25)

set(rank_combinatorics 0)
set(rank_host 0)
set(rank_runtime 1)
set(rank_enumeration 2)
set(rank_properties 2)
set(rank_mex 3)
set(folders combinatorics host runtime enumeration properties mex)
# Folders beside the module, and the only folders each may include.
set(seen_by_blocks combinatorics)

set(problems "")
foreach(folder IN LISTS folders ITEMS blocks)
  file(GLOB files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${ROOT} OUTPUT_VARIABLE where)
      if(NOT included MATCHES "^([^/]+)/")
        continue()  # beside the including file, in the same folder
      endif()
      set(target ${CMAKE_MATCH_1})
      if(DEFINED seen_by_${folder})
        if(NOT target STREQUAL folder AND NOT target IN_LIST seen_by_${folder})
          list(APPEND problems "${where}: includes \"${included}\", but ${folder}/ sees only ${seen_by_${folder}}/")
        endif()
      elseif(NOT DEFINED rank_${target})
        list(APPEND problems "${where}: includes \"${included}\", outside the module's folders")
      elseif(NOT target STREQUAL folder AND NOT rank_${target} LESS rank_${folder})
        list(APPEND problems "${where}: includes \"${included}\", a layer that is not below ${folder}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The module's layers are crossed:\n  ${text}")
endif()
file(TOUCH ${STAMP})
