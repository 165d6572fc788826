# add_octave_mex(): a MEX file for GNU Octave, built with Octave::Octave
# (cmake/FindOctave.cmake):
#   add_octave_mex(floor_mex OUTPUT_DIRECTORY ${dir} EXPORT_ALL SOURCES floor_mex.cpp)
# gives ${dir}/floor_mex.mex.  EXPORT_ALL leaves its symbols visible (a test
# or benchmark MEX, whose mexFunction Octave looks up by name); the module
# itself keeps all but its entries hidden (hosts/octave/CMakeLists.txt).
# Where the release looks for a SOVERSION marker, every MEX file carries it:
# the object of FindOctave's source, linked in rather than listed among the
# sources, so that the Octave package, which carries the module target's
# own sources, leaves it to the target machine's `mkoctfile --mex`.

# --no-undefined where the linker takes it (GNU ld, gold, lld; not macOS's).
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:--no-undefined" COMPOSITIONLIST_LINKER_NO_UNDEFINED)

if(OCTAVE_MEX_SOVERSION_SOURCE AND NOT TARGET octave_mex_soversion)
  add_library(octave_mex_soversion OBJECT ${OCTAVE_MEX_SOVERSION_SOURCE})
  set_target_properties(octave_mex_soversion PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()

function(add_octave_mex name)
  cmake_parse_arguments(PARSE_ARGV 1 mex "EXPORT_ALL" "OUTPUT_DIRECTORY" "SOURCES")
  add_library(${name} MODULE ${mex_SOURCES})
  target_link_libraries(${name} PRIVATE Octave::Octave)
  if(TARGET octave_mex_soversion)
    target_link_libraries(${name} PRIVATE octave_mex_soversion)
  endif()
  # --no-undefined: a missing part fails here, not when Octave loads it.
  if(COMPOSITIONLIST_LINKER_NO_UNDEFINED)
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".mex"
                        LIBRARY_OUTPUT_DIRECTORY ${mex_OUTPUT_DIRECTORY})
  if(mex_EXPORT_ALL)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
  endif()
endfunction()
