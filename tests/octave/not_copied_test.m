% Where large results take the route (hosts/adoption/route.h), no element
% of a result is copied or moved on its way to the user: with the failing
% allocator preloaded (failing_allocator.cpp) watching every allocation of
% at least half the result's bytes, each call of a result from 128 KiB on,
% in one session, makes exactly one block of the result's size, in the
% module (the block that Octave's array adopts), and none outside it (a
% copy by Octave would make one there), and moves no pages (mremap), at
% the second and the fifth call of a size as at the first, and after calls
% of other sizes.  (The result's pages were once moved into an array's
% own block at the return: from the second call of a size of 4 to 32 MiB
% on the C allocator gave that block at another offset in its page, and
% the elements were copied instead.)

## What the allocator saw of one call of (n, L1): the allocations of at
## least half the result's bytes, as {kind, bytes, in_module} rows.
%!function seen = watched (n, L1)
%!  bytes = nchoosek (n + L1 - 1, n - 1) * n * 8;
%!  y = allocation_sweep_mex (bytes / 2, "watch", "compositionList_mex", n, L1);
%!  assert (size (y), [bytes / n / 8, n]);
%!  w = allocation_sweep_mex ().watched;
%!  seen = [{w.kind}; {w.bytes}; {w.in_module}]';
%!endfunction

## n1: five calls of each size, from 275 KB to above 32 MiB, then the sizes
## taking turns: in each call one block of the result's bytes, the
## module's, and nothing of that size outside the module or moved.
%!test
%! sizes = {{3, 150}, {3, 700}, {2, 700000}, {4, 150}, {3, 2000}};
%! calls = [repmat(sizes(1), 1, 5), repmat(sizes(2), 1, 5), repmat(sizes(3), 1, 5), ...
%!          repmat(sizes(4), 1, 5), repmat(sizes(5), 1, 5), sizes, sizes(end:-1:1)];
%! for i = 1:numel (calls)
%!   [n, L1] = calls{i}{:};
%!   bytes = nchoosek (n + L1 - 1, n - 1) * n * 8;
%!   seen = watched (n, L1);
%!   where = sprintf ("call %d, (%d, %d)", i, n, L1);
%!   outside = seen(! [seen{:, 3}], :);
%!   if (! isempty (outside))
%!     error ("%s: %s of %d bytes outside the module", where, outside{1, 1:2});
%!   endif
%!   assert (! any (strcmp (seen(:, 1), "mremap")), "%s: pages moved", where);
%!   blocks = sum ([seen{:, 2}] == bytes);
%!   assert (blocks == 1, "%s: %d blocks of the result's bytes", where, blocks);
%! endfor
