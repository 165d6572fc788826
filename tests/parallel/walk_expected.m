function [count, squares] = walk_expected (n, L1)
% What a walk of all rows of (n, L1) must add up to, in whole numbers:
% count, the number of rows C(n + L1 - 1, n - 1), and squares, the sum
% over every row of the squares of its parts.  By linearity, each of the n
% parts takes the value k in the C(L1 - k + n - 2, n - 2) rows whose other
% n - 1 parts make L1 - k, so
%   squares = n * sum over k of k^2 * C(L1 - k + n - 2, n - 2)
%           = n * (2 * C(n + L1 - 1, n + 1) + C(n + L1 - 1, n)),
% the second since k^2 = 2 C(k, 2) + C(k, 1) and the sum over k of
% C(k, j) * C(L1 - k + n - 2, n - 2) is C(n + L1 - 1, n - 1 + j).  Both
% forms are computed, and must agree: (3, 2) has 6 rows and 18, (14, 20)
% 573166440 rows and 40503761760.  Exact while the values stay below 2^53.
  t = n + L1 - 1;
  count = binomial (t, n - 1);
  squares = n * (2 * binomial (t, n + 1) + binomial (t, n));
  if (n == 1)
    by_parts = L1 ^ 2;                   % the one row, [L1]
  else
    k = 0:L1;
    by_parts = n * sum (k .^ 2 .* arrayfun (@(k) binomial (L1 - k + n - 2, n - 2), k));
  endif
  if (by_parts != squares || max (count, squares) > flintmax ())
    error ("walk_expected: the closed forms of (%d, %d) disagree or are not exact", n, L1);
  endif
endfunction

% C(m, k), 0 where k is outside 0 .. m.
function c = binomial (m, k)
  c = 0;
  if (k >= 0 && k <= m)
    c = nchoosek (m, k);
  endif
endfunction
