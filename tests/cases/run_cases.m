% The case runner in Octave (scripts/run_cases.sh --host octave:
% run_cases.m MODULE_DIR): reads the inputs of a case list as bits from
% standard input, two words a line as `compositionList_cases --inputs CASES`
% writes them ("4008000000000000 4000000000000000" for (3, 2)), calls the
% compositionList_mex of MODULE_DIR once per line and writes one answer line
% per case to file descriptor 3, in the format of tests/cases/case_list.h:
%   nowarn value 1 2 0000000000000000 0000000000000000
%   warn error EMLRT:runTime:NonNegativeSize
% Octave's own output goes to standard output, which the caller sends
% elsewhere; the warning is kept quiet and seen through lastwarn.
1;

function answer_cases (out)
  large = "Coder:MATLAB:nchoosek_LargeCoefficient";
  words = fread (stdin, Inf, "char=>char")';
  words = regexp (words, "[0-9a-f]{16}", "match");
  if (mod (numel (words), 2) != 0)
    error ("run_cases: the inputs are not pairs of 16 hexadecimal digits");
  endif
  inputs = reshape (hex2num (char (words)), 2, []);
  warning ("on", large);
  warning ("on", "quiet");
  for k = 1:columns (inputs)
    lastwarn ("", "");
    try
      y = compositionList_mex (inputs(1, k), inputs(2, k));
      digits = [repmat(" ", numel (y), 1), num2hex(y(:))]';
      line = sprintf ("value %d %d%s", rows (y), columns (y), digits(:)');
    catch err
      line = ["error ", err.identifier];
    end_try_catch
    [~, id] = lastwarn ();
    if (strcmp (id, large))
      fprintf (out, "warn %s\n", line);
    else
      fprintf (out, "nowarn %s\n", line);
    endif
  endfor
endfunction

addpath (argv (){1});
out = fopen ("/dev/fd/3", "w");
if (out < 0)
  error ("run_cases: file descriptor 3 is not open for the answers");
endif
answer_cases (out);
fclose (out);
