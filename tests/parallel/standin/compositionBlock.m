function Y = compositionBlock (n, L1, first, count, cls)
% TEST-ONLY STAND-IN, slow, for the walk's tests until the compiled
% compositionBlock beside the module takes its place; delete this folder then.
%
%   Y = compositionBlock(n, L1, first, count)
%   Y = compositionBlock(n, L1, first, count, class)
%
% Rows first .. first + count - 1 (1-based ranks, doubles up to 2^53 or
% uint64) of the list of all compositions of L1 into n parts in ascending
% lexicographic order, as a count-by-n matrix of class "double" (the
% default), "single" or an integer class.  A set of up to kWhole rows is
% listed whole, from nchoosek over the bars; a larger one is cut by its
% first part, whose value a holds for the C(n - 2 + L1 - a, n - 2)
% consecutive rows (n - 1, L1 - a) after the rows of a - 1, and each cut is
% made the same way.
  if (nargin < 4 || nargin > 5)
    print_usage ();
  endif
  if (nargin < 5)
    cls = "double";
  endif
  total = uint64 (compositionCount (n, L1));
  rank = @(x) isnumeric (x) && isreal (x) && isscalar (x) && x == fix (x) && x >= 0;
  if (! (rank (first) && rank (count) && first >= 1
         && uint64 (first) - 1 + uint64 (count) <= total))
    error ("compositionList:standinArgument",
           "compositionBlock: rows %s and %s past it are not within the %s rows of (%d, %d)",
           num2str (first), num2str (count), num2str (total), n, L1);
  endif
  if (! (ischar (cls) && any (strcmp (cls, {"double", "single", "int8", "uint8", "int16", ...
                                            "uint16", "int32", "uint32", "int64", "uint64"}))))
    error ("compositionList:standinArgument", "compositionBlock: no such class");
  endif
  Y = cast (rows_of (n, L1, uint64 (first) - 1, double (count)), cls);
endfunction

% The rows offset + 1 .. offset + count of (n, L1); offset is a uint64.
function Y = rows_of (n, L1, offset, count)
  kWhole = 20000;
  total = uint64 (compositionCount (n, L1));
  if (total <= kWhole)
    Y = whole_list (n, L1)(double (offset) + (1:count), :);
    return;
  endif
  Y = zeros (count, n);
  filled = 0;
  start = uint64 (0);            % the rank offset of the rows whose first part is a
  for a = 0:L1
    here = uint64 (compositionCount (n - 1, L1 - a));
    lo = max (offset, start);
    hi = min (offset + count, start + here);
    if (lo < hi)
      m = double (hi - lo);
      Y(filled + (1:m), 1) = a;
      Y(filled + (1:m), 2:n) = rows_of (n - 1, L1 - a, lo - start, m);
      filled += m;
      if (filled == count)
        break;
      endif
    endif
    start += here;
  endfor
endfunction

% Every row of (n, L1): the bars' positions C, bordered by 0 and n + L1,
% differenced.
function Y = whole_list (n, L1)
  if (n == 1)
    Y = L1;
    return;
  endif
  t = n + L1;
  C = nchoosek (1:(t - 1), n - 1);
  Y = diff ([zeros(rows (C), 1), C, t * ones(rows (C), 1)], 1, 2) - 1;
endfunction

%!assert (compositionBlock (3, 2, 1, 6), [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0])
%!assert (compositionBlock (3, 2, 4, 2, "int8"), int8 ([1 0 1; 1 1 0]))
%!assert (size (compositionBlock (3, 2, 7, 0)), [0 3])
%!assert (compositionBlock (1, 5, 1, 1), 5)
% A set cut by its first part agrees with the whole list, across every cut.
%!test
%! n = 5;  L1 = 30;                      % 46376 rows, more than kWhole
%! t = n + L1;  C = nchoosek (1:(t - 1), n - 1);
%! whole = diff ([zeros(rows (C), 1), C, t * ones(rows (C), 1)], 1, 2) - 1;
%! assert (compositionBlock (n, L1, 1, rows (whole)), whole);
%! assert (compositionBlock (n, L1, 12345, 7000), whole(12345:19344, :));
% Ranks past 2^53, as uint64: the last rows of (30, 30).
%!test
%! total = compositionCount (30, 30);
%! Y = compositionBlock (30, 30, total - 1, uint64 (2));
%! assert (Y, [29, 1, zeros(1, 28); 30, zeros(1, 29)]);
%!error id=compositionList:standinArgument compositionBlock (3, 2, 6, 2)
%!error id=compositionList:standinArgument compositionBlock (3, 2, 1, 1, "logical")
