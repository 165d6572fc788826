# Packs the Octave package (run by the octave-package target, cmake -P).
#
#   MANIFEST         parts.cmake: the parts' names, folders, sources and
#                    compile definitions, as read from the build's targets
#   BLOCKS_MANIFEST  blocks.cmake: the block functions, each one's source,
#                    and the parts whose sources they share
#   PROJECT_ROOT     the project's source folder
#   BINARY_ROOT      the build folder
#   TEMPLATES        packaging/: DESCRIPTION.in, INDEX.in, NEWS, Makefile.in
#   STAGING          a scratch folder for the package tree
#   TARBALL          the .tar.gz to write
#   EXPORT_MAP_FILE  the module's version script (made from mex/exports.h)
#   SCRIPTS          the Octave functions beside the module, as paths
#   PACKAGE_NAME, PACKAGE_VERSION
#   PACKAGE_URL      the DESCRIPTION's Url; empty for none
#   DATE_FILE        the file of the release's date (release_date.cmake);
#                    where it holds none, the newest of the module's files
#                    and the templates
#   TAR, GZIP        GNU tar and gzip, for the tarball (tarball.cmake)
#
# Layout of the tarball, one top folder <name>-<version>/:
#   DESCRIPTION COPYING INDEX NEWS      COPYING is the project's LICENSE
#   src/Makefile                        make + mkoctfile only
#   src/<folder>/<file>                 the module's sources and headers, and
#                                       its help file hosts/octave/*.m
#   src/blocks.mk, src/blocks/...       the block functions: their rules, which
#                                       the Makefile includes, sources, help
#                                       files and export map
#   inst/<file>.m                       the SCRIPTS, which pkg installs into
#                                       the package's folder
# The Makefile places the help files beside the built module and block
# functions in inst/<arch>/, the one folder where `help` finds them, so
# that pkg installs each once.
cmake_minimum_required(VERSION 3.25)

foreach(variable MANIFEST BLOCKS_MANIFEST PROJECT_ROOT BINARY_ROOT TEMPLATES STAGING TARBALL
                 EXPORT_MAP_FILE PACKAGE_NAME PACKAGE_VERSION DATE_FILE TAR GZIP)
  if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
    message(FATAL_ERROR "make_package.cmake: ${variable} is not set")
  endif()
endforeach()
if(NOT EXISTS ${MANIFEST})
  message(FATAL_ERROR "octave-package: ${MANIFEST} is missing; re-run CMake")
endif()
include(${MANIFEST})

set(module_name compositionList_mex)
set(help_file hosts/octave/${module_name}.m)
set(export_map hosts/octave/exports.map)  # where the package's Makefile finds it

# --- Collect the sources of every part ------------------------------------
set(units "")             # compilation units, relative to PROJECT_ROOT
set(headers "")           # headers, relative to PROJECT_ROOT
set(folders host)         # folders whose headers go along
set(definitions "")
foreach(part IN LISTS parts)
  if(NOT part_${part}_exists)
    message(FATAL_ERROR
      "octave-package: the target '${part}' is not configured, so the package "
      "would not hold the whole module. It needs every module folder and the "
      "Octave module compositionList_mex (Octave's mkoctfile) configured.")
  endif()
  set(part_units 0)
  foreach(source IN LISTS part_${part}_sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${part_${part}_dir}" NORMALIZE
               OUTPUT_VARIABLE absolute)
    cmake_path(GET absolute EXTENSION LAST_ONLY extension)
    # The Octave module's target lists the other parts' object files.
    if(extension MATCHES "^\\.(o|obj)$")
      continue()
    endif()
    cmake_path(IS_PREFIX BINARY_ROOT "${absolute}" NORMALIZE generated)
    cmake_path(IS_PREFIX PROJECT_ROOT "${absolute}" NORMALIZE inside)
    if(generated OR NOT inside)
      message(FATAL_ERROR
        "octave-package: ${part} compiles ${absolute}, which is not a source of "
        "the project; the package cannot carry it")
    endif()
    if(NOT EXISTS ${absolute})
      message(FATAL_ERROR "octave-package: ${part} lists ${absolute}, which does not exist")
    endif()
    cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_ROOT}
               OUTPUT_VARIABLE relative)
    if(extension STREQUAL ".cpp")
      list(APPEND units ${relative})
      math(EXPR part_units "${part_units} + 1")
    elseif(extension MATCHES "^\\.(h|hpp|inc)$")
      list(APPEND headers ${relative})
    else()
      message(FATAL_ERROR
        "octave-package: ${part} lists ${relative}; the package's Makefile "
        "compiles .cpp sources only")
    endif()
    cmake_path(GET relative PARENT_PATH folder)
    list(APPEND folders ${folder})
  endforeach()
  if(part_units EQUAL 0)
    message(FATAL_ERROR "octave-package: the target '${part}' has no C++ source")
  endif()
  list(APPEND definitions ${part_${part}_definitions})
