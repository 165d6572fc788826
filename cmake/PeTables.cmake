# Reads the export and import tables of a PE image from `objdump -p`, for
# the cmake -P scripts that check the Windows module and write its bundle:
#   include(cmake/PeTables.cmake)
#   pe_read_tables(x86_64-w64-mingw32-objdump compositionList_mex.mexw64 pe)
# sets pe_dump (objdump's text), pe_exports ("compositionList;...;mexFunction"),
# pe_dlls ("KERNEL32.dll;msvcrt.dll;libemlrt.dll;...") and, for each DLL,
# pe_imports_<the DLL name as a C identifier> (pe_imports_libmx_dll:
# "mxCreateDoubleMatrix;..."), "(by ordinal)" standing for an entry taken
# by number.  And the bytes of one section as hexadecimal digits:
#   pe_section_hex(x86_64-w64-mingw32-objdump compositionList_mex.mexw64 .data hex)

function(pe_read_tables objdump image prefix)
  execute_process(COMMAND "${objdump}" -p "${image}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${objdump} -p ${image} failed")
  endif()
  set(${prefix}_dump "${dump}" PARENT_SCOPE)

  string(REPLACE ";" "" dump "${dump}")
  string(REPLACE "\r" "" dump "${dump}")
  string(REPLACE "\n" ";" lines "${dump}")

  # The export table: the lines after "[Ordinal/Name Pointer] Table", e.g.
  #   "\t[   0] compositionList"
  # The import tables: "\tDLL Name: libemlrt.dll", then one line per
  # function, "\t<hint> <name>" or "\t<hint>  <ordinal> <name>" depending
  # on binutils.
  set(exports "")
  set(dlls "")
  set(section "")
  set(key "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
      set(section exports)
      continue()
    endif()
    if(line MATCHES "^The Import Tables")
      set(section imports)
      continue()
    endif()
    if(line MATCHES "^(The |PE File Base Relocations|Section)")
      set(section "")
    endif()
    if(section STREQUAL "exports")
      if(line MATCHES "^[ \t]*\\[ *[0-9]+\\] ([^ \t]+)[ \t]*$")
        list(APPEND exports "${CMAKE_MATCH_1}")
      elseif(line MATCHES "[^ \t]")
        set(section "")
      endif()
    elseif(section STREQUAL "imports")
      if(line MATCHES "^[ \t]*DLL Name: (.+)$")
        string(STRIP "${CMAKE_MATCH_1}" dll)
        list(APPEND dlls "${dll}")
        string(MAKE_C_IDENTIFIER "${dll}" key)
        set(imports_${key} "")
      elseif(key AND line MATCHES "^[ \t]+([0-9a-fA-F]+)[ \t]+([0-9]+[ \t]+)?([A-Za-z_?@$][A-Za-z0-9_?@$]*)[ \t]*$")
        list(APPEND imports_${key} "${CMAKE_MATCH_3}")
      elseif(key AND line MATCHES "(<none>|Ordinal)")
        list(APPEND imports_${key} "(by ordinal)")
      endif()
    endif()
  endforeach()

  set(${prefix}_exports "${exports}" PARENT_SCOPE)
  set(${prefix}_dlls "${dlls}" PARENT_SCOPE)
  foreach(dll IN LISTS dlls)
    string(MAKE_C_IDENTIFIER "${dll}" key)
    set(${prefix}_imports_${key} "${imports_${key}}" PARENT_SCOPE)
  endforeach()
endfunction()

# The bytes of `section` as one string of hexadecimal digits ("" when the
# image has no such section).  objdump -s shows them in lines of
#   " 312042000 636f6d70 6f736974 696f6e4c 6973745f  compositionList_"
function(pe_section_hex objdump image section result)
  execute_process(COMMAND "${objdump}" -s -j ${section} "${image}"
                  OUTPUT_VARIABLE dump RESULT_VARIABLE status ERROR_QUIET)
  string(REGEX MATCHALL "\n [0-9a-f]+ ([0-9a-f ]+)  " rows "${dump}")
  set(hex "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\n [0-9a-f]+ " "" row "${row}")
    string(REPLACE " " "" row "${row}")
    string(APPEND hex "${row}")
  endforeach()
  set(${result} "${hex}" PARENT_SCOPE)
endfunction()
