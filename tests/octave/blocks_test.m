% compositionBlock beside compositionList_mex: every block is, bit for bit
% and in each of the ten classes, the rows of the module's result it
% stands for, for every whole (n, L1) with n <= 7 and L1 <= 12 but (1, 1),
% at spans that start and end at the ends of the list, at the ends of runs
% (rows sharing all parts but the last two) and inside them; large blocks,
% which reach Octave through its own zeros, are ordinary values; e.g.
% compositionBlock(3, 2, 3, 2) is rows 3 and 4 of compositionList_mex(3, 2),
% [0 2 0; 1 0 1].

%!shared classes
%! classes = {"double", "single", "int8", "uint8", "int16", "uint16", "int32", "uint32", ...
%!            "int64", "uint64"};

## The spans of a list of R rows worth trying: from its first and last
## rows, a run's first and second rows to the next run's second last and
## last rows, a third of the way in, and seeded random ones; [first, count].
%!function spans = spans_of (y)
%!  R = rows (y);  n = columns (y);
%!  starts = 1;
%!  if (n >= 3)
%!    starts = [1; 1 + find(any (diff (y(:, 1:n-2), 1, 1) != 0, 2))];
%!  endif
%!  spans = [1 R; 1 1; R 1; 1 min(2, R); max(1, R - 1) min(2, R); ceil(R / 3) 1];
%!  for s = starts(1:min (end, 4))'
%!    stop = [starts(starts > s); R + 1](1) - 1;   % the run's last row
%!    next_stop = [starts(starts > stop + 1); R + 1](1) - 1;
%!    spans(end+1, :) = [s, stop - s + 1];
%!    spans(end+1, :) = [min(s + 1, R), max(1, next_stop - 1 - min (s + 1, R) + 1)];
%!    spans(end+1, :) = [stop, min(R - stop + 1, 2)];
%!  endfor
%!  rand ("seed", R);
%!  for k = 1:6
%!    first = floor (rand () * R) + 1;
%!    spans(end+1, :) = [first, floor(rand () * (R - first + 1)) + 1];
%!  endfor
%!  spans = unique (spans, "rows");
%!endfunction

## The same bits: each element's bit pattern, its class and the size.
%!function check_same (b, expected)
%!  assert (class (b), class (expected));
%!  assert (size (b), size (expected));
%!  if (isa (b, "single"))
%!    assert (isequal (typecast (b(:), "uint32"), typecast (expected(:), "uint32")));
%!  elseif (isa (b, "double"))
%!    assert (isequal (typecast (b(:), "uint64"), typecast (expected(:), "uint64")));
%!  else
%!    assert (isequal (b, expected));
%!  endif
%!endfunction

## b1: every small list, every span of spans_of, every class.
%!test
%! for n = 1:7
%!   for L1 = 0:12
%!     if (n == 1 && L1 == 1)
%!       continue;
%!     endif
%!     y = compositionList_mex (n, L1);
%!     assert (compositionCount (n, L1), rows (y));
%!     spans = spans_of (y);
%!     for s = 1:rows (spans)
%!       first = spans(s, 1);  count = spans(s, 2);
%!       expected = y(first:first + count - 1, :);
%!       check_same (compositionBlock (n, L1, first, count), expected);
%!       for c = classes(2:end)
%!         check_same (compositionBlock (n, L1, first, count, c{1}), cast (expected, c{1}));
%!       endfor
%!     endfor
%!   endfor
%! endfor

## b2: (1, 1) has the one row 1 here (the module follows nchoosek's
## scalar rule); (2, 0) agrees with the module.
%!test
%! check_same (compositionBlock (1, 1, 1, 1), 1);
%! check_same (compositionBlock (2, 0, 1, 1), compositionList_mex (2, 0));
%! check_same (compositionBlock (1, 0, 1, 1, "uint8"), uint8 (0));

## b3: count = 0 gives 0-by-n in each class, also just past the last row.
%!test
%! for c = classes
%!   for first = [1 7]
%!     b = compositionBlock (3, 2, first, 0, c{1});
%!     assert (size (b), [0 3]);
%!     assert (class (b), c{1});
%!   endfor
%! endfor

