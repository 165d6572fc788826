% y = composition_expression (n, L1): Octave's own evaluation of the
% construction that compositionList_mex evaluates, for the benchmarks
% (octave_bench.m, peers_octave.m):
%   composition_expression (3, 2)  ->  [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0]
function y = composition_expression (n, L1)
  t = n + L1;
  P = 1:(t - 1);
  C = nchoosek (P, n - 1);
  y = diff ([zeros(rows (C), 1), C, t * ones(rows (C), 1)], 1, 2) - 1;
endfunction
