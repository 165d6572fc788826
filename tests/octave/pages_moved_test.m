% Where large results take the hand-over route (hosts/octave/route.h), the
% kernel moves every call's result pages into the Octave array the user
% receives: in one Octave session under strace, each call of a large result
% makes one mremap that moves all of its whole pages, at the second and the
% fifth call of a size as at the first, and after calls of other sizes.
% E.g. five calls of (2, 700000), 11.2 MB each, make five mremaps of
% 11198464 bytes.  (From the second call of a size of 4 to 32 MiB on, the
% C allocator used to give the exactly sized block at another offset in its
% page than the result's, and its elements were copied.  The huge-page
% advice of a result's written part splits its mapping into regions, which
% older kernels refuse to move with one mremap unless the advice is undone
% first; newer ones move them anyway.)

## The lengths of the page moves (mremap to a fixed address that succeeded)
## that one Octave session makes for the calls {n, L1} in `calls`, in their
## order.
%!function lengths = moved_lengths (calls)
%!  module_dir = fileparts (which ("compositionList_mex"));
%!  trace = [tempname() ".strace"];
%!  list = strjoin (cellfun (@(c) sprintf ("{%d, %d}", c{:}), calls, "UniformOutput", false), ", ");
%!  code = sprintf ("addpath ('%s'); for c = {%s}, y = compositionList_mex (c{1}{:}); clear y; endfor",
%!                  module_dir, list);
%!  unwind_protect
%!    [status, out] = system (sprintf ('"%s" -f -e trace=mremap -e signal=none -o "%s" %s 2>&1',
%!                                     getenv ("STRACE"), trace, octave_command (code)));
%!    assert (status, 0, out);
%!    moves = regexp (fileread (trace),
%!                    'mremap\(0x[0-9a-f]+, (\d+), \d+, [A-Z_|]*MREMAP_FIXED, 0x[0-9a-f]+\) = 0x', "tokens");
%!    lengths = cellfun (@(t) str2double (t{1}), moves);
%!  unwind_protect_cleanup
%!    if (exist (trace, "file")) delete (trace); endif
%!  end_unwind_protect
%!endfunction

## The whole pages of the result of (n, L1): its block begins at a page.
%!function bytes = whole_pages (n, L1)
%!  bytes = floor (nchoosek (n + L1 - 1, n - 1) * n * 8 / 4096) * 4096;
%!endfunction

## p1: five calls of each size, from just above 4 MiB to above 32 MiB, then
## the sizes taking turns: one move of all whole pages per call.
%!test
%! sizes = {{3, 700}, {2, 700000}, {4, 150}, {3, 2000}};
%! calls = [repmat(sizes(1), 1, 5), repmat(sizes(2), 1, 5), repmat(sizes(3), 1, 5), ...
%!          repmat(sizes(4), 1, 5), sizes, sizes(end:-1:1)];
%! expected = cellfun (@(c) whole_pages (c{:}), calls);
%! assert (moved_lengths (calls), expected);
