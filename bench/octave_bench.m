% The module's call in GNU Octave beside the two floor MEX files, Octave's
% zeros of the result's size and Octave's own evaluation of the expression,
% over a ladder of sizes, all in one session and interleaved, so that all
% see the same machine:
%   bash scripts/octave.sh $PWD/bench/octave_bench.m MODULE_DIR FLOOR_DIR [REPS]
% (bench/run_octave_bench.sh passes the build's folders).  The zero-copy
% floor writes the result once into a block that Octave takes as it is,
% its pages made as the module's result pages are, and again with its
% pages advised for huge pages and with them plain (the zc adv and zc
% plain columns); the standard floor writes it once and hands it over with
% mxSetData, which Octave copies.  Prints one line per size: elements, the
% best seconds of each over REPS rounds, the module's ns per element and
% its ratios to the others; then the thin calls, and small calls beside an
% empty MEX call.

args = argv ();
addpath (args{1});
addpath (args{2});
addpath (fileparts (mfilename ("fullpath")));  % composition_expression, bench_points
reps = 5;
if (numel (args) >= 3)
  reps = str2double (args{3});
endif

function y = zeros_of_size (n, L1)
  y = zeros (nchoosek (n + L1 - 1, n - 1), n);
endfunction

function seconds = timed (f, n, L1)
  start = tic ();
  y = f (n, L1);
  seconds = toc (start);
  clear y;
endfunction

% A call that ends in an error, timed to the error.
function seconds = timed_error (f, n, L1)
  start = tic ();
  try
    f (n, L1);
  end_try_catch
  seconds = toc (start);
endfunction

% The best over `reps` rounds of each function, the functions taking turns
% in an order rotated each round, each sample the mean of `calls` calls.
function best = best_of (functions, n, L1, reps, calls, timer)
  count = numel (functions);
  samples = zeros (reps, count);
  for f = 1:count
    timer (functions{f}, n, L1);  % warm-up
  endfor
  for r = 1:reps
    for f = circshift (1:count, r - 1)
      total = 0;
      for c = 1:calls
        total += timer (functions{f}, n, L1);
      endfor
      samples(r, f) = total / calls;
    endfor
  endfor
  best = min (samples, [], 1);
endfunction

% A benchmark of a wrong answer measures nothing.
for c = {[3 2], [10 7], [5 12], [1 5]}
  n = c{1}(1);  L1 = c{1}(2);
  m = compositionList_mex (n, L1);
  if (! isequal (m, zerocopy_floor_mex (n, L1)) || ! isequal (m, floor_mex (n, L1))
      || ! isequal (m, zerocopy_floor_mex (n, L1, "advised"))
      || ! isequal (m, zerocopy_floor_mex (n, L1, "plain"))
      || ! isequal (m, composition_expression (n, L1)))
    error ("octave_bench: the module, the floors and the expression disagree at (%d, %d)", n, L1);
  endif
endfor

% The points of bench/points.txt marked "octave", and whether Octave's
% expression runs too (marked "expression").
[ladder, with_expressions] = bench_points ("octave", "expression");
functions = {@zerocopy_floor_mex, @compositionList_mex, @floor_mex, @zeros_of_size, ...
             @(n, L1) zerocopy_floor_mex (n, L1, "advised"), ...
             @(n, L1) zerocopy_floor_mex (n, L1, "plain"), @composition_expression};

printf ("best of %d rounds, seconds\n", reps);
printf ("%-9s %9s %10s %10s %10s %10s %10s %10s %10s %7s %8s %8s %8s %8s\n", "(n, L1)", ...
        "elements", "zero-copy", "module", "standard", "zeros", "zc adv", "zc plain", "expr", ...
        "mod", "mod/zc", "mod/std", "mod/zero", "mod/expr");
printf ("%-9s %9s %10s %10s %10s %10s %10s %10s %10s %7s\n", "", "", "floor", "", "floor", ...
        "(size)", "", "", "", "ns/el");
for s = 1:rows (ladder)
  n = ladder(s, 1);  L1 = ladder(s, 2);  with_expression = with_expressions(s);
  elements = nchoosek (n + L1 - 1, n - 1) * n;
  % Small results: each sample is the mean of enough calls to last ~50 ms.
  calls = max (1, round (5e6 / elements));
  best = NaN (1, 7);
  best(1:6 + with_expression) = best_of (functions(1:6 + with_expression), n, L1, reps, calls, @timed);
  printf ("%-9s %9.3g %10.4g %10.4g %10.4g %10.4g %10.4g %10.4g %10.4g %7.2f %8.2f %8.2f %8.2f %8.2f\n", ...
          sprintf ("(%d, %d)", n, L1), elements, best, 1e9 * best(2) / elements, ...
          best(2) / best(1), best(2) / best(3), best(2) / best(4), best(2) / best(7));
endfor

% Thin calls: a one-element result after a position vector of 2^30, and
% the size error after one of 5.4e8.
printf ("\nthin calls, best of %d: compositionList_mex(1, 2^30) %.3f ms (Octave's expression %.3f ms); ", ...
        reps, 1e3 * best_of ({@compositionList_mex, @composition_expression}, 1, 2^30, reps, 1, ...
                             @timed));
printf ("compositionList_mex(2, 5.4e8) to its error %.3f ms\n", ...
        1e3 * best_of ({@compositionList_mex}, 2, 5.4e8, reps, 1, @timed_error));

% Small calls beside an empty MEX call, in microseconds per call.
function seconds = empty_call (~, ~, ~)
  calls = 20000;
  start = tic ();
  for c = 1:calls
    floor_mex ();
  endfor
  seconds = toc (start) / calls;
endfunction
function seconds = small_calls (f, n, L1)
  calls = 20000;
  start = tic ();
  for c = 1:calls
    y = f (n, L1);
  endfor
  seconds = toc (start) / calls;
endfunction
small = zeros (reps, 3);
for r = 1:reps
  small(r, :) = [empty_call(), small_calls(@compositionList_mex, 3, 2), small_calls(@floor_mex, 3, 2)];
endfor
best = min (small, [], 1);
printf ("small calls, best of %d: empty MEX call floor_mex() %.2f us; compositionList_mex(3, 2) %.2f us; ", ...
        reps, 1e6 * best(1), 1e6 * best(2));
printf ("floor_mex(3, 2) %.2f us\n", 1e6 * best(3));
