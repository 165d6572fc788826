% The block functions' help files as a user meets them: a whole first
% sentence, examples that run when pasted, self-tests and demos that pass
% against the MEX files beside them, and, with no MEX file beside a help
% file, a call that says what is missing.  E.g. the first sentence of
% compositionCount's help is "The number of compositions of L1 into n
% non-negative integer parts, exactly."

%!shared names
%! names = {"compositionCount", "compositionBlock", "compositionRank"};

## The lines of the help text's "Examples:" paragraph, as a user would
## paste them.
%!function lines = example_lines (name)
%!  text = strsplit (help (name), "\n", "collapsedelimiters", false);
%!  start = find (strcmp (strtrim (text), "Examples:"), 1);
%!  assert (! isempty (start), "%s: no Examples", name);
%!  lines = {};
%!  for k = start + 1:numel (text)
%!    if (isempty (strtrim (text{k})))
%!      break;
%!    endif
%!    lines{end+1} = strtrim (text{k});
%!  endfor
%!endfunction

%!function run_pasted (lines)
%!  for k = 1:numel (lines)
%!    evalc (lines{k});
%!  endfor
%!endfunction

## bh1: each first sentence is whole and names compositions.
%!test
%! for name = names
%!   sentence = strtrim (get_first_help_sentence (name{1}));
%!   assert (sentence(end), ".");
%!   assert (! isempty (strfind (sentence, "composition")), sentence);
%! endfor

## bh2: every example runs as pasted, one line after another.
%!test
%! for name = names
%!   lines = example_lines (name{1});
%!   assert (numel (lines) >= 3, "%s: %d example lines", name{1}, numel (lines));
%!   run_pasted (lines);
%! endfor

## bh3: the self-tests at the end of each help file pass; each demo runs.
%!test
%! for name = names
%!   [passed, total] = test (name{1}, "quiet", stdout);
%!   assert (total >= 8, "%s: only %d self-tests", name{1}, total);
%!   assert (passed, total, name{1});
%!   [~, starts] = test (name{1}, "grabdemo");
%!   assert (numel (starts) - 1 >= 2, "%s: fewer than 2 demos", name{1});
%!   for k = 1:numel (starts) - 1
%!     shown = evalc (sprintf ("demo ('%s', %d)", name{1}, k));
%!     assert (! isempty (strfind (shown, [name{1} " example"])), shown);
%!   endfor
%! endfor

## bh4: a help file alone, ahead of its MEX file on the path: help works,
## and a call raises compositionList:moduleMissing naming the MEX file and
## the folder; once the folder is gone the MEX file is called again.
%!test
%! folder = tempname ();
%! mkdir (folder);
%! for name = names
%!   copyfile (which ([name{1} ".m"]), folder);
%! endfor
%! addpath (folder);
%! unwind_protect
%!   for name = names
%!     assert (! isempty (strfind (help (name{1}), "composition")));
%!     try
%!       feval (name{1}, 3, 2, 1, 1);
%!       error ("no error");
%!     catch err
%!       assert (err.identifier, "compositionList:moduleMissing");
%!       assert (! isempty (strfind (err.message, [name{1} "." mexext()])), err.message);
%!       assert (! isempty (strfind (err.message, folder)), err.message);
%!     end_try_catch
%!   endfor
%! unwind_protect_cleanup
%!   rmpath (folder);
%!   confirm_recursive_rmdir (false, "local");
%!   rmdir (folder, "s");
%! end_unwind_protect
%! assert (compositionCount (3, 2), 6);
