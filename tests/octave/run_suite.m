% Runs the %! blocks of one test file against the built module and exits
% non-zero when any block fails, so that ctest reads the result:
%   octave-cli --no-gui --no-window-system run_suite.m <module folder> <test file>
% prints e.g. "values_test.m: 22 of 22 blocks passed".
args = argv ();
module_dir = args{end-1};
suite = args{end};
addpath (module_dir);
addpath (fileparts (suite), "-end");
[passed, total] = test (suite, "quiet", stdout);
[~, name, ext] = fileparts (suite);
printf ("%s%s: %d of %d blocks passed\n", name, ext, passed, total);
if (total == 0 || passed != total)
  exit (1);
endif
exit (0);
