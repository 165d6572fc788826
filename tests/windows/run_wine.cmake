# Runs the GoogleTest driver under Wine (cmake -P), headless: the prefix lives in
# the build folder and is made once, on the first run (that takes a while);
# later runs reuse it.  Fails when the driver reports a mismatch.
#   cmake -DWINE=wine -DWINEBOOT=wineboot -DPREFIX=build/.../wineprefix
#         -DRUN_DIR=build/hosts/windows/build/test-doubles -DDRIVER=compositionList_driver.exe -P run_wine.cmake

cmake_minimum_required(VERSION 3.25)

foreach(required WINE WINEBOOT PREFIX RUN_DIR DRIVER)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_wine.cmake: ${required} is not given")
  endif()
endforeach()
if(NOT EXISTS "${RUN_DIR}/${DRIVER}")
  message(FATAL_ERROR "${RUN_DIR}/${DRIVER} was not built")
endif()

# No debug output, no window, no offer to install Mono or Gecko.
set(ENV{WINEPREFIX} "${PREFIX}")
set(ENV{WINEARCH} win64)
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
unset(ENV{DISPLAY})

if(NOT EXISTS "${PREFIX}/system.reg")
  message(STATUS "Creating the Wine prefix ${PREFIX} (once)")
  file(MAKE_DIRECTORY "${PREFIX}")
  execute_process(COMMAND "${WINEBOOT}" -i
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out
                  TIMEOUT 600)
  if(NOT status EQUAL 0 OR NOT EXISTS "${PREFIX}/system.reg")
    message(FATAL_ERROR "wineboot -i failed (${status}):\n${out}")
  endif()
endif()

execute_process(COMMAND "${WINE}" "${DRIVER}"
                WORKING_DIRECTORY "${RUN_DIR}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out
                TIMEOUT 300)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${DRIVER} under Wine: exit status ${status}")
endif()
