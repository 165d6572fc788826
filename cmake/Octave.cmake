# GNU Octave's build variables for MEX files, read once from mkoctfile, and
# add_octave_mex() to build one with them:
#   add_octave_mex(floor_mex OUTPUT_DIRECTORY ${dir} EXPORT_ALL SOURCES floor_mex.cpp)
# gives ${dir}/floor_mex.mex.  Sets OCTAVE_FOUND, OCTAVE_CLI.
find_program(MKOCTFILE NAMES mkoctfile mkoctfile-7.3.0)
find_program(OCTAVE_CLI NAMES octave-cli octave)
set(OCTAVE_FOUND FALSE)
if(NOT MKOCTFILE OR NOT OCTAVE_CLI)
  message(STATUS "Octave (mkoctfile, octave-cli) not found: the Octave module and its tests are not built")
  return()
endif()
set(OCTAVE_FOUND TRUE)

# One of mkoctfile's variables as a CMake list, e.g. INCFLAGS
# "-I/usr/include/octave-7.3.0/octave/.. -I/usr/include/octave-7.3.0/octave".
function(octave_config variable output)
  execute_process(COMMAND ${MKOCTFILE} -p ${variable} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${MKOCTFILE} -p ${variable} failed")
  endif()
  separate_arguments(value UNIX_COMMAND "${value}")
  set(${output} ${value} PARENT_SCOPE)
endfunction()

octave_config(INCFLAGS octave_incflags)
octave_config(OCTAVE_LIBS OCTAVE_LIBRARIES)
octave_config(DL_LDFLAGS octave_dl_ldflags)
octave_config(LDFLAGS octave_ldflags)
octave_config(OCTLIBDIR octave_libdir)  # where liboctinterp is; LDFLAGS names only the system's

set(OCTAVE_INCLUDE_DIRS "")
foreach(flag IN LISTS octave_incflags)
  if(flag MATCHES "^-I(.+)$")
    list(APPEND OCTAVE_INCLUDE_DIRS ${CMAKE_MATCH_1})
  endif()
endforeach()
# -shared comes with the MODULE library type.
list(REMOVE_ITEM octave_dl_ldflags -shared)
list(REMOVE_ITEM octave_ldflags -shared)
set(OCTAVE_LINK_OPTIONS ${octave_ldflags} ${octave_dl_ldflags} -L${octave_libdir})

# A MEX file <name>.mex in OUTPUT_DIRECTORY.  EXPORT_ALL leaves its symbols
# visible (a test or benchmark MEX, whose mexFunction Octave looks up by
# name); the module itself names its exports in a version script instead.
function(add_octave_mex name)
  cmake_parse_arguments(PARSE_ARGV 1 mex "EXPORT_ALL" "OUTPUT_DIRECTORY" "SOURCES")
  add_library(${name} MODULE ${mex_SOURCES})
  # Octave's headers are the host's: their warnings are not ours.
  target_include_directories(${name} SYSTEM PRIVATE ${OCTAVE_INCLUDE_DIRS})
  target_link_libraries(${name} PRIVATE ${OCTAVE_LIBRARIES})
  # --no-undefined: a missing part fails here, not when Octave loads it.
  target_link_options(${name} PRIVATE ${OCTAVE_LINK_OPTIONS} -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".mex"
                        LIBRARY_OUTPUT_DIRECTORY ${mex_OUTPUT_DIRECTORY})
  if(mex_EXPORT_ALL)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
  endif()
endfunction()
