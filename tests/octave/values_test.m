% What compositionList_mex returns: real double matrices of n columns, one
% composition of L1 per row in ascending lexicographic order, and the edge
% cases where the construction's own semantics decide the shape, e.g.
% compositionList_mex(1, 1) is the 1x2 row [0 0] (the scalar rule).

%!function check_result (y, expected)
%!  assert (class (y), "double");
%!  assert (isreal (y));
%!  assert (size (y), size (expected));
%!  assert (isequal (y, expected));
%!endfunction

## v1: the worked example.
%!test
%! check_result (compositionList_mex (3, 2), [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0]);

## v2: the scalar rule where n + L1 = 2.
%!test check_result (compositionList_mex (1, 1), [0 0]);
%!test check_result (compositionList_mex (2, 0), [0 0]);
%!test check_result (compositionList_mex (1, 1.5), [0 0.5]);
%!test check_result (compositionList_mex (2, 0.5), [0 0.5]);

## v3: small cases.
%!test check_result (compositionList_mex (1, 0), 0);
%!test check_result (compositionList_mex (1, 2), 2);
%!test check_result (compositionList_mex (2, 3), [0 3; 1 2; 2 1; 3 0]);
%!test check_result (compositionList_mex (4, 0), [0 0 0 0]);
%!test check_result (compositionList_mex (2, 1), [0 1; 1 0]);

## v4: n = 1 with L1 below 1 gives [(1 + L1) - 1].
%!test check_result (compositionList_mex (1, 0.5), 0.5);
%!test check_result (compositionList_mex (1, -1), -1);
%!test check_result (compositionList_mex (1, -Inf), -Inf);

## v5: fractional L1: the last part takes the fractional rest.
%!test check_result (compositionList_mex (2, 2.5), [0 2.5; 1 1.5; 2 0.5]);

## v6: no composition: 0 x n empties.
%!test check_result (compositionList_mex (2, -1), zeros (0, 2));
%!test check_result (compositionList_mex (3, -2), zeros (0, 3));
%!test check_result (compositionList_mex (4, -1), zeros (0, 4));
%!test check_result (compositionList_mex (2, -Inf), zeros (0, 2));

## v7: an end value just below 3 snaps to itself: entries near, not at, the integers.
%!test
%! L1 = 2 - 2^-51;
%! hi = 3 - 2^-51;
%! y = compositionList_mex (2, L1);
%! m = (1 + hi) / 2;
%! check_result (y, [1 - 1, (2 + L1 - 1) - 1; (m - 0) - 1, (2 + L1 - m) - 1; hi - 1, (2 + L1 - hi) - 1]);
%! assert (any (y(:) != round (y(:))));

## v8: the properties that hold for every whole n >= 1, L1 >= 0 beyond n + L1 = 2.
%!test
%! for n = 1:6
%!   for L1 = 0:7
%!     if (n + L1 == 2)
%!       continue;
%!     endif
%!     y = compositionList_mex (n, L1);
%!     assert (size (y), [nchoosek(n + L1 - 1, n - 1), n]);
%!     assert (all (sum (y, 2) == L1));
%!     assert (all (y(:) >= 0));
%!     assert (isequal (sortrows (y), y));
%!     assert (rows (unique (y, "rows")), rows (y));
%!   endfor
%! endfor

## v9: no output asked for still gives ans.
%!test
%! compositionList_mex (2, 1);
%! assert (ans, [0 1; 1 0]);

## v10: a large result comes back whole.
%!test
%! y = compositionList_mex (6, 20);
%! assert (size (y), [nchoosek(25, 5), 6]);
%! assert (all (sum (y, 2) == 20));
%! assert (y(1,:), [0 0 0 0 0 20]);
%! assert (y(end,:), [20 0 0 0 0 0]);
