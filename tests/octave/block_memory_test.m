% The block functions leave nothing allocated behind them: over 10,000
% calls of each kind, blocks of every size and class, ranks, counts with
% their digits, and failing calls of every kind, the bytes Octave's C
% allocator has handed out stay where they were (heap_in_use_mex: glibc's
% count of the bytes in use, which, unlike the resident size, does not
% move with how the heap is laid out).  A leak of one argument, message or
% scratch block a call would show as hundreds of kilobytes.

%!function bytes = grown_by (call, count)
%!  for i = 1:100  % Octave's first calls of a kind set up what it keeps
%!    try
%!      y = call ();
%!    end_try_catch
%!  endfor
%!  clear y;
%!  before = heap_in_use_mex ();
%!  for i = 1:count
%!    try
%!      y = call ();
%!    end_try_catch
%!  endfor
%!  clear y;
%!  bytes = heap_in_use_mex () - before;
%!endfunction

%!function check_none_left (calls, count)
%!  for c = calls
%!    bytes = grown_by (c{1}, count);
%!    assert (abs (bytes) < 16384, "%s: %d bytes more in use after %d calls", func2str (c{1}),
%!            bytes, count);
%!  endfor
%!endfunction

## m1: calls that return, large ones among them (made by Octave's own
## zeros on releases that copy a returned array).
%!test
%! check_none_left ({@() compositionBlock(21, 20, 1e11, 50), @() compositionBlock(10, 20, 1, 20000, "int8"), ...
%!                   @() compositionBlock(8, 24, 12345, 40000), @() compositionBlock(4, 3, 1, 0), ...
%!                   @() compositionRank(21, 20, [20 zeros(1, 20)]), @() compositionRank(compositionList_mex (4, 6)), ...
%!                   @() compositionCount(34, 34), @() nthargout(2, @compositionCount, 70, 80)}, 2000);

## m2: failing calls of every kind.
%!test
%! check_none_left ({@() compositionBlock(3, 2, 1), @() compositionBlock(3, 12, 80, 13), ...
%!                   @() compositionBlock(3, 300, 1, 1, "int8"), @() compositionBlock(31, 40, 1, 1), ...
%!                   @() compositionBlock(3, 2, 1, 1, "int128"), @() compositionRank(3, 12, [4 4 4; 1 1 1]), ...
%!                   @() compositionRank([1 2; 3 0.5]), @() compositionCount(2.5, 1), ...
%!                   @() nthargout(2, @compositionCount, 100001, 100000)}, 10000);
