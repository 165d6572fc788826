% The module's call in GNU Octave beside the fill-only floor MEX file and
% Octave's own evaluation of the expression, over a ladder of sizes, all in
% one session and interleaved, so that the three see the same machine:
%   octave-cli --norc --quiet bench/octave_bench.m MODULE_DIR FLOOR_DIR [REPS]
% (bench/run_octave_bench.sh passes the build's folders).  Prints one line
% per size: elements, median seconds of each, ns per element and the ratios
% module / floor and expression / floor; then a small call beside an empty
% MEX call (floor_mex()).

args = argv ();
addpath (args{1});
addpath (args{2});
reps = 5;
if (numel (args) >= 3)
  reps = str2double (args{3});
endif

function y = expression (n, L1)
  t = n + L1;
  P = 1:(t - 1);
  C = nchoosek (P, n - 1);
  y = diff ([zeros(rows (C), 1), C, t * ones(rows (C), 1)], 1, 2) - 1;
endfunction

function seconds = timed (f, n, L1)
  start = tic ();
  y = f (n, L1);
  seconds = toc (start);
  clear y;
endfunction

% A benchmark of a wrong answer measures nothing.
for c = {[3 2], [10 7], [5 12], [1 5]}
  n = c{1}(1);  L1 = c{1}(2);
  m = compositionList_mex (n, L1);
  if (! isequal (m, floor_mex (n, L1)) || ! isequal (m, expression (n, L1)))
    error ("octave_bench: the module, the floor and the expression disagree at (%d, %d)", n, L1);
  endif
endfor

% (n, L1) and whether Octave's expression runs too: it needs several times
% the result's memory, too much beside other work for the largest size.
ladder = {[2 50000 1], [3 1000 1], [5 60 1], [8 24 1], [4 400 1], [10 20 1], [16 12 0]};
functions = {@floor_mex, @compositionList_mex, @expression};

printf ("%-9s %10s %10s %10s %10s %8s %8s %8s %9s %9s\n", "(n, L1)", "elements", "floor s", ...
        "module s", "expr s", "floor", "module", "expr", "mod/floor", "expr/floor");
printf ("%-9s %10s %10s %10s %10s %8s %8s %8s\n", "", "", "", "", "", "ns/el", "ns/el", "ns/el");
for s = 1:numel (ladder)
  n = ladder{s}(1);  L1 = ladder{s}(2);  with_expression = ladder{s}(3);
  elements = nchoosek (n + L1 - 1, n - 1) * n;
  count = 2 + with_expression;
  % Small results: each sample is the mean of enough calls to last ~50 ms.
  calls = max (1, round (5e6 / elements));
  samples = zeros (reps, 3);
  samples(:, 3) = NaN;
  for f = 1:count
    timed (functions{f}, n, L1);  % warm-up
  endfor
  for r = 1:reps
    % Rotate the order each round: none of the three always runs first.
    for f = circshift (1:count, r - 1)
      total = 0;
      for c = 1:calls
        total += timed (functions{f}, n, L1);
      endfor
      samples(r, f) = total / calls;
    endfor
  endfor
  med = median (samples, 1);
  printf ("%-9s %10.3g %10.4g %10.4g %10.4g %8.2f %8.2f %8.2f %9.2f %9.2f\n", ...
          sprintf ("(%d, %d)", n, L1), elements, med(1), med(2), med(3), ...
          1e9 * med / elements, med(2) / med(1), med(3) / med(1));
endfor

% A small call beside an empty MEX call, in microseconds per call.
calls = 20000;
small = zeros (reps, 2);
for r = 1:reps
  start = tic ();
  for c = 1:calls
    floor_mex ();
  endfor
  small(r, 1) = toc (start) / calls;
  start = tic ();
  for c = 1:calls
    y = compositionList_mex (3, 2);
  endfor
  small(r, 2) = toc (start) / calls;
endfor
med = median (small, 1);
printf ("\nempty MEX call floor_mex(): %.2f us; compositionList_mex(3, 2): %.2f us; difference %.2f us\n", ...
        1e6 * med(1), 1e6 * med(2), 1e6 * (med(2) - med(1)));
