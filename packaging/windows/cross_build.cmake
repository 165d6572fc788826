# The Windows module in the native build: the tree configured once more,
# with the mingw-w64 toolchain of the preset "windows", as a nested build in
# ${CMAKE_CURRENT_BINARY_DIR}/build (build/packaging/windows/build), which
# makes the module and the test doubles of its host DLLs; tests/windows
# checks what it makes.  Skipped, with one line, when the cross tools are
# missing.

find_program(COMPOSITIONLIST_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(COMPOSITIONLIST_MINGW_DLLTOOL x86_64-w64-mingw32-dlltool)
find_program(COMPOSITIONLIST_MINGW_NM x86_64-w64-mingw32-nm)
find_program(COMPOSITIONLIST_MINGW_OBJDUMP x86_64-w64-mingw32-objdump)
if(NOT COMPOSITIONLIST_MINGW_CXX OR NOT COMPOSITIONLIST_MINGW_DLLTOOL OR
   NOT COMPOSITIONLIST_MINGW_NM OR NOT COMPOSITIONLIST_MINGW_OBJDUMP)
  message(STATUS "Windows module: skipped (mingw-w64 cross tools x86_64-w64-mingw32-g++-posix, -dlltool, -nm, -objdump not found)")
  return()
endif()

include(ExternalProject)
set(cross_dir ${CMAKE_CURRENT_BINARY_DIR}/build)
# The nested build's inputs: every file of the folders it configures,
# compiles or reads.  Its build step runs when one of them changes, or when
# one is added or removed (the glob is checked at each build), and is up to
# date otherwise, so an unchanged tree builds nothing of it and prints
# nothing of it.
set(windows_inputs ${PROJECT_SOURCE_DIR}/CMakeLists.txt ${PROJECT_SOURCE_DIR}/CMakePresets.json
                   ${PROJECT_SOURCE_DIR}/tests/CMakeLists.txt)
foreach(folder cmake host combinatorics runtime enumeration mex properties explain hosts
               packaging/windows tests/support tests/windows tests/cases)
  file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*)
  list(APPEND windows_inputs ${folder_files})
endforeach()
ExternalProject_Add(compositionList_windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${cross_dir}
  PREFIX ${CMAKE_CURRENT_BINARY_DIR}/build-stamps
  CONFIGURE_COMMAND ${CMAKE_COMMAND} --preset windows -S <SOURCE_DIR> -B <BINARY_DIR>
                    -DCOMPOSITIONLIST_WERROR=${COMPOSITIONLIST_WERROR}
                    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${cross_dir}/compositionList_mex.mexw64)
ExternalProject_Add_StepDependencies(compositionList_windows build ${windows_inputs})

# Where the bundle and tests/windows find the module, and the folder of the
# run under Wine (hosts/windows: the test doubles, the test programs and a
# copy of the module).
set_target_properties(compositionList_windows PROPERTIES
  COMPOSITIONLIST_MODULE ${cross_dir}/compositionList_mex.mexw64
  COMPOSITIONLIST_RUN_DIR ${cross_dir}/test-doubles)
message(STATUS "Windows module: cross-built with ${COMPOSITIONLIST_MINGW_CXX}")
