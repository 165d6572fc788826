% compositionWalk over local processes of Octave's parallel package
% (parcellfun): the same results and ranges as in this process, in rank
% order, meeting the closed forms (walk_expected); of the failing blocks,
% the first in rank order is named.

## p1: the closed forms, and every block's value where this process puts it.
%!test walk_against_one (6, 10, 100, "Workers", 2);
%!test walk_against_one (9, 8, 1000, "Workers", 3);
%!test walk_against_one (4, 30, 777, "Workers", 4);
%!test walk_against_one (1, 5, 1, "Workers", 2);

## p2: the class reaches the workers' compositionBlock.
%!test
%! r = compositionWalk (5, 7, @class, "BlockBytes", 40, "Class", "int16", "Workers", 2);
%! assert (unique (r), {"int16"});
%! assert (numel (r), ceil (330 / 4));            # 4 rows of 5 int16 in 40 bytes

## p3: every block from rank 14,912 on fails; the first of them is named.
%!error <^fcn failed on rows 14,001 to 15,000 of \(5, 30\): a first part of 3 or more$>
%! compositionWalk (5, 30, @(Y) walk_failing (Y, 3), "BlockBytes", 1000 * 5 * 8, "Workers", 3);
%!error id=compositionList:blockFailed
%! compositionWalk (5, 30, @(Y) walk_failing (Y, 0), "BlockBytes", 1000 * 5 * 8, "Workers", 2);

## p4: more workers than blocks.
%!assert (compositionWalk (3, 2, @(Y) rows (Y), "Workers", 4), {6})
