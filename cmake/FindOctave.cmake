# Finds GNU Octave's command-line interpreter and its extension build
# variables (from mkoctfile), for MEX files built with CMake:
#   find_package(Octave)            # Octave_FOUND, Octave_VERSION, OCTAVE_CLI, MKOCTFILE
#   target_link_libraries(my_mex PRIVATE Octave::Octave)
# Octave::Octave carries the include folders (as system headers: their
# warnings are not ours), the interpreter libraries and the link options of
# Octave's own extensions.

find_program(MKOCTFILE NAMES mkoctfile DOC "Octave's extension compiler driver")
find_program(OCTAVE_CLI NAMES octave-cli octave DOC "Octave's command-line interpreter")

# One of mkoctfile's variables as a CMake list, e.g. INCFLAGS
# "-I/usr/include/octave-7.3.0/octave/.. -I/usr/include/octave-7.3.0/octave".
function(_octave_config variable output)
  execute_process(COMMAND ${MKOCTFILE} -p ${variable} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${MKOCTFILE} -p ${variable} failed")
  endif()
  separate_arguments(value UNIX_COMMAND "${value}")
  set(${output} "${value}" PARENT_SCOPE)
endfunction()

if(MKOCTFILE AND OCTAVE_CLI AND NOT TARGET Octave::Octave)
  _octave_config(OCTAVE_VERSION Octave_VERSION)
  _octave_config(INCFLAGS incflags)
  _octave_config(OCTAVE_LIBS libraries)
  _octave_config(DL_LDFLAGS dl_ldflags)
  _octave_config(LDFLAGS ldflags)
  _octave_config(OCTLIBDIR libdir)  # where liboctinterp is; LDFLAGS names only the system's

  set(include_dirs "")
  foreach(flag IN LISTS incflags)
    if(flag MATCHES "^-I(.+)$")
      list(APPEND include_dirs ${CMAKE_MATCH_1})
    endif()
  endforeach()
  # -shared comes with the MODULE library type.
  list(REMOVE_ITEM dl_ldflags -shared)
  list(REMOVE_ITEM ldflags -shared)

  add_library(Octave::Octave INTERFACE IMPORTED)
  set_target_properties(Octave::Octave PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${include_dirs}"
    INTERFACE_LINK_LIBRARIES "${libraries}"
    INTERFACE_LINK_OPTIONS "${ldflags};${dl_ldflags};-L${libdir}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Octave
  REQUIRED_VARS MKOCTFILE OCTAVE_CLI
  VERSION_VAR Octave_VERSION)
