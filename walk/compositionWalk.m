function [results, ranges] = compositionWalk (n, L1, fcn, varargin)
% Every composition of L1 into n parts, walked in blocks of rows, each block
% handed to a function, in this process, in local processes or on servers.
%
%   results = compositionWalk(n, L1, fcn)
%   [results, ranges] = compositionWalk(n, L1, fcn, name, value, ...)
%
% cuts the list of all compositions of whole L1 >= 0 into whole n >= 1
% non-negative parts, the compositionCount(n, L1) rows that
% compositionList_mex(n, L1) would give (ascending lexicographic order),
% into consecutive blocks of rows, makes each block Y with compositionBlock
% and calls fcn(Y).  results{k} is what fcn returned for the k-th block,
% and ranges(k, :) is [first, last], the 1-based ranks of its first and
% last rows: both in rank order, whichever process made the block.  ranges
% has the class of compositionCount(n, L1): double, or uint64 past 2^53
% rows.  fcn must return one value; keep it small (a sum, a count, a few
% rows), since every block's value comes back to this process.
%
% Options, as name-value pairs (names in any case):
%   "BlockBytes"  the most bytes a block may take, default 8 MiB
%                 (8388608): a block has floor(BlockBytes / (n * the
%                 bytes of one element)) rows, the last block the rest.
%                 Each process makes and holds one block at a time, so
%                 none holds more than BlockBytes of blocks; what fcn
%                 makes of a block comes on top (Y .^ 2 is another
%                 block).  A BlockBytes smaller than one row is refused.
%   "Class"       the class of the blocks, handed to compositionBlock:
%                 "double" (the default), "single" or an integer class
%                 ("int8", "uint8", ... "uint64").
%   "Workers"     how many local processes run the blocks (default 1: this
%                 one).  More runs them with parcellfun of Octave's
%                 parallel package (loaded here if it is not yet), in that
%                 many fresh Octave processes with this session's path,
%                 each block handed to the next free process; parcellfun
%                 uses at most one process per processor core.
%   "Cluster"     connections to servers of the parallel package, as
%                 pconnect returns them: the blocks run on the servers,
%                 with netcellfun, each server running as many processes as
%                 its "nlocaljobs" (network_set) says, or else one per
%                 processor core, and taking blocks in rounds of about an
%                 eighth of its share.  Every server must find
%                 compositionBlock, __compositionWalkBlock__ (this
%                 function's block step, beside it) and a named fcn on its
%                 own path (e.g. the package compositionlist installed and
%                 loaded there); an anonymous fcn travels with its values.
%                 Not with "Workers".
%
% A failing block: when fcn (or compositionBlock) raises an error on a
% block, compositionWalk raises compositionList:blockFailed, naming the
% block's rows and what failed, followed by the error's message:
%   fcn failed on rows 1,000,001 to 2,000,000 of (14, 20): ...
% In this process the walk stops at that block; with workers or servers
% every block still runs, and the first failing block in rank order is
% named.
%
% Errors, by identifier:
%   compositionList:blockFailed      a block failed, as above
%   compositionList:walkFunction     fcn is not a function handle
%   compositionList:walkOption       an option that is not one of the
%                                    above, an odd name-value list, a bad
%                                    value, or Workers with Cluster
%   compositionList:parallelMissing  Workers above 1, and Octave's parallel
%                                    package cannot be loaded
% and compositionCount's errors for n and L1.
%
% Example: the number of rows of (10, 12) and the sum of the squares of
% all their parts, in blocks of 1 MiB over 4 local processes:
%   r = compositionWalk(10, 12, @(Y) [rows(Y), sumsq(Y(:))], "BlockBytes", 2^20, "Workers", 4);
%   total = sum(cell2mat(r), 1)    % [293930, 10581480]
%
% On servers, each machine having started pserver:
%   pkg load parallel
%   conns = pconnect({"node1", "node2"});
%   r = compositionWalk(14, 20, @(Y) sumsq(Y(:)), "Cluster", conns);
%   sclose(conns);
% A server of the parallel package runs any command that a client sends
% it, as the user it runs as.  To run a cluster safely:
% - Where the package has TLS, keep it: pserver and pconnect use TLS with
%   SRP authentication unless told otherwise.  Make the credentials with
%   parallel_generate_srp_data, give each server the files it writes for
%   servers and the client the client's file (see its help), keep them
%   secret, and never run a server as root.
% - Where it has none, a server authenticates nobody, and anyone who can
%   reach its ports (12501 and 12502) runs commands as its user: run such
%   servers only on a network that you trust, where nobody else reaches
%   those ports (e.g. behind a firewall that admits only the cluster's
%   machines), start each by its program, without TLS (pserver(OPTIONS)
%   of parallel 4.0.1 and 4.0.2 refuses every options structure), and
%   connect without it:
%     /usr/libexec/octave-pserver --octave-binary /usr/bin/octave-cli --no-auth
%     conns = pconnect({"node1", "node2"}, struct("use_tls", false));
% No TLS runs with Debian's octave-parallel: Debian 12's and 13's are
% built without it (pconnect reports "TLS not available"), and sid's
% GnuTLS lacks SRP, the package's only authentication
% (parallel_generate_srp_data fails: "could not generate verifier").  The
% servers of Debian 13's and sid's (parallel 4.0.2) abort on every
% connection ("buffer overflow detected" in /tmp/octave_error-HOST.log).
%
% In Octave, `test compositionWalk` runs the self-tests at the end of this
% file and `demo compositionWalk` its demonstrations.
%
% See also: compositionCount, compositionBlock, compositionList_mex,
% parcellfun, netcellfun, pconnect, pserver

  if (nargin < 3)
    print_usage ();
  endif
  if (! is_function_handle (fcn))
    error ("compositionList:walkFunction",
           "compositionWalk: fcn must be a function handle, called with each block, not a %s",
           class (fcn));
  endif
  [block_bytes, cls, workers, conns] = options (varargin);

  count = compositionCount (n, L1);
  row_bytes = n * sizeof (zeros (1, 1, cls));
  per_block = floor (block_bytes / row_bytes);
  if (per_block < 1)
    error ("compositionList:walkOption",
           "compositionWalk: BlockBytes of %g holds no row of (%u, %u): a row of %u %s elements takes %u bytes",
           block_bytes, n, L1, n, cls, row_bytes);
  endif
  % Whole-number division, since a quotient of doubles near 2^53 may round
  % up to the next whole number; the ranks have the class of the count.
  blocks = double (idivide (uint64 (count) - 1, uint64 (per_block))) + 1;
  first = cast ((0:blocks - 1)', class (count)) * cast (per_block, class (count)) + 1;
  ranges = [first, [first(2:end) - 1; count]];

  firsts = num2cell (ranges(:, 1));
  sizes = num2cell (double (ranges(:, 2) - ranges(:, 1)) + 1);
  block = @(first, count) __compositionWalkBlock__ (n, L1, first, count, cls, fcn);
  if (! isempty (conns))
    [results, failures] = netcellfun (conns, block, firsts, sizes, "UniformOutput", false,
                                      "ChunkSize", chunk_size (conns, blocks));
  elseif (workers > 1)
    load_parallel ();
    [results, failures] = parcellfun (workers, block, firsts, sizes, "UniformOutput", false);
  else
    results = cell (blocks, 1);
    failures = cell (blocks, 1);
    for k = 1:blocks
      [results{k}, failures{k}] = block (firsts{k}, sizes{k});
      if (! isempty (failures{k}))
        break;
      endif
    endfor
  endif
  failed = find (! cellfun ("isempty", failures), 1);
  if (! isempty (failed))
    error ("compositionList:blockFailed", "%s", failures{failed});
  endif
endfunction

% The options' values, each checked: BlockBytes, Class, Workers, Cluster.
function [block_bytes, cls, workers, conns] = options (args)
  % Blocks of 8 MiB stay in the processor's caches from their writing to
  % fcn's reading, and a process's block takes the pages its last one left:
  % all of (14, 20) walked in 0.57 times the time of blocks of 64 MiB on one
  % process, 0.51 times on 8 (docs/performance.md, "The block functions").
  block_bytes = 8 * 2^20;
  cls = "double";
  workers = 1;
  conns = [];
  kClasses = {"double", "single", "int8", "uint8", "int16", "uint16", ...
              "int32", "uint32", "int64", "uint64"};
  if (mod (numel (args), 2) != 0)
    option_error ("the options come in name-value pairs; %d arguments follow fcn", numel (args));
  endif
  workers_given = false;
  for k = 1:2:numel (args)
    [name, value] = args{k:k + 1};
    if (! (ischar (name) && isrow (name)))
      option_error ("an option's name must be a string, and argument %d is a %s", k + 3, class (name));
    endif
    switch (lower (name))
      case "blockbytes"
        if (! (isnumeric (value) && isreal (value) && isscalar (value) && value > 0
               && isfinite (value)))
          option_error ("BlockBytes must be a positive number of bytes");
        endif
        block_bytes = double (value);
      case "class"
        if (! (ischar (value) && any (strcmp (value, kClasses))))
          option_error ("Class must be one of %s", strjoin (kClasses, ", "));
        endif
        cls = value;
      case "workers"
        if (! (isnumeric (value) && isreal (value) && isscalar (value) && value >= 1
               && value == fix (value) && isfinite (value)))
          option_error ("Workers must be a whole number of at least 1");
        endif
        workers = double (value);
        workers_given = true;
      case "cluster"
        if (! isa (value, "pconnections"))
          option_error ("Cluster must be the connections that pconnect returns, not a %s",
                        class (value));
        endif
        conns = value;
      otherwise
        option_error ("no option '%s'; the options are BlockBytes, Class, Workers and Cluster",
                      name);
    endswitch
  endfor
  if (workers_given && ! isempty (conns))
    option_error ("Workers and Cluster exclude each other: on servers, set the processes of each with network_set (conns, \"nlocaljobs\", k)");
  endif
endfunction

% netcellfun hands a server its processes' count times ChunkSize blocks at
% a time, and the next such round once all of them are back; each round
% costs a remote call and a new job for the server's processes.  About 8
% rounds per server keep that cost small beside the blocks' own, and the
% wait for a slower server's last round short.
function chunk = chunk_size (conns, blocks)
  info = network_get_info (conns);
  info = info(! [info.local_machine]);
  processes = [info.nlocaljobs];
  processes(processes == 0) = [info.nproc](processes == 0);   % netcellfun's default
  chunk = max (1, floor (blocks / (8 * sum (processes))));
endfunction

function option_error (template, varargin)
  error ("compositionList:walkOption", ["compositionWalk: " template], varargin{:});
endfunction

function load_parallel ()
  if (exist ("parcellfun") != 0)
    return;
  endif
  try
    pkg load parallel
  catch err
    error ("compositionList:parallelMissing",
           "compositionWalk: Workers above 1 run the blocks with parcellfun of Octave's parallel package, which cannot be loaded here (%s)",
           err.message);
  end_try_catch
endfunction

%!error id=compositionList:walkFunction compositionWalk (3, 2, 5)
%!error <no option 'Blocks'> compositionWalk (3, 2, @(Y) 0, "Blocks", 3)
%!error id=compositionList:walkOption compositionWalk (3, 2, @(Y) 0, "BlockBytes")
%!error id=compositionList:walkOption compositionWalk (3, 2, @(Y) 0, "BlockBytes", 0)
%!error id=compositionList:walkOption compositionWalk (3, 2, @(Y) 0, "Class", "logical")
%!error id=compositionList:walkOption compositionWalk (3, 2, @(Y) 0, "Workers", 1.5)
%!error id=compositionList:walkOption compositionWalk (3, 2, @(Y) 0, "Cluster", {})
%!error <Invalid call> compositionWalk (3, 2)

% Blocks of 3 rows (a row of 4 doubles is 32 bytes): the blocks in rank
% order make the whole list, and their ranges cover every rank once.
%!testif ; ! isempty (which ("compositionBlock"))
%! [r, ranges] = compositionWalk (4, 5, @(Y) Y, "BlockBytes", 3 * 32 + 31);
%! assert (vertcat (r{:}), compositionBlock (4, 5, 1, 56));
%! assert (ranges, [(1:3:55)', [(3:3:54)'; 56]]);
%!testif ; ! isempty (which ("compositionBlock"))
%! r = compositionWalk (4, 5, @class, "Class", "uint8");
%! assert (r, {"uint8"});
%!testif ; ! isempty (which ("compositionBlock"))
%! [r, ranges] = compositionWalk (1, 7, @(Y) Y);
%! assert ({r, ranges}, {{7}, [1 1]});
%!testif ; ! isempty (which ("compositionCount"))
%! fail ("compositionWalk (4, 5, @(Y) 0, \"BlockBytes\", 31)", "BlockBytes of 31 holds no row of \\(4, 5\\)");
% The first part is 2 from row 37 on, the first row of the 13th block.
%!function y = first_part_below_2 (Y)
%!  if (Y(1, 1) >= 2)
%!    error ("walkTest:part", "the first part is %d", Y(1, 1));
%!  endif
%!  y = 0;
%!endfunction
%!testif ; ! isempty (which ("compositionBlock"))
%! try
%!   compositionWalk (4, 5, @first_part_below_2, "BlockBytes", 96);
%!   error ("no error");
%! catch err
%!   assert (err.identifier, "compositionList:blockFailed");
%!   assert (err.message, "fcn failed on rows 37 to 39 of (4, 5): the first part is 2");
%! end_try_catch

%!demo
%! % The rows of (6, 10) and the sum of the squares of all their parts,
%! % in blocks of 500 rows (a row of 6 doubles takes 48 bytes): 3003 rows,
%! % and 6 * (2 * nchoosek (15, 7) + nchoosek (15, 6)) = 107250.
%! [r, ranges] = compositionWalk (6, 10, @(Y) [rows(Y), sumsq(Y(:))], "BlockBytes", 500 * 48);
%! ranges
%! total = sum (cell2mat (r), 1)

%!demo
%! % The same over 2 local processes of Octave's parallel package.
%! r = compositionWalk (6, 10, @(Y) [rows(Y), sumsq(Y(:))], "BlockBytes", 500 * 48, ...
%!                      "Workers", 2);
%! total = sum (cell2mat (r), 1)
