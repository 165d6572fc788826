# The folders of the tree as layers: each folder's target makes the folder's
# headers reachable, as "<folder>/<file>.h", to itself and to the targets
# that link it, and to nothing else; a folder that includes a header of a
# target it does not link fails to compile.
#   add_library(enumeration OBJECT colon.cpp ...)
#   compositionlist_layer(enumeration enumeration)        # "enumeration/enumeration.h"
#   target_link_libraries(enumeration PUBLIC runtime)     # and "runtime/...", "host/..."
#
# The headers are reached through a folder of the build tree that holds one
# link to the source folder, so a target's include path names its own
# folder and those it links, never the root of the tree.

function(compositionlist_layer target folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
