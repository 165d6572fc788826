# The bundle of the Windows module for its users, in the native build:
#   cmake --build build --target windows-bundle
# writes build/compositionList_mex-1.0.0-win64.zip (make_bundle.cmake): the
# module as the cross build made it, its help file taken from
# hosts/octave/ when the bundle is made, and a README for Windows users.
# Nothing of the test doubles' folder goes into it.
get_property(module GLOBAL PROPERTY COMPOSITIONLIST_WINDOWS_MODULE)
if(NOT module)
  return()  # cross_build.cmake has said why
endif()
include(FunctionLists)

set(bundle_name compositionList_mex-${PROJECT_VERSION}-win64)
set(bundle ${CMAKE_BINARY_DIR}/${bundle_name}.zip)
set(help ${PROJECT_SOURCE_DIR}/hosts/octave/compositionList_mex.m)
set(here ${CMAKE_CURRENT_LIST_DIR})
add_custom_command(
  OUTPUT ${bundle}
  COMMAND ${CMAKE_COMMAND} -DMODULE=${module} -DHELP=${help}
          -DOBJDUMP=${COMPOSITIONLIST_MINGW_OBJDUMP}
          "-DHOST_LIBRARIES=${COMPOSITIONLIST_HOST_LIBRARIES}" -DVERSION=${PROJECT_VERSION}
          -DNAME=${bundle_name} -DSTAGE=${CMAKE_CURRENT_BINARY_DIR}/windows/bundle
          -DOUTPUT=${bundle} -P ${here}/make_bundle.cmake
  DEPENDS compositionList_windows ${module} ${help} ${here}/make_bundle.cmake
          ${here}/README-windows.txt.in ${here}/PeTables.cmake
  COMMENT "Bundling ${bundle_name}.zip"
  VERBATIM)
# Part of every build, so that the tests can look into it.
add_custom_target(windows-bundle ALL DEPENDS ${bundle})
set_property(GLOBAL PROPERTY COMPOSITIONLIST_WINDOWS_BUNDLE ${bundle})