endforeach()
list(REMOVE_DUPLICATES units)
list(REMOVE_DUPLICATES folders)
list(REMOVE_DUPLICATES definitions)
foreach(folder IN LISTS folders)
  file(GLOB folder_headers RELATIVE ${PROJECT_ROOT}
       ${PROJECT_ROOT}/${folder}/*.h ${PROJECT_ROOT}/${folder}/*.hpp
       ${PROJECT_ROOT}/${folder}/*.inc)
  list(APPEND headers ${folder_headers})
endforeach()
list(REMOVE_DUPLICATES headers)
list(SORT headers)

foreach(required ${PROJECT_ROOT}/${help_file} ${EXPORT_MAP_FILE})
  if(NOT EXISTS ${required})
    message(FATAL_ERROR "octave-package: ${required} is missing")
  endif()
endforeach()

# --- The package tree ------------------------------------------------------
set(top ${PACKAGE_NAME}-${PACKAGE_VERSION})
set(tree ${STAGING}/${top})
file(REMOVE_RECURSE ${STAGING})
file(MAKE_DIRECTORY ${tree}/src)

foreach(file IN LISTS units headers help_file)
  cmake_path(GET file PARENT_PATH folder)
  file(MAKE_DIRECTORY ${tree}/src/${folder})
  file(COPY_FILE ${PROJECT_ROOT}/${file} ${tree}/src/${file} ONLY_IF_DIFFERENT)
endforeach()
file(MAKE_DIRECTORY ${tree}/src/hosts/octave)
file(COPY_FILE ${EXPORT_MAP_FILE} ${tree}/src/${export_map})
file(COPY_FILE ${PROJECT_ROOT}/LICENSE ${tree}/COPYING)
if(NOT "${SCRIPTS}" STREQUAL "")
  file(MAKE_DIRECTORY ${tree}/inst)
  file(COPY ${SCRIPTS} DESTINATION ${tree}/inst)
endif()
file(COPY_FILE ${TEMPLATES}/NEWS ${tree}/NEWS)

# The release's date (the last commit's), or the newest of the module's files:
# the DESCRIPTION's and every entry's.
file(READ ${DATE_FILE} epoch)
string(STRIP "${epoch}" epoch)
if(epoch STREQUAL "")
  set(epoch 0)
  file(GLOB templates ${TEMPLATES}/*.in ${TEMPLATES}/NEWS)
  foreach(file IN LISTS units headers help_file SCRIPTS templates ITEMS LICENSE)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${PROJECT_ROOT} OUTPUT_VARIABLE file)
    file(TIMESTAMP ${file} time "%s" UTC)
    if(time GREATER epoch)
      set(epoch ${time})
    endif()
  endforeach()
endif()
set(ENV{SOURCE_DATE_EPOCH} ${epoch})  # string(TIMESTAMP) then writes that date
string(TIMESTAMP PACKAGE_DATE "%Y-%m-%d" UTC)
# No Url line without a Url: pkg refuses a field with an empty value.
file(READ ${TEMPLATES}/DESCRIPTION.in description)
if("${PACKAGE_URL}" STREQUAL "")
  string(REGEX REPLACE "\nUrl: @PACKAGE_URL@\n" "\n" description "${description}")
endif()
string(CONFIGURE "${description}" description @ONLY)
file(WRITE ${tree}/DESCRIPTION "${description}")
configure_file(${TEMPLATES}/INDEX.in ${tree}/INDEX @ONLY NEWLINE_STYLE UNIX)

list(JOIN units " \\\n\t" MODULE_SOURCES)
string(PREPEND MODULE_SOURCES "\t")
set(MODULE_DEFINITIONS "")
foreach(definition IN LISTS definitions)
  string(APPEND MODULE_DEFINITIONS " '-D${definition}'")
endforeach()
string(STRIP "${MODULE_DEFINITIONS}" MODULE_DEFINITIONS)
set(MODULE_NAME ${module_name})
set(HELP_NAME ${module_name}.m)
set(HELP_SOURCE ${help_file})
set(EXPORT_MAP ${export_map})
configure_file(${TEMPLATES}/Makefile.in ${tree}/src/Makefile @ONLY NEWLINE_STYLE UNIX)

# --- The block functions ----------------------------------------------------
# compositionCount, compositionBlock and compositionRank are MEX files of
# their own: each is its own source linked with the sources they share
# (blocks/ and the combinatorics core, which the module's rule compiles
# too), with only mexFunction exported, and its help file goes beside it
# as the module's does.
if(NOT EXISTS ${BLOCKS_MANIFEST})
  message(FATAL_ERROR "octave-package: ${BLOCKS_MANIFEST} is missing; re-run CMake")
endif()
include(${BLOCKS_MANIFEST})
set(block_files ${block_dir}/exports.map)
set(block_objects "")
foreach(part IN LISTS block_PARTS)
  foreach(source IN LISTS block_${part}_sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${block_${part}_dir}" NORMALIZE
               OUTPUT_VARIABLE absolute)
    list(APPEND block_files ${absolute})
    cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_ROOT} OUTPUT_VARIABLE relative)
    string(REGEX REPLACE "\\.cpp$" ".o" object "${relative}")
    list(APPEND block_objects ${object})
  endforeach()
  file(GLOB part_headers ${block_${part}_dir}/*.h)
  list(APPEND block_files ${part_headers})
endforeach()
list(JOIN block_objects " " BLOCK_OBJECTS)
set(BLOCK_RULES "")
foreach(function source IN ZIP_LISTS block_FUNCTIONS block_SOURCES)
  list(APPEND block_files ${block_dir}/${source} ${block_dir}/${function}.m)
  cmake_path(RELATIVE_PATH block_dir BASE_DIRECTORY ${PROJECT_ROOT} OUTPUT_VARIABLE folder)
  string(REGEX REPLACE "\\.cpp$" ".o" object "${folder}/${source}")
  string(APPEND BLOCK_RULES
    "${function}.mex: ${object} $(BLOCK_OBJECTS) $(BLOCK_EXPORT_MAP) $(LINK_PROBED)\n"
    "\t$(MKOCTFILE) --mex -o $@ ${object} $(BLOCK_OBJECTS) -L$(OCTLIBDIR) $(LIBOCTMEX) $(OCTAVE_LIBS) \\\n"
    "\t  $(call link_options,$(BLOCK_EXPORT_MAP))\n"
    "../inst/$(ARCH)/${function}.m: ${folder}/${function}.m\n"
    "\tmkdir -p $(@D)\n"
    "\tcp $< $@\n")
  list(APPEND block_targets ${function}.mex ../inst/$(ARCH)/${function}.m)
  list(APPEND block_main_objects ${object})
endforeach()
list(JOIN block_targets " " BLOCK_TARGETS)
list(JOIN block_main_objects " " BLOCK_MAIN_OBJECTS)
foreach(file IN LISTS block_files)
  cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${PROJECT_ROOT} OUTPUT_VARIABLE relative)
  cmake_path(GET relative PARENT_PATH folder)
  file(MAKE_DIRECTORY ${tree}/src/${folder})
  file(COPY_FILE ${file} ${tree}/src/${relative} ONLY_IF_DIFFERENT)
endforeach()
cmake_path(RELATIVE_PATH block_dir BASE_DIRECTORY ${PROJECT_ROOT} OUTPUT_VARIABLE BLOCK_FOLDER)
configure_file(${TEMPLATES}/blocks.mk.in ${tree}/src/blocks.mk @ONLY NEWLINE_STYLE UNIX)

# --- The tarball: sorted entries, one date, no owner ------------------------
file(GLOB_RECURSE entries RELATIVE ${STAGING} ${tree}/*)
list(SORT entries)
include(${CMAKE_CURRENT_LIST_DIR}/tarball.cmake)
write_tarball(${TARBALL} ${STAGING} "${entries}" ${epoch} ${TAR} ${GZIP})

list(LENGTH units unit_count)
list(LENGTH headers header_count)
message(STATUS "Wrote ${TARBALL} (${unit_count} sources, ${header_count} headers)")
