% Run with the address space limited (ulimit -v): an array the system
% refuses ends the call with the run-time's out-of-memory error at the
% growing array's position, and the next call works; e.g.
% compositionList_mex(1, 5e8) needs a 4 GB position vector and fails at colon 284:1.

## The call with the arguments `args` ends with the out-of-memory error at
## the module's positions `stack` (then the caller's frames), its message
## `message`.
%!function refused (args, stack, message)
%!  try
%!    compositionList_mex (args{:});
%!    error ("no error");
%!  catch err
%!    assert (err.identifier, "EMLRT:runTime:OutOfMemory");
%!    check_stack (err, stack);
%!    assert (err.message, message);
%!  end_try_catch
%!endfunction

## o1: the position vector cannot be grown.
%!test
%! refused ({1, 5e8},
%!          {"colon", 284, 1, ""; "colon", 79, -1, ""; "colon", 21, -1, ""; "compositionList", 16, -1, ""},
%!          ["There is not enough memory to finish the computation. Here it is the vector " ...
%!           "1:(n + L1 - 1), of 500,000,000 elements (4,000,000,000 bytes): the allocation that " ...
%!           "failed asked for 4,294,967,296 bytes, room for 536,870,912 elements, since an " ...
%!           "array's capacity grows in powers of two from 16 elements."]);
%! assert (compositionList_mex (2, 1), [0 1; 1 0]);

## o2: again and again, with nothing left behind.
%!test
%! for i = 1:20
%!   try
%!     compositionList_mex (1, 5e8);
%!   end_try_catch
%! endfor
%! assert (compositionList_mex (3, 2), [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0]);

## o3: of two arrays made at one place, the bytes refused tell which: the
## bordered matrix of (16, 12), 17,383,860 by 17, its own 2.4 GB in a block
## of 2^29 elements, after nchoosek's 2 GiB matrix was granted.
%!test
%! refused ({16, 12}, {"compositionList", 1, 14, ""; "compositionList", 22, -1, ""},
%!          ["There is not enough memory to finish the computation. Here it is the matrix " ...
%!           "[zeros(m, 1), C, (n + L1) * ones(m, 1)] that the result is made from, " ...
%!           "m = nchoosek(n + L1 - 1, n - 1) = 17,383,860 rows by n + 1 = 17 columns, " ...
%!           "295,525,620 elements (2,364,204,960 bytes): the allocation that failed asked for " ...
%!           "4,294,967,296 bytes, room for 536,870,912 elements, since an array's capacity " ...
%!           "grows in powers of two from 16 elements."]);
%! assert (compositionList_mex (3, 2), [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0]);
