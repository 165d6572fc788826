# Finds GNU Octave's command-line interpreter and its extension build
# variables (from mkoctfile), for MEX files built with CMake:
#   find_package(Octave)            # Octave_FOUND, Octave_VERSION, OCTAVE_CLI, MKOCTFILE
#   target_link_libraries(my_mex PRIVATE Octave::Octave)
# Octave::Octave carries the include folders (as system headers: their
# warnings are not ours), the libraries and the link options of Octave's own
# extensions: the MEX library where the release has one of its own
# (LIBOCTMEX, -loctmex from Octave 10 on) and the interpreter libraries,
# which the Octave back end uses beside the MEX functions.
#
# A release that checks a MEX file's SOVERSION marker (11.3: a const int
# __octave_mex_soversion__, value 1) refuses a MEX file without it.
# Octave_MEX_SOVERSION is the value that release's `mkoctfile --mex` gives a
# MEX file, read from a probe made with it here (empty where there is none),
# and OCTAVE_MEX_SOVERSION_SOURCE a source that defines the marker with it,
# for add_octave_mex (cmake/OctaveMex.cmake).

find_program(MKOCTFILE NAMES mkoctfile DOC "Octave's extension compiler driver")
find_program(OCTAVE_CLI NAMES octave-cli octave DOC "Octave's command-line interpreter")

# One of mkoctfile's variables as a CMake list, e.g. INCFLAGS
# "-I/usr/include/octave-7.3.0/octave/.. -I/usr/include/octave-7.3.0/octave";
# with IF_KNOWN, empty for a variable that older releases do not know
# (mkoctfile then fails with "unknown variable").
function(_octave_config variable output)
  cmake_parse_arguments(PARSE_ARGV 2 arg "IF_KNOWN" "" "")
  execute_process(COMMAND ${MKOCTFILE} -p ${variable} OUTPUT_VARIABLE value ERROR_VARIABLE error
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0 AND arg_IF_KNOWN)
    set(value "")
  elseif(NOT status EQUAL 0)
    message(FATAL_ERROR "${MKOCTFILE} -p ${variable} failed: ${error}")
  endif()
  separate_arguments(value UNIX_COMMAND "${value}")
  set(${output} "${value}" PARENT_SCOPE)
endfunction()

