# The folders of the tree as layers.  Each folder has a rank, lowest first:
# its files may include headers of their own folder and of folders of a
# lower rank, never of one of the same rank or above.  The table is read by
# the build and by the check that fails it on a crossing
# (cmake/check_includes.cmake, run before anything is compiled).
set(COMPOSITIONLIST_LAYERS
  host=0              # declarations of the host's calls and of the records that cross
  combinatorics=0     # exact counts: no host calls, the standard library alone
  hosts/adoption=0    # a block made an Octave value's storage: the module's result, the blocks'
  hosts/pages=0       # large element blocks: zeroed by the kernel, faulted in ahead in huge pages
  runtime=1           # the growable array, the position records, the raising routines
  hosts/standin=1     # the stand-in run-time: the host's run-time, not the module
  blocks=1            # compositionCount, compositionBlock, compositionRank: Octave's MEX interface
  enumeration=2       # the computation: colon, nchoosek, nCk, compositionList
  properties=2        # the module's identity and build-properties report
  mex=3               # the module's exports: the gateway and the argument marshalling
  explain=3           # what the stand-in asks of the module's side (hosts/standin/explain.h)
  hosts/recording=4   # the stand-in's back end for the unit tests
  hosts/octave=4      # the stand-in's back end over Octave's arrays, and the Octave module
  tests/support=5     # what the tests share: the one way to call the module, the checks
  bench=6             # the benchmarks
  fuzz=6)             # the fuzz targets and the model they check the module against
# The module's own folders include nothing of a host (hosts/): which host
# the module runs on is chosen when it is linked.  The stand-in and the
# recording back end include nothing of the module's side, the module's
# folders and explain/: which module a host runs is chosen so too.  The
# block functions (blocks/) are MEX files over Octave's own MEX interface
# beside the module: they include nothing of the module's side either, and
# their rank keeps the stand-in from them: of the tree they see the
# combinatorics core (and host/'s declarations, which they do not use).
set(COMPOSITIONLIST_MODULE_FOLDERS runtime enumeration properties mex)
set(COMPOSITIONLIST_MODULE_SIDE ${COMPOSITIONLIST_MODULE_FOLDERS} explain)
set(COMPOSITIONLIST_MODULE_BLIND hosts/standin hosts/recording blocks)

# Each folder's target makes the folder's headers reachable, as
# "<folder>/<file>.h", to itself and to the targets that link it, and to
# nothing else; a folder that includes a header of a target it does not
# link fails to compile.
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

# The target `layers`, which runs the check whenever a file of a layer
# folder changes, and on which every target of those folders depends, so
# that a crossing fails the build before they are compiled.  Called once,
# from the top-level CMakeLists.txt, before the folders are added.
function(compositionlist_check_layers)
  _compositionlist_layer_folders(folders)
  set(patterns "")
  foreach(folder IN LISTS folders)
    list(APPEND patterns ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  endforeach()
  file(GLOB layer_files CONFIGURE_DEPENDS ${patterns})
  set(stamp ${CMAKE_BINARY_DIR}/layers.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${layer_files} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
            ${PROJECT_SOURCE_DIR}/cmake/Layers.cmake
    COMMENT "Checking the layers"
    VERBATIM)
  add_custom_target(layers DEPENDS ${stamp})
  # Once every folder is added: each target made in a layer folder waits
  # for the check.
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _compositionlist_depend_on_layers)
endfunction()

# The folders of the table, lowest first.
function(_compositionlist_layer_folders result)
  set(folders "")
  foreach(entry IN LISTS COMPOSITIONLIST_LAYERS)
    string(REGEX REPLACE "=.*" "" folder "${entry}")
    list(APPEND folders ${folder})
  endforeach()
  set(${result} ${folders} PARENT_SCOPE)
endfunction()

function(_compositionlist_depend_on_layers)
  _compositionlist_layer_folders(folders)
  # The folders this configuration has added (the sanitized build, e.g.,
  # has no Octave module), found from the top down.
  set(added "")
  set(pending ${PROJECT_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending directory)
    list(APPEND added ${directory})
    get_property(below DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${below})
  endwhile()
  foreach(folder IN LISTS folders)
    if(NOT ${PROJECT_SOURCE_DIR}/${folder} IN_LIST added)
      continue()
    endif()
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        add_dependencies(${target} layers)
      endif()
    endforeach()
  endforeach()
endfunction()
