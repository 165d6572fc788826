% Runs the %! blocks of one test file with the given folders on the path
% (the built module's first) and exits non-zero when any block fails, so
% that ctest reads the result:
%   bash scripts/octave.sh run_suite.m <module folder> [<folder>...] <test file>
% prints e.g. "values_test.m: 22 of 22 blocks passed".
args = argv ();
suite = args{end};
for folder = fliplr (args(1:end-1)')
  addpath (folder{1});
endfor
addpath (fileparts (suite), "-end");
[passed, total] = test (suite, "quiet", stdout);
[~, name, ext] = fileparts (suite);
printf ("%s%s: %d of %d blocks passed\n", name, ext, passed, total);
if (total == 0 || passed != total)
  exit (1);
endif
exit (0);
