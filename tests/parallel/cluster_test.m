% compositionWalk on servers of Octave's parallel package (netcellfun),
% run by local_cluster.sh, which starts them and names them in
% WALK_SERVERS: the blocks run on every server and never here, come back
% in rank order with the values and ranges of a walk in this process, and
% meet the closed forms (walk_expected); of the failing blocks, the first
% in rank order is named.  The servers have copies of this process's
% folders (the module's, the stand-in's, this one's) on their paths.

%!shared conns, names
%! pkg load parallel
%! names = strsplit (getenv ("WALK_SERVERS"));
%! assert (numel (names) >= 2, "WALK_SERVERS names fewer than two servers");
%! % Without TLS in the package; see local_cluster.sh.
%! conns = pconnect (names, struct ("use_tls", false));
%! network_set (conns, "nlocaljobs", 2);

## c1: the closed forms, and every block's value where this process puts it.
%!test walk_against_one (8, 12, 1000, "Cluster", conns);
%!test walk_against_one (6, 10, 100, "Cluster", conns);
%!test walk_against_one (1, 5, 1, "Cluster", conns);

## c2: the blocks run on every server, and on no other machine.
%!test
%! r = compositionWalk (6, 10, @(Y) gethostname (), "BlockBytes", 50 * 6 * 8, "Cluster", conns);
%! assert (numel (r), ceil (3003 / 50));
%! assert (unique (r), sort (names(:)));

## c3: the class reaches the servers' compositionBlock.
%!test
%! r = compositionWalk (5, 7, @class, "BlockBytes", 40, "Class", "uint8", "Cluster", conns);
%! assert (unique (r), {"uint8"});

## c4: every block from rank 14,912 on fails; the first of them is named.
%!error <^fcn failed on rows 14,001 to 15,000 of \(5, 30\): a first part of 3 or more$>
%! compositionWalk (5, 30, @(Y) walk_failing (Y, 3), "BlockBytes", 1000 * 5 * 8, "Cluster", conns);

## c5: the processes of the servers are theirs to set, not Workers'.
%!error <Workers and Cluster exclude each other>
%! compositionWalk (3, 2, @(Y) 0, "Workers", 2, "Cluster", conns);

## c6: the connections still serve after a failed walk, and close.
%!test
%! assert (compositionWalk (3, 2, @(Y) rows (Y), "Cluster", conns), {6});
%! sclose (conns);
