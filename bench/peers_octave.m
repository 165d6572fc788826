% Octave's peers of the module, for bench/peers.py, one call per process:
%   bash scripts/octave.sh $PWD/bench/peers_octave.m MODULE_DIR PEER N L1 IDLE [FILE]
% PEER is one of
%   module       y = compositionList_mex (n, L1), the module in MODULE_DIR
%   expression   y = composition_expression (n, L1), Octave's own evaluation
%                of the construction the module evaluates
%   zeros        y = zeros (rows, n) of the result's size: Octave writes
%                every element once, with zeros
%   zc_advised   y = zerocopy_floor_mex (n, L1, "advised"), the zero-copy
%   zc_plain     floor in MODULE_DIR, its pages advised for huge pages or plain
% makes one small call (loading the module, parsing nchoosek), sleeps IDLE
% seconds, times one call and prints the seconds; with FILE it also writes
% the result there as column-major doubles.

args = argv ();
if (numel (args) < 5 || numel (args) > 6)
  error ("usage: peers_octave.m MODULE_DIR PEER N L1 IDLE [FILE]");
endif
addpath (args{1});
addpath (fileparts (mfilename ("fullpath")));  % composition_expression
peer = args{2};
n = str2double (args{3});
L1 = str2double (args{4});
idle = str2double (args{5});

switch (peer)
  case "module"
    f = @compositionList_mex;
  case "expression"
    f = @composition_expression;
  case "zeros"
    count = nchoosek (n + L1 - 1, n - 1);
    f = @(n, L1) zeros (count, n);
  case "zc_advised"
    f = @(n, L1) zerocopy_floor_mex (n, L1, "advised");
  case "zc_plain"
    f = @(n, L1) zerocopy_floor_mex (n, L1, "plain");
  otherwise
    error ("peers_octave.m: no peer '%s' (module, expression, zeros, zc_advised, zc_plain)", peer);
endswitch
f (2, 1);
pause (idle);
start = tic ();
y = f (n, L1);
seconds = toc (start);
printf ("%.9g\n", seconds);
if (numel (args) == 6)
  file = fopen (args{6}, "w");
  fwrite (file, y, "double");
  fclose (file);
endif
