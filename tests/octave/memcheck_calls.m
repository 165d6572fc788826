% The calls that tests/octave/memcheck.sh makes under memcheck: results
% adopted by Octave's arrays and results Octave copies, an error, and
% blocks of the block functions in several classes, each result used and
% cleared.
y = compositionList_mex (3, 2);
assert (size (y), [6 3]);
y = compositionList_mex (2, 4095);      % 64 KiB, Octave's copy
y = compositionList_mex (3, 300);       % 1.1 MB, adopted
y = compositionList_mex (4, 150);       % 18.7 MB, adopted, in huge pages where they come
assert (sum (y(:)), 585276 * 150);
z = y;
z(1) = 7;
clear y z
try
  compositionList_mex (1, Inf);
catch
end_try_catch
b = compositionBlock (10, 20, 1, 200000);
b = compositionBlock (10, 20, 5, 200000, "int16");
b = compositionBlock (21, 20, 1e11, 10);
r = compositionRank (10, 20, compositionBlock (10, 20, 1, 10));
assert (r, (1:10)');
c = compositionCount (21, 20);
clear b r c
