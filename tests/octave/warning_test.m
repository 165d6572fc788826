% The large-coefficient warning: it reaches lastwarn with its identifier and
% the call goes on to its next check; e.g. compositionList_mex(31, 40) warns
% "Coder:MATLAB:nchoosek_LargeCoefficient", then raises
% "EMLRT:runTime:NonNegativeSize".

%!function [warn_id, err_id] = warning_then_error (n, L1)
%!  lastwarn ("", "");
%!  err_id = "";
%!  try
%!    compositionList_mex (n, L1);
%!  catch err
%!    err_id = err.identifier;
%!  end_try_catch
%!  [~, warn_id] = lastwarn ();
%!endfunction

## w1: coefficient about 5.5e19: the warning, then the size error.
%!test
%! [warn_id, err_id] = warning_then_error (31, 40);
%! assert (warn_id, "Coder:MATLAB:nchoosek_LargeCoefficient");
%! assert (err_id, "EMLRT:runTime:NonNegativeSize");

## w2: an infinite coefficient: the same pair.
%!test
%! [warn_id, err_id] = warning_then_error (1501, 1500);
%! assert (warn_id, "Coder:MATLAB:nchoosek_LargeCoefficient");
%! assert (err_id, "EMLRT:runTime:NonNegativeSize");

## w3: a coefficient below 2^53 but above 2^31: the error alone.
%!test
%! [warn_id, err_id] = warning_then_error (21, 20);
%! assert (warn_id, "");
%! assert (err_id, "EMLRT:runTime:NonNegativeSize");

## w4: the message is the warning's sentence.
%!test
%! lastwarn ("", "");
%! try
%!   compositionList_mex (31, 40);
%! end_try_catch
%! [msg, id] = lastwarn ();
%! assert (id, "Coder:MATLAB:nchoosek_LargeCoefficient");
%! assert (! isempty (msg) && isempty (strfind (msg, "{")));

## w5: a warning switched off is not shown, and the call goes on the same;
## lastwarn is what Octave leaves for a warning of its own that is switched
## off: empty on 7.3 and 9.4, the warning's identifier on 11.3.
%!test
%! state = warning ("query", "Coder:MATLAB:nchoosek_LargeCoefficient");
%! unwind_protect
%!   warning ("off", "Coder:MATLAB:nchoosek_LargeCoefficient");
%!   lastwarn ("", "");
%!   warning ("Coder:MATLAB:nchoosek_LargeCoefficient", "Octave's own");
%!   [~, octave_id] = lastwarn ();
%!   shown = evalc ("[warn_id, err_id] = warning_then_error (31, 40);");
%!   assert (shown, "");
%!   assert (warn_id, octave_id);
%!   assert (err_id, "EMLRT:runTime:NonNegativeSize");
%! unwind_protect_cleanup
%!   warning (state.state, "Coder:MATLAB:nchoosek_LargeCoefficient");
%! end_unwind_protect

## w6: a warning made an error ends the call as an error with the
## warning's identifier, at the warning's position, and leaves nothing
## registered behind: later failing and good calls still work.  (The
## run-time's registrations used to outlive such a call.)
%!test
%! state = warning ("query", "Coder:MATLAB:nchoosek_LargeCoefficient");
%! unwind_protect
%!   warning ("error", "Coder:MATLAB:nchoosek_LargeCoefficient");
%!   for i = 1:50
%!     try
%!       compositionList_mex (31, 40);
%!       error ("no error");
%!     catch err
%!       assert (err.identifier, "Coder:MATLAB:nchoosek_LargeCoefficient");
%!       check_stack (err, {"eml_warning", 16, 5, ""; "nchoosek", 116, -1, "";
%!                          "nchoosek", 53, -1, ""; "compositionList", 16, -1, ""});
%!     end_try_catch
%!   endfor
%! unwind_protect_cleanup
%!   warning (state.state, "Coder:MATLAB:nchoosek_LargeCoefficient");
%! end_unwind_protect
%! for i = 1:50
%!   try
%!     compositionList_mex (1, NaN);
%!   end_try_catch
%!   assert (compositionList_mex (3, 2), [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0]);
%! endfor