## b4: blocks of 1 MiB and more, which Octave 7 and 9 make with their own
## zeros: the whole of (10, 20) and a stretch of (8, 24) from inside a run,
## in double and in narrower classes.
%!test
%! y = compositionList_mex (10, 20);
%! check_same (compositionBlock (10, 20, 1, rows (y)), y);
%! check_same (compositionBlock (10, 20, 1, rows (y), "int8"), int8 (y));
%! y = compositionList_mex (8, 24);
%! check_same (compositionBlock (8, 24, 12346, 300001), y(12346:312346, :));
%! check_same (compositionBlock (8, 24, 12346, 300001, "uint16"), uint16 (y(12346:312346, :)));
%! check_same (compositionBlock (8, 24, 12346, 300001, "single"), single (y(12346:312346, :)));

## b5: a large block is an ordinary value: a changed copy leaves it as it
## was, and the next call's block is a new one.
%!test
%! a = compositionBlock (10, 20, 1, 200000);
%! keep = a(1:3, :);
%! b = a;
%! b(1:3, :) = -1;
%! assert (a(1:3, :), keep);
%! c = compositionBlock (10, 20, 1, 200000);
%! c(1, 1) = 99;
%! assert (a(1, 1), 0);
%! assert (isequal (a(2:end, :), c(2:end, :)));

## b6: deep inside (21, 20), 137,846,528,820 rows: each row a composition of
## 20, the rows ascending and the ranks what was asked for; its last rows.
%!test
%! y = compositionBlock (21, 20, 1e11, 1000);
%! assert (size (y), [1000 21]);
%! assert (all (sum (y, 2) == 20) && all (y(:) >= 0));
%! assert (issorted (y, "rows") && rows (unique (y, "rows")) == 1000);
%! assert (compositionRank (21, 20, y([1 end], :)), [1e11; 1e11 + 999]);
%! check_same (compositionBlock (21, 20, 137846528819, 2), [19 1 zeros(1, 19); 20 zeros(1, 20)]);

## b7: the inputs may be of any numeric class.
%!test
%! y = compositionList_mex (5, 6);
%! check_same (compositionBlock (int8 (5), uint16 (6), int32 (20), single (7)), y(20:26, :));
%! check_same (compositionBlock (5, 6, uint64 (20), int64 (7), "int16"), int16 (y(20:26, :)));

## b8: no element of a large block is copied on its way to the user, on
## every release, whichever way it is made (blocks/result.cpp): in an
## Octave of its own, one call raises the peak resident memory by less
## than 1.5 times the block, where a copy would need twice the block.
%!test
%! block_dir = fileparts (which ("compositionBlock"));
%! for c = {{21, 20, 1e11, 2e6, "double", 8}, {21, 20, 1e11, 2e6, "single", 4}, ...
%!          {10, 40, 1e9, 5e6, "int16", 2}, {10, 40, 1e9, 5e6, "uint64", 8}}
%!   [n, L1, first, count, class_name, bytes] = c{1}{:};
%!   code = sprintf (["addpath ('%s'); kib = @(f) str2double (regexp (fileread ('/proc/self/status'), " ...
%!                    "[f ':\\s*(\\d+)'], 'tokens', 'once'){1}); before = kib ('VmRSS'); " ...
%!                    "y = compositionBlock (%d, %d, %d, %d, '%s'); printf ('%%d %%d\\n', before, kib ('VmHWM'));"],
%!                   block_dir, n, L1, first, count, class_name);
%!   [status, out] = system (octave_command (code));
%!   assert (status, 0, out);
%!   kib = sscanf (out, "%d %d");
%!   block_kib = count * n * bytes / 1024;
%!   assert ((kib(2) - kib(1)) / block_kib < 1.5, "%s block of (%d, %d): peak grew by %.2f times the block",
%!           class_name, n, L1, (kib(2) - kib(1)) / block_kib);
%! endfor
