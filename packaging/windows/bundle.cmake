# The bundle of the Windows module for its users, in the native build:
#   cmake --build build --target windows-bundle
# writes build/compositionList_mex-1.0.0-win64.zip (make_bundle.cmake): the
# module as the cross build made it, its help text (the description of
# hosts/octave/'s help file with the Windows host's own ending), the
# project's LICENSE and a README for Windows users, every file dated by the
# last commit (packaging/release_date.cmake).  Nothing of the test doubles'
# folder goes into it.
# The zip's path and the settings it was made with are the properties
# COMPOSITIONLIST_BUNDLE and COMPOSITIONLIST_BUNDLE_DEFINITIONS of the target
# windows-bundle, for the bundle test.
if(NOT TARGET compositionList_windows)
  return()  # cross_build.cmake has said why
endif()
get_target_property(module compositionList_windows COMPOSITIONLIST_MODULE)
find_program(COMPOSITIONLIST_ZIP zip)
if(NOT COMPOSITIONLIST_ZIP)
  message(STATUS "Windows bundle: skipped (zip not found; Debian: apt-get install zip)")
  return()
endif()
include(FunctionLists)

set(bundle_name compositionList_mex-${PROJECT_VERSION}-win64)
set(bundle ${CMAKE_BINARY_DIR}/${bundle_name}.zip)
set(help ${PROJECT_SOURCE_DIR}/hosts/octave/compositionList_mex.m)
set(here ${CMAKE_CURRENT_LIST_DIR})
get_target_property(date_file release-date COMPOSITIONLIST_DATE_FILE)

# make_bundle.cmake's settings but where it writes: the bundle test makes a
# second bundle from the same ones.  The list of libraries is one argument.
string(REPLACE ";" "\\;" host_libraries "${COMPOSITIONLIST_HOST_LIBRARIES}")
set(definitions -DMODULE=${module} -DHELP=${help} -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
    -DOBJDUMP=${COMPOSITIONLIST_MINGW_OBJDUMP} -DZIP=${COMPOSITIONLIST_ZIP}
    "-DHOST_LIBRARIES=${host_libraries}" -DDATE_FILE=${date_file}
    -DVERSION=${PROJECT_VERSION} -DNAME=${bundle_name})
add_custom_command(
  OUTPUT ${bundle}
  COMMAND ${CMAKE_COMMAND} ${definitions} -DSTAGE=${CMAKE_CURRENT_BINARY_DIR}/bundle
          -DOUTPUT=${bundle} -P ${here}/make_bundle.cmake
  DEPENDS compositionList_windows ${module} ${help} ${PROJECT_SOURCE_DIR}/LICENSE ${date_file}
          ${here}/make_bundle.cmake ${here}/README-windows.txt.in ${here}/help-windows.m.in
          ${PROJECT_SOURCE_DIR}/cmake/PeTables.cmake
  COMMENT "Bundling ${bundle_name}.zip"
  VERBATIM)
# Part of every build, so that the tests can look into it.
add_custom_target(windows-bundle ALL DEPENDS ${bundle})
add_dependencies(windows-bundle release-date)
set_target_properties(windows-bundle PROPERTIES
  COMPOSITIONLIST_BUNDLE ${bundle}
  COMPOSITIONLIST_BUNDLE_DEFINITIONS "${definitions}")
