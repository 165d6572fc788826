% Run with the address space limited (ulimit -v): an array the system
% refuses ends the call with the run-time's out-of-memory error at the
% growing array's position, and the next call works; e.g.
% compositionList_mex(1, 5e8) needs a 4 GB position vector and fails at colon 284:1.

## o1: the position vector cannot be grown.
%!test
%! try
%!   compositionList_mex (1, 5e8);
%!   error ("no error");
%! catch err
%!   assert (err.identifier, "EMLRT:runTime:OutOfMemory");
%!   check_stack (err, {"colon", 284, 1, ""; "colon", 79, -1, ""; "colon", 21, -1, "";
%!                      "compositionList", 16, -1, ""});
%! end_try_catch
%! assert (compositionList_mex (2, 1), [0 1; 1 0]);

## o2: again and again, with nothing left behind.
%!test
%! for i = 1:20
%!   try
%!     compositionList_mex (1, 5e8);
%!   end_try_catch
%! endfor
%! assert (compositionList_mex (3, 2), [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0]);
