# Writes the release's files into one folder (cmake -P, run by the target
# dist):
#   cmake "-DFILES=build/compositionlist-1.0.0.tar.gz;build/compositionList_mex-1.0.0-win64.zip"
#         -DOUTPUT=build/dist -P make_dist.cmake
# makes OUTPUT anew, copies FILES into it and writes OUTPUT/SHA256SUMS, one
# line a file in the order of their names, as sha256sum writes them
# ("<64 hexadecimal digits>  <name>"), so that `sha256sum -c SHA256SUMS` in
# OUTPUT checks them.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSettings.cmake)
require_settings(FILES OUTPUT)

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
set(names "")
foreach(file IN LISTS FILES)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "make_dist.cmake: ${file} was not made")
  endif()
  cmake_path(GET file FILENAME name)
  file(COPY_FILE "${file}" "${OUTPUT}/${name}")
  list(APPEND names "${name}")
endforeach()
list(SORT names)
set(sums "")
foreach(name IN LISTS names)
  file(SHA256 "${OUTPUT}/${name}" sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${OUTPUT}/SHA256SUMS" "${sums}")
list(JOIN names ", " listed)
message(STATUS "${OUTPUT}: ${listed} and SHA256SUMS")
