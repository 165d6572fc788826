# write_tarball(): a .tar.gz that is the same bytes wherever and by whomever
# it is made from the same files and date (for cmake -P scripts):
#   include(${CMAKE_CURRENT_LIST_DIR}/tarball.cmake)
#   write_tarball(out.tar.gz ${STAGING} "top/a;top/b" 1798221212 /usr/bin/tar /usr/bin/gzip)
# packs the files top/a and top/b of the folder STAGING in that order (no
# folder entries), each owned by 0:0 with no owner names, readable by all
# and writable by its owner (0644), dated by the epoch given, in GNU tar's
# format; then gzip -n, which writes neither the archive's name nor a time
# into its header.  TAR must be GNU tar (CMake's own tar writes the files'
# owners and cannot be told otherwise).  The tarball is written whole or
# not at all.

function(write_tarball tarball staging entries epoch tar gzip)
  list(JOIN entries "\n" entry_lines)
  file(WRITE ${staging}/entries.txt "${entry_lines}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
            ${tar} --create --file=- --format=gnu --no-recursion --files-from=entries.txt
            --owner=0 --group=0 --numeric-owner --mode=u=rw,go=r
            --mtime=@${epoch}
    COMMAND ${gzip} -9 -n
    WORKING_DIRECTORY ${staging}
    OUTPUT_FILE ${tarball}.part
    RESULTS_VARIABLE statuses)
  file(REMOVE ${staging}/entries.txt)
  if(NOT statuses MATCHES "^0;0$")
    file(REMOVE ${tarball}.part)
    message(FATAL_ERROR "writing ${tarball} failed (${tar}, ${gzip}: ${statuses})")
  endif()
  file(RENAME ${tarball}.part ${tarball})
endfunction()
