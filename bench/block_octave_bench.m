% compositionBlock in GNU Octave beside compositionList_mex, warm, all in
% one session and interleaved, so that all see the same machine:
%   bash scripts/octave.sh $PWD/bench/block_octave_bench.m MODULE_DIR FLOOR_DIR [REPS]
% (bench/run_octave_bench.sh BUILD_DIR REPS block_octave_bench.m passes the
% build's folders).  For each (n, L1)
% of the ladder, m being the rows of compositionList_mex(n, L1), the best
% seconds over REPS rounds of
%   module      compositionList_mex(n, L1)
%   block 1     compositionBlock(n, L1, 1, m), the same rows
%   block deep  compositionBlock(n, L1', r, m): m rows from a third of
%               the way into a list of the same n three times as long
%               (unranked first)
%   int16, single  the deep block in those classes
% and the ratios of the blocks to the module, then the medians of the
% module and the deep block and their ratio (the module's time varies with
% how fast huge pages come; the best of rounds is its luckiest).  Then
% small calls in
% microseconds: a one-row block at rank 1e11 of (21, 20) (its unranking),
% its rank, a count, and an empty MEX call (floor_mex()) beside them.

args = argv ();
addpath (args{1});
addpath (args{2});
reps = 5;
if (numel (args) >= 3)
  reps = str2double (args{3});
endif

function seconds = timed (f)
  start = tic ();
  y = f ();
  seconds = toc (start);
  clear y;
endfunction

% Every sample, `reps` rounds of each function, the functions taking turns
% in an order rotated each round, after a warm-up call of each.
function samples = samples_of (functions, reps)
  count = numel (functions);
  samples = zeros (reps, count);
  for f = 1:count
    timed (functions{f});
  endfor
  for r = 1:reps
    for f = circshift (1:count, r - 1)
      samples(r, f) = timed (functions{f});
    endfor
  endfor
endfunction

% A benchmark of a wrong answer measures nothing.
for c = {[3 2], [10 7], [5 12]}
  n = c{1}(1);  L1 = c{1}(2);
  y = compositionList_mex (n, L1);
  if (! isequal (compositionBlock (n, L1, 1, rows (y)), y))
    error ("block_octave_bench: the block and the module disagree at (%d, %d)", n, L1);
  endif
endfor

ladder = {[5 60], [8 24], [4 400], [10 20], [16 12]};
printf ("best of %d rounds, seconds (deep: m rows from a third into a list of 3 m rows)\n", reps);
printf ("%-9s %10s %9s %9s %9s %9s %9s %9s %9s %9s %9s | %9s %9s %9s\n", "(n, L1)", "m", ...
        "module", "block 1", "deep", "int16", "single", "1/mod", "deep/mod", "i16/mod", "sgl/mod", ...
        "med mod", "med deep", "deep/mod");
for s = 1:numel (ladder)
  n = ladder{s}(1);  L1 = ladder{s}(2);
  m = compositionCount (n, L1);
  longer = L1 + 1;  % the least L1 whose list has 3 m rows or more
  while (compositionCount (n, longer) < 3 * m)
    longer++;
  endwhile
  deep = floor (double (compositionCount (n, longer)) / 3);
  functions = {@() compositionList_mex(n, L1), @() compositionBlock(n, L1, 1, m), ...
               @() compositionBlock(n, longer, deep, m), ...
               @() compositionBlock(n, longer, deep, m, "int16"), ...
               @() compositionBlock(n, longer, deep, m, "single")};
  samples = samples_of (functions, reps);
  best = min (samples, [], 1);
  middle = median (samples, 1);
  printf ("%-9s %10d %9.4f %9.4f %9.4f %9.4f %9.4f %9.2f %9.2f %9.2f %9.2f | %9.4f %9.4f %9.2f\n", ...
          sprintf ("(%d, %d)", n, L1), m, best, best(2:5) / best(1), middle([1 3]), ...
          middle(3) / middle(1));
endfor

% Small calls, microseconds per call: best of reps rounds of 20,000 calls.
function seconds = per_call (f)
  calls = 20000;
  start = tic ();
  for c = 1:calls
    f ();
  endfor
  seconds = toc (start) / calls;
endfunction
row = compositionBlock (21, 20, 1e11, 1);
small = {@() floor_mex(), @() compositionBlock(21, 20, 1e11, 1), @() compositionBlock(21, 20, 1, 1), ...
         @() compositionRank(21, 20, row), @() compositionCount(21, 20), ...
         @() compositionBlock(34, 34, uint64 (9007199254740993), 1)};
names = {"empty MEX call floor_mex()", "compositionBlock(21, 20, 1e11, 1)", ...
         "compositionBlock(21, 20, 1, 1)", "compositionRank(21, 20, row)", ...
         "compositionCount(21, 20)", "compositionBlock(34, 34, uint64(2^53 + 1), 1)"};
samples = zeros (reps, numel (small));
for r = 1:reps
  for f = 1:numel (small)
    samples(r, f) = per_call (small{f});
  endfor
endfor
best = min (samples, [], 1);
printf ("\nsmall calls, best of %d rounds of 20000, microseconds per call:\n", reps);
for f = 1:numel (small)
  printf ("  %-48s %8.2f\n", names{f}, 1e6 * best(f));
endfor
