% compositionWalk over a whole set, reduced to its row count and the sum of
% the squares of all parts, checked exactly against the closed forms
% (tests/parallel/walk_expected.m) and timed:
%   bash scripts/octave.sh $PWD/bench/walk_bench.m MODE N L1 BLOCK_BYTES COUNTS REPS FOLDER...
% (bench/run_walk_bench.sh passes them).  FOLDERs go on the path, first
% first: the module's, then walk_expected's.  MODE "local": the blocks
% made alone in this process (a loop of compositionBlock, the floor), the
% walk in this process, then over each number of local processes in
% COUNTS ("2,4,8"), each against the walk in this process.  MODE
% "cluster": over the servers named in WALK_SERVERS (tests/parallel/
% local_cluster.sh), each running COUNTS(1) processes.  Each figure is the
% best of REPS walks, after one small walk that starts the processes.
% The blocks take BLOCK_BYTES each (compositionWalk's BlockBytes).

args = argv ();
[mode, n, L1, block_bytes, counts, reps] = deal (args{1}, str2double (args{2}), str2double (args{3}),
                                                 str2double (args{4}), str2double (strsplit (args{5}, ",")),
                                                 str2double (args{6}));
for folder = fliplr (args(7:end)')
  addpath (folder{1});
endfor
pkg load parallel

[count, squares] = walk_expected (n, L1);
reduce = @(Y) [rows(Y), sumsq(Y(:))];   % exact: each part at most L1, every sum below 2^53
elements = count * n;
per_block = floor (block_bytes / (8 * n));

% The best seconds of REPS calls of f (), and its last value.
function [best, value] = timed (f, reps)
  best = Inf;
  for r = 1:reps
    start = tic ();
    value = f ();
    best = min (best, toc (start));
  endfor
endfunction

% The walk's totals, checked.
function check (r, count, squares, what)
  totals = sum (cell2mat (r), 1);
  if (! isequal (totals, [count, squares]))
    error ("walk_bench: %s gave %d rows and %d, not %d and %d", what, totals, count, squares);
  endif
endfunction

% The floor: every block made in turn in this process, nothing done with
% it; its row count.
function made = blocks_alone (n, L1, count, per_block)
  made = 0;
  for first = 1:per_block:count
    made += rows (compositionBlock (n, L1, first, min (per_block, count - first + 1)));
  endfor
endfunction

function report (what, seconds, elements, against)
  printf ("%-34s %8.2f s %9.1f M elements/s   %s\n", what, seconds, elements / seconds / 1e6, against);
endfunction

if (strcmp (mode, "local"))
  printf ("(%d, %d): %d rows, %.3g elements, %d blocks of at most %d rows (%.3g MiB); %d cores here\n",
          n, L1, count, elements, ceil (count / per_block), per_block, block_bytes / 2^20, nproc ());
  printf ("%-34s %10s %22s   %s\n", "", "best time", "rate", "against");
  [floor_seconds, made] = timed (@() blocks_alone (n, L1, count, per_block), reps);
  if (made != count)
    error ("walk_bench: the blocks alone had %d rows, not %d", made, count);
  endif
  report ("blocks alone, one process", floor_seconds, elements, "");
  [one, r] = timed (@() compositionWalk (n, L1, reduce, "BlockBytes", block_bytes), reps);
  check (r, count, squares, "the walk in one process");
  report ("walk, one process", one, elements, sprintf ("%.2f x the blocks alone's time", one / floor_seconds));
  for workers = counts
    compositionWalk (3, 10, @(Y) 0, "BlockBytes", 24, "Workers", workers);   % starts them: 66 blocks
    [seconds, r] = timed (@() compositionWalk (n, L1, reduce, "BlockBytes", block_bytes,
                                               "Workers", workers), reps);
    check (r, count, squares, sprintf ("the walk over %d processes", workers));
    goal = "";
    if (workers <= nproc ())
      goal = sprintf (" (goal %.2f)", 0.75 * workers);
    endif
    report (sprintf ("walk, %d local processes", workers), seconds, elements,
            sprintf ("speed-up %.2f%s", one / seconds, goal));
  endfor
else
  names = strsplit (getenv ("WALK_SERVERS"));
  conns = pconnect (names, struct ("use_tls", false));   % no TLS in the package: see local_cluster.sh
  network_set (conns, "nlocaljobs", counts(1));
  compositionWalk (3, 10, @(Y) 0, "BlockBytes", 24, "Cluster", conns);   % starts the processes
  [seconds, r] = timed (@() compositionWalk (n, L1, reduce, "BlockBytes", block_bytes,
                                             "Cluster", conns), reps);
  check (r, count, squares, "the walk over the servers");
  report (sprintf ("walk, %d servers x %d processes", numel (names), counts(1)), seconds, elements, "");
  sclose (conns);
endif
