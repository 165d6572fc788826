function walk_against_one (n, L1, per, varargin)
% The walk of (n, L1) in blocks of `per` rows, with the options given
% (Workers, Cluster), checked against the same walk in this process, value
% for value and range for range, and its totals against the closed forms
% (walk_expected).  Each block's value holds its first row, so that a
% block out of place shows.
  fcn = @(Y) [rows(Y), sumsq(Y(:)), Y(1, :) * (1:n)'];
  [r, ranges] = compositionWalk (n, L1, fcn, "BlockBytes", per * n * 8, varargin{:});
  [alone, alone_ranges] = compositionWalk (n, L1, fcn, "BlockBytes", per * n * 8);
  assert ({r, ranges}, {alone, alone_ranges});
  [count, squares] = walk_expected (n, L1);
  assert (sum (cell2mat (r), 1)(1:2), [count, squares]);
endfunction
