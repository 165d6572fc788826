% compositionCount and compositionRank, and their round trips with
% compositionBlock: counts against exact values (nchoosek where it is
% exact, and known values beyond 2^53 and 2^64), ranks at random ranks of
% (21, 20), of 137,846,528,820 rows, around 2^53 and near 2^64 in lists
% counted as uint64, and ranks of every row of small lists; e.g.
% compositionRank(21, 20, compositionBlock(21, 20, 1e11, 1)) is 1e11.

## k1: counts of small lists are nchoosek's and the module's row counts.
%!test
%! for n = 1:8
%!   for L1 = 0:10
%!     c = compositionCount (n, L1);
%!     assert (class (c), "double");
%!     assert (c, nchoosek (n + L1 - 1, n - 1));
%!     if (n + L1 != 2)
%!       assert (c, rows (compositionList_mex (n, L1)));
%!     endif
%!   endfor
%! endfor

## k2: exact values, as double up to 2^53, uint64 up to 2^64 - 1, then Inf
## with the digits; one with 902 digits.
%!test
%! assert (compositionCount (21, 20), 137846528820);
%! assert (compositionCount (14, 20), 573166440);
%! assert (compositionCount (29, 28), 7648690600760440);          % below 2^53
%! assert (compositionCount (30, 28), uint64 (15033633249770520)); % above it
%! assert (compositionCount (34, 34), uint64 (14226520737620288370));
%! assert (compositionCount (2, intmax ("uint64") - 1), intmax ("uint64"));
%! [c, digits] = compositionCount (35, 34);
%! assert (c, Inf);
%! assert (digits, "28453041475240576740");
%! [c, digits] = compositionCount (1501, 1500);
%! assert (c, Inf);
%! assert (numel (digits), 902);
%! assert (digits(1:12), "179196793754");
%! [c, digits] = compositionCount (21, 20);
%! assert (digits, "137846528820");

## k3: beyond 2^64 - 1 with one output the count is Inf, with the
## warning (made an error here, so that the call stops at it and its text
## can be read); with the digits asked for, no warning.
%!test
%! id = "compositionList:countBeyondUint64";
%! state = warning ("query", id);
%! unwind_protect
%!   warning ("error", id);
%!   try
%!     compositionCount (31, 40);
%!     error ("no warning");
%!   catch err
%!     assert (err.identifier, id);
%!     assert (! isempty (strfind (err.message, "(n, L1) = (31, 40)")), err.message);
%!     assert (! isempty (strfind (err.message, "18446744073709551615")), err.message);
%!   end_try_catch
%!   [c, digits] = compositionCount (31, 40);
%!   assert (c, Inf);
%! unwind_protect_cleanup
%!   warning (state.state, id);
%! end_unwind_protect
%! warning ("off", id, "local");
%! assert (compositionCount (31, 40), Inf);

## r1: random ranks of (21, 20): the row unranked, ranked back, in both
## calls of compositionRank; neighbours in order.
%!test
%! rand ("seed", 20);
%! c = compositionCount (21, 20);
%! ranks = [1; 2; c - 1; c; floor(rand (200, 1) * (c - 1)) + 1];
%! for r = ranks'
%!   y = compositionBlock (21, 20, r, 1);
%!   assert (compositionRank (21, 20, y), r);
%!   assert (compositionRank (y), r);
%! endfor
%! y = compositionBlock (21, 20, ranks(5), 2);
%! assert (issorted (y, "rows") && ! isequal (y(1, :), y(2, :)));

## r2: ranks around 2^53 and near the end of (34, 34), 1.4e19 rows, as
## uint64 both ways; uint64 arithmetic on them stays exact.
%!test
%! c = compositionCount (34, 34);
%! two53 = uint64 (2) ^ 53;
%! ranks = [two53 - 1; two53; two53 + 1; two53 + 2; c - 2; c - 1; c; uint64(12345678901234567890)];
%! for r = ranks'
%!   y = compositionBlock (34, 34, r, 1);
%!   rank = compositionRank (34, 34, y);
%!   assert (class (rank), "uint64");
%!   assert (rank, r);
%! endfor
%! y = compositionBlock (34, 34, two53 - 1, 4);
%! assert (compositionRank (y), (two53 - 1) + uint64 ((0:3)'));

## r3: double ranks up to the end of a list just below 2^53.
%!test
%! c = compositionCount (29, 28);
%! y = compositionBlock (29, 28, c - 1, 2);
%! r = compositionRank (29, 28, y);
%! assert (class (r), "double");
%! assert (r, [c - 1; c]);

## r4: every row of small lists ranks as its place; compositionRank(Y)
## ranks each row in the list of its own sum.
%!test
%! for n = 1:6
%!   for L1 = 0:7
%!     if (n + L1 == 2 && n == 1)
%!       continue;
%!     endif
%!     y = compositionList_mex (n, L1);
%!     assert (compositionRank (n, L1, y), (1:rows (y))');
%!   endfor
%! endfor
%! assert (compositionRank ([0 0 1; 0 1 0; 1 0 0; 0 0 5; 5 0 0; 0 0 0]), [1; 2; 3; 1; 21; 1]);

## r5: Y of every numeric class; one row whose list passes 2^53 makes the
## whole column uint64.
%!test
%! y = compositionList_mex (4, 5);
%! for c = {"single", "int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64"}
%!   assert (compositionRank (cast (y, c{1})), (1:rows (y))');
%! endfor
%! r = compositionRank ([0 0 1 zeros(1, 27); 28 zeros(1, 29)]);
%! assert (class (r), "uint64");
%! assert (r, uint64 ([28; 15033633249770520]));
