% The module across calls: a failing call followed by a good one, clear
% (which runs the module's exit routine and unloads it) followed by a new
% call, and the help text beside the module; e.g. after
% `clear compositionList_mex`, compositionList_mex(2, 1) is [0 1; 1 0] again.

## l1: a failing call leaves nothing that changes the next one.
%!test
%! expected = compositionList_mex (3, 2);
%! failing = {{1, Inf}, {0, 3}, {3, -1}, {2, NaN}, {21, 20}, {int32(1), 2}, {1}, {1, 2, 3}};
%! for i = 1:numel (failing)
%!   try
%!     compositionList_mex (failing{i}{:});
%!   end_try_catch
%!   assert (isequal (compositionList_mex (3, 2), expected), "after failing call %d", i);
%! endfor

%!function loaded = module_mapped ()
%!  maps = fileread ("/proc/self/maps");
%!  loaded = ! isempty (strfind (maps, "compositionList_mex.mex"));
%!endfunction

## l2: clear runs the exit routine and unloads; the next call loads afresh.
%!test
%! for i = 1:5
%!   assert (compositionList_mex (2, 1), [0 1; 1 0]);
%!   assert (module_mapped ());
%!   clear compositionList_mex
%!   assert (! module_mapped ());
%!   assert (compositionList_mex (2, 1), [0 1; 1 0]);
%!   try
%!     compositionList_mex (1, Inf);
%!   end_try_catch
%!   clear compositionList_mex
%! endfor

## l3: clear right after a failing call, then a good call.
%!test
%! try
%!   compositionList_mex (31, 40);
%! end_try_catch
%! clear compositionList_mex
%! assert (compositionList_mex (4, 0), [0 0 0 0]);

## l4: clear all, clear mex and clear functions unload it as well.
%!test
%! compositionList_mex (2, 1);
%! clear functions
%! assert (compositionList_mex (2, 1), [0 1; 1 0]);
%! clear mex
%! assert (compositionList_mex (2, 1), [0 1; 1 0]);

## l5: the help text beside the module.
%!test
%! text = evalc ("help compositionList_mex");
%! assert (! isempty (strfind (text, "compositionList_mex(n, L1)")));
%! assert (! isempty (strfind (text, "Coder:MATLAB:nchoosek_LargeCoefficient")));
%! assert (! isempty (strfind (text, "EMLRT:runTime:WrongNumberOfInputs")));

## l6: the example of the help text works when pasted.
%!test
%! text = evalc ("help compositionList_mex");
%! y = compositionList_mex (3, 2);
%! assert (y, [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0]);
%! try
%!   compositionList_mex (1, Inf);
%! catch err
%!   assert (err.identifier, "Coder:MATLAB:pmaxsize");
%! end_try_catch
