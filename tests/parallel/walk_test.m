% compositionWalk in this process: the blocks and their ranges cover every
% rank once, in order, each block of the size BlockBytes allows and of the
% class asked for; their rows are compositionList_mex's, bit for bit; the
% totals meet the closed forms (walk_expected); a failing block is named,
% and ends the walk.

% The walk of (n, L1) in blocks of `per` rows of class cls, BlockBytes just
% short of one row more, checked block by block and in total.
%!function check_walk (n, L1, per, cls)
%!  row_bytes = n * sizeof (zeros (1, 1, cls));
%!  [r, ranges] = compositionWalk (n, L1, @(Y) {class(Y), rows(Y), sum(double(Y(:)) .^ 2)},
%!                                 "BlockBytes", (per + 1) * row_bytes - 1, "Class", cls);
%!  [count, squares] = walk_expected (n, L1);
%!  r = vertcat (r{:});
%!  sizes = [r{:, 2}]';
%!  assert (all (strcmp (r(:, 1), cls)));
%!  assert (ranges(:, 1), [1; ranges(1:end - 1, 2) + 1]);
%!  assert (ranges(end, 2), count);
%!  assert (sizes, ranges(:, 2) - ranges(:, 1) + 1);
%!  assert (all (sizes(1:end - 1) == per) && sizes(end) <= per);
%!  assert ([sum(sizes), sum([r{:, 3}])], [count, squares]);
%!endfunction

## w1: the closed forms, one row per block to one block for all.
%!test check_walk (1, 0, 1, "double");
%!test check_walk (1, 9, 5, "uint8");
%!test check_walk (2, 0, 1, "double");
%!test check_walk (3, 2, 4, "double");
%!test check_walk (3, 2, 1, "int64");
%!test check_walk (5, 7, 50, "int16");
%!test check_walk (6, 10, 500, "single");
%!test check_walk (4, 30, 777, "uint16");
%!test check_walk (9, 8, 1000, "double");
%!test check_walk (5, 30, 46376, "double");   # exactly one block
%!test check_walk (5, 30, 46375, "uint32");   # and one row more

## w2: the rows, bit for bit those of compositionList_mex, in any class.
%!test
%! for c = {{4, 5, 7, "double"}, {7, 6, 100, "double"}, {3, 40, 97, "int8"}, {2, 50, 51, "single"}}
%!   [n, L1, per, cls] = c{1}{:};
%!   r = compositionWalk (n, L1, @(Y) Y, "BlockBytes", per * n * sizeof (zeros (1, 1, cls)),
%!                        "Class", cls);
%!   assert (vertcat (r{:}), cast (compositionList_mex (n, L1), cls));
%! endfor

## w3: a failing block is named by its ranks, digits grouped; the walk ends
## there (the 15th block of 1000 rows holds rank 14,912, the first whose
## first part is 3).
%!function y = counted (Y)
%!  persistent calls = 0;
%!  if (ischar (Y))
%!    y = calls;
%!    calls = 0;
%!    return;
%!  endif
%!  calls++;
%!  y = walk_failing (Y, 3);
%!endfunction
%!test
%! counted ("reset");
%! try
%!   compositionWalk (5, 30, @counted, "BlockBytes", 1000 * 5 * 8);
%!   error ("no error");
%! catch err
%!   assert (err.identifier, "compositionList:blockFailed");
%!   assert (err.message, "fcn failed on rows 14,001 to 15,000 of (5, 30): a first part of 3 or more");
%! end_try_catch
%! assert (counted ("calls"), 15);

## w4: compositionBlock's own failure is named too, here for a block too
## large to make, its ranks past 2^53 counted as uint64.
%!test
%! per = floor (1e18 / (30 * 8));
%! try
%!   compositionWalk (30, 30, @(Y) 0, "BlockBytes", 1e18);
%!   error ("no error");
%! catch err
%!   assert (err.identifier, "compositionList:blockFailed");
%!   prefix = "compositionBlock failed on rows 1 to 4,166,666,666,666,666 of (30, 30): ";
%!   assert (per, 4166666666666666);
%!   assert (strncmp (err.message, prefix, numel (prefix)), err.message);
%! end_try_catch

## w5: compositionCount's errors for n and L1 come through unchanged.
%!test
%! for c = {{0, 2}, {2, -1}, {2.5, 3}, {"3", 2}}
%!   try
%!     compositionCount (c{1}{:});
%!     error ("no error");
%!   catch expected
%!   end_try_catch
%!   try
%!     compositionWalk (c{1}{:}, @(Y) 0);
%!     error ("no error");
%!   catch err
%!     assert ({err.identifier, err.message}, {expected.identifier, expected.message});
%!   end_try_catch
%! endfor
