# dist: the release's files, made into one folder, for the maintainers to
# attach to a release of the project:
#   cmake --build build --target dist
#   build/dist/compositionlist-1.0.0.tar.gz          the Octave package (above)
#   build/dist/compositionList_mex-1.0.0-win64.zip   the Windows bundle, where the cross
#                                                    tools are (packaging/windows)
#   build/dist/SHA256SUMS                            the files' sums, as sha256sum writes them
# The same bytes from one commit in any build folder, by anyone: every file
# in them is dated by the release's date, and neither archive names an
# owner (tests/package/check_dist.cmake, dist_reproducible.cmake).  The
# folder is made anew at every run and holds nothing else.  Its path and
# the names it holds are the target's properties COMPOSITIONLIST_DIST_DIR
# and COMPOSITIONLIST_DIST_FILES.
set(dist_dir ${CMAKE_BINARY_DIR}/dist)
set(dist_inputs ${octave_package_tarball})
set(dist_targets octave-package)
if(TARGET windows-bundle)
  get_target_property(bundle windows-bundle COMPOSITIONLIST_BUNDLE)
  list(APPEND dist_inputs ${bundle})
  list(APPEND dist_targets windows-bundle)
else()
  message(STATUS "Release files (dist): the Octave package without the Windows zip, which this build does not make")
endif()
set(dist_names SHA256SUMS)
foreach(input IN LISTS dist_inputs)
  cmake_path(GET input FILENAME name)
  list(APPEND dist_names ${name})
endforeach()
list(SORT dist_names)

add_custom_target(dist
  COMMAND ${CMAKE_COMMAND} "-DFILES=${dist_inputs}" -DOUTPUT=${dist_dir}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/make_dist.cmake
  COMMENT "Writing the release's files into ${dist_dir}"
  VERBATIM)
add_dependencies(dist ${dist_targets})
set_target_properties(dist PROPERTIES
  COMPOSITIONLIST_DIST_DIR ${dist_dir}
  COMPOSITIONLIST_DIST_FILES "${dist_names}")
