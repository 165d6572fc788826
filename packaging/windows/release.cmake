# The Windows build makes the module as a release: the same bytes wherever
# the tree and the build folder stand, and no folder of the build machine
# inside.  Included by the root CMakeLists.txt before any target exists, so
# that every object of the module is compiled so:
#   /home/me/compositionList/runtime/positions.cpp   ->  runtime/positions.cpp
#   <build folder>/layers/host/host/records.h        ->  build/layers/host/host/records.h
# in __FILE__ and in the debug information.  The link writes no time stamp;
# the module is stripped after the link, its debug information kept in a
# file of its own beside it (packaging/windows/CMakeLists.txt).

# The build folder may lie inside the tree: its map comes last, and the
# last matching map wins.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/)
add_link_options(-Wl,--no-insert-timestamp)
