# For the cmake -P scripts of the tree: require_settings(NAME...) stops the
# script that calls it when one of the -D settings it needs is not given,
# naming the script and the setting:
#   include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScriptSettings.cmake)
#   require_settings(MODULE OBJDUMP FOLDERS)   # "check_release.cmake: FOLDERS is not given"
function(require_settings)
  cmake_path(GET CMAKE_CURRENT_LIST_FILE FILENAME script)
  foreach(name IN LISTS ARGN)
    if(NOT DEFINED ${name})
      message(FATAL_ERROR "${script}: ${name} is not given")
    endif()
  endforeach()
endfunction()
