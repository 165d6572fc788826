% The help file, hosts/octave/compositionList_mex.m, as a user meets it:
% its first sentence (what lookfor shows) is whole, it speaks of n and L1
% as the errors do, its self-tests and demos run against the built module
% beside it, and with no module beside it a call says what is missing; e.g.
% get_first_help_sentence("compositionList_mex") is
% "All compositions of L1 into n non-negative integer parts, one per row."

## h1: the first sentence is whole (not cut at lookfor's 80 characters) and
## names compositions, so that lookfor composition finds it.
%!test
%! sentence = strtrim (get_first_help_sentence ("compositionList_mex"));
%! assert (sentence, "All compositions of L1 into n non-negative integer parts, one per row.");

## h2: the inputs are n and L1 throughout, as in the error messages.
%!test
%! text = help ("compositionList_mex");
%! assert (isempty (regexp (text, '\<N\>', "once")), "the help text says N");
%! assert (! isempty (strfind (text, "y = compositionList_mex(n, L1)")));

## h3: the self-tests at the end of the help file pass with the built module.
%!test
%! [passed, total] = test ("compositionList_mex", "quiet", stdout);
%! assert (total >= 10, "only %d self-tests", total);
%! assert (passed, total);

## h4: each demo runs.
%!test
%! [~, starts] = test ("compositionList_mex", "grabdemo");
%! assert (numel (starts) - 1 >= 1, "no demo");
%! for k = 1:numel (starts) - 1
%!   shown = evalc (sprintf ("demo ('compositionList_mex', %d)", k));
%!   assert (! isempty (strfind (shown, "compositionList_mex example")));
%! endfor

## h5: the help file alone, ahead of the module on the path: help still
## works, and any call, whatever its inputs, raises an error that names the
## missing module and its folder; once the folder is gone the module is
## called again.
%!test
%! folder = tempname ();
%! mkdir (folder);
%! copyfile (which ("compositionList_mex.m"), folder);
%! addpath (folder);
%! unwind_protect
%!   assert (! isempty (strfind (help ("compositionList_mex"), "All compositions")));
%!   for args = {{3, 2}, {}, {1, 2, 3}}
%!     try
%!       compositionList_mex (args{1}{:});
%!       error ("no error");
%!     catch err
%!       assert (err.identifier, "compositionList:moduleMissing");
%!       assert (! isempty (strfind (err.message, ["compositionList_mex." mexext()])), err.message);
%!       assert (! isempty (strfind (err.message, folder)), err.message);
%!     end_try_catch
%!   endfor
%! unwind_protect_cleanup
%!   rmpath (folder);
%!   confirm_recursive_rmdir (false, "local");
%!   rmdir (folder, "s");
%! end_unwind_protect
%! assert (compositionList_mex (2, 1), [0 1; 1 0]);
