% A result kept by the user holds no more than Octave's own matrix of its
% size holds: in an Octave of its own, 200 results of compositionList_mex(2,
% 262144) (4 MiB each) kept in a cell raise the address space (VmSize) and
% the count of mappings (/proc/self/maps) by at most as much a result as
% 200 of zeros(262145, 2), with one page and one map entry to spare.  (Less
% where the module's first call left free blocks that the results reuse,
% as on the portable path, where its intermediates are the C library's.)  (A kept
% result once held 6 MiB and two map entries more than Octave's: its block
% was posix_memalign's, whose slack of 2 MiB stayed inside the C library's
% mapping of it, and the pages moved into it split that mapping in three.)

## VmSize in KiB and map entries, each a result, for 200 results of `maker`
## kept in one Octave session, after one made and cleared.
%!function [kib, entries] = kept (maker)
%!  module_dir = fileparts (which ("compositionList_mex"));
%!  code = sprintf (["addpath ('%s'); " ...
%!                   "vmsize = @() sscanf (regexp (fileread ('/proc/self/status'), 'VmSize:\\s*(\\d+)', 'tokens'){1}{1}, '%%d'); " ...
%!                   "entries = @() numel (strfind (fileread ('/proc/self/maps'), char (10))); " ...
%!                   "y = %s; clear y; kept = cell (200, 1); v = vmsize (); e = entries (); " ...
%!                   "for i = 1:200, kept{i} = %s; end; " ...
%!                   "printf ('%%.6f %%.6f\\n', (vmsize () - v) / 200, (entries () - e) / 200);"],
%!                  module_dir, maker, maker);
%!  [status, out] = system (octave_command (code));
%!  assert (status, 0, out);
%!  figures = sscanf (out, "%f %f");
%!  kib = figures(1);
%!  entries = figures(2);
%!endfunction

## k1: the module's results beside Octave's zeros of the same size.
%!test
%! [module_kib, module_entries] = kept ("compositionList_mex (2, 262144)");
%! [zeros_kib, zeros_entries] = kept ("zeros (262145, 2)");
%! printf ("a kept result: module %.1f KiB and %.2f map entries, zeros %.1f KiB and %.2f\n",
%!         module_kib, module_entries, zeros_kib, zeros_entries);
%! assert (module_kib <= zeros_kib + 4, "%.1f KiB a result against %.1f", module_kib, zeros_kib);
%! assert (module_entries <= zeros_entries + 1, "%.2f map entries a result against %.2f",
%!         module_entries, zeros_entries);