# The value of __octave_mex_soversion__ in a MEX file that `mkoctfile --mex`
# makes of an empty mexFunction, or empty when it defines no such symbol:
# its address from nm, its four bytes from objdump, e.g. " 2000 01000000"
# for 1 on a little-endian machine.
function(_octave_mex_soversion output)
  set(probe_dir ${CMAKE_BINARY_DIR}/CMakeFiles/octave_mex_probe)
  file(MAKE_DIRECTORY ${probe_dir})
  file(WRITE ${probe_dir}/probe.cpp
       "#include <mex.h>\nextern \"C\" void mexFunction(int, mxArray**, int, const mxArray**) {}\n")
  execute_process(COMMAND ${MKOCTFILE} --mex -o probe.mex probe.cpp WORKING_DIRECTORY ${probe_dir}
                  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${MKOCTFILE} --mex cannot make an empty MEX file:\n${log}")
  endif()
  execute_process(COMMAND ${CMAKE_NM} -D --defined-only --format=posix ${probe_dir}/probe.mex
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CMAKE_NM} cannot list ${probe_dir}/probe.mex")
  endif()
  set(value "")
  if(symbols MATCHES "(^|\n)__octave_mex_soversion__ [A-Za-z] ([0-9a-f]+)")
    math(EXPR start "0x${CMAKE_MATCH_2}" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR stop "${start} + 4" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" digits "${start}")  # as objdump writes it, bar leading zeros
    execute_process(COMMAND ${CMAKE_OBJDUMP} -s --start-address=${start} --stop-address=${stop}
                            ${probe_dir}/probe.mex
                    OUTPUT_VARIABLE dump RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT dump MATCHES
       "\n *0*${digits} ([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])")
      message(FATAL_ERROR "cannot read __octave_mex_soversion__ of ${probe_dir}/probe.mex:\n${dump}")
    endif()
    if(CMAKE_CXX_BYTE_ORDER STREQUAL "BIG_ENDIAN")
      set(bytes ${CMAKE_MATCH_1}${CMAKE_MATCH_2}${CMAKE_MATCH_3}${CMAKE_MATCH_4})
    else()
      set(bytes ${CMAKE_MATCH_4}${CMAKE_MATCH_3}${CMAKE_MATCH_2}${CMAKE_MATCH_1})
    endif()
    math(EXPR value "0x${bytes}")
  endif()
  set(${output} "${value}" PARENT_SCOPE)
endfunction()

if(MKOCTFILE AND OCTAVE_CLI AND NOT TARGET Octave::Octave)
  _octave_config(OCTAVE_VERSION Octave_VERSION)
  _octave_config(INCFLAGS incflags)
  _octave_config(OCTAVE_LIBS libraries)
  _octave_config(LIBOCTMEX mex_library IF_KNOWN)
  _octave_config(DL_LDFLAGS dl_ldflags)
  _octave_config(LDFLAGS ldflags)
  _octave_config(OCTLIBDIR libdir)  # where liboctinterp is; LDFLAGS names only the system's

  set(include_dirs ${incflags})
  list(FILTER include_dirs INCLUDE REGEX "^-I.")
  list(TRANSFORM include_dirs REPLACE "^-I" "")
  # -shared comes with the MODULE library type.
  list(REMOVE_ITEM dl_ldflags -shared)
  list(REMOVE_ITEM ldflags -shared)

  add_library(Octave::Octave INTERFACE IMPORTED)
  set_target_properties(Octave::Octave PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${include_dirs}"
    INTERFACE_LINK_LIBRARIES "${mex_library};${libraries}"
    INTERFACE_LINK_OPTIONS "${ldflags};${dl_ldflags};-L${libdir}")

  # Asked once per mkoctfile and release: the probe takes a compilation.
  set(probe_key "${MKOCTFILE} ${Octave_VERSION}")
  if(NOT "${_OCTAVE_MEX_SOVERSION_KEY}" STREQUAL "${probe_key}")
    _octave_mex_soversion(soversion)
    set(Octave_MEX_SOVERSION "${soversion}" CACHE INTERNAL "SOVERSION marker of Octave's MEX files")
    set(_OCTAVE_MEX_SOVERSION_KEY "${probe_key}" CACHE INTERNAL "")
  endif()
  set(OCTAVE_MEX_SOVERSION_SOURCE "")
  if(NOT Octave_MEX_SOVERSION STREQUAL "")
    set(OCTAVE_MEX_SOVERSION_SOURCE ${CMAKE_BINARY_DIR}/CMakeFiles/octave_mex_soversion.cpp)
    file(CONFIGURE OUTPUT ${OCTAVE_MEX_SOVERSION_SOURCE} CONTENT
"// The SOVERSION marker that Octave @Octave_VERSION@ looks for in a MEX file,
// with the value its `mkoctfile --mex` gives (read by cmake/FindOctave.cmake).
extern \"C\" __attribute__((visibility(\"default\"))) const int __octave_mex_soversion__ =
    @Octave_MEX_SOVERSION@;
")
  endif()

  if(mex_library)
    set(mex_text "MEX functions from ${mex_library}")
  else()
    set(mex_text "MEX functions from the interpreter's libraries")
  endif()
  if(Octave_MEX_SOVERSION STREQUAL "")
    string(APPEND mex_text ", no SOVERSION marker")
  else()
    string(APPEND mex_text ", SOVERSION marker ${Octave_MEX_SOVERSION}")
  endif()
  message(STATUS "Octave ${Octave_VERSION}: ${mex_text}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Octave
  REQUIRED_VARS MKOCTFILE OCTAVE_CLI
  VERSION_VAR Octave_VERSION)
