# paths.txt in the build folder: where this build puts what the tree's
# scripts run or read, one KEY=PATH a line, taken from the target that makes
# each thing when the build files are generated, e.g.
#   octave_module_dir=/home/me/compositionList/build/hosts/octave
# A key is left out where this configuration makes no such thing (no Octave,
# no cross tools, no Google Benchmark).  scripts/lib/paths.sh reads it for the
# bash scripts, bench/peers.py for itself.  Included last by the top-level
# CMakeLists.txt, once every target is defined.

# script_path(KEY TARGET WHAT): KEY is TARGET's file (WHAT FILE), its folder
# (DIR), or the path its property WHAT holds.
set(script_paths "")
function(script_path key target what)
  if(NOT TARGET ${target})
    return()
  endif()
  if(what STREQUAL "FILE")
    set(value "$<TARGET_FILE:${target}>")
  elseif(what STREQUAL "DIR")
    set(value "$<TARGET_FILE_DIR:${target}>")
  else()
    get_target_property(value ${target} ${what})
  endif()
  set(script_paths "${script_paths}${key}=${value}\n" PARENT_SCOPE)
endfunction()

script_path(octave_module              compositionList_mex        FILE)  # with its help file beside it
script_path(octave_module_dir          compositionList_mex        DIR)
script_path(octave_package             octave-package             COMPOSITIONLIST_TARBALL)
script_path(cases_runner               compositionList_cases      FILE)  # over the recording host
script_path(bench_dir                  floor_mex                  DIR)   # the floor MEX files
script_path(composition_bench          composition_bench          FILE)
script_path(first_touch                first_touch                FILE)
script_path(floor_write                floor_write                FILE)
script_path(windows_module             compositionList_windows    COMPOSITIONLIST_MODULE)
script_path(windows_run_dir            compositionList_windows    COMPOSITIONLIST_RUN_DIR)  # the test doubles
script_path(wine_prefix                compositionList_windows    COMPOSITIONLIST_WINE_PREFIX)
script_path(windows_bundle             windows-bundle             COMPOSITIONLIST_BUNDLE)
script_path(compositionList_fuzz       compositionList_fuzz       FILE)
script_path(compositionList_fuzz_large compositionList_fuzz_large FILE)

file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/paths.txt CONTENT
  "# Where this build puts what the scripts run or read (cmake/ScriptPaths.cmake).\n${script_paths}")
