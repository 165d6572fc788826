% The errors a user sees: each carries its identifier, a sentence with its
% arguments filled in, and a stack of the module's positions, failing
% position first, followed by the caller's frames; e.g.
% compositionList_mex(1, Inf) raises "Coder:MATLAB:pmaxsize" at colon.m
% 404:15 under colon 283, 79, 21 and compositionList 16, then the test block.

%!shared colon_m, nchoosek_m, entry_m
%! colon_m = 'C:\Program Files\MATLAB\R2014a\toolbox\eml\lib\matlab\ops\colon.m';
%! nchoosek_m = 'C:\Program Files\MATLAB\R2014a\toolbox\eml\lib\matlab\specfun\nchoosek.m';
%! entry_m = 'C:\QUOR - upload\compositionList.m';

## e1: the position vector too long.
%!test
%! try
%!   compositionList_mex (1, Inf);
%!   error ("no error");
%! catch err
%!   assert (err.identifier, "Coder:MATLAB:pmaxsize");
%!   check_stack (err, {"colon", 404, 15, colon_m; "colon", 283, -1, colon_m;
%!                      "colon", 79, -1, colon_m; "colon", 21, -1, colon_m;
%!                      "compositionList", 16, -1, entry_m});
%! end_try_catch
%!error id=Coder:MATLAB:pmaxsize compositionList_mex (Inf, 0)
%!error id=Coder:MATLAB:pmaxsize compositionList_mex (1, 2147483648)
%!error id=Coder:MATLAB:pmaxsize compositionList_mex (0, 3e9)

## e2: n not a whole number of at least 1.
%!test
%! try
%!   compositionList_mex (0, 3);
%!   error ("no error");
%! catch err
%!   assert (err.identifier, "MATLAB:nchoosek:InvalidArg2");
%!   check_stack (err, {"nchoosek", 25, 15, nchoosek_m; "compositionList", 16, -1, entry_m});
%! end_try_catch
%!error id=MATLAB:nchoosek:InvalidArg2 compositionList_mex (1.5, 3)
%!error id=MATLAB:nchoosek:InvalidArg2 compositionList_mex (-1, 3)
%!error id=MATLAB:nchoosek:InvalidArg2 compositionList_mex (NaN, 3)
%!error id=MATLAB:nchoosek:InvalidArg2 compositionList_mex (-Inf, 3)

## e3: the scalar rule with k above the single value.
%!test
%! try
%!   compositionList_mex (3, -1);
%!   error ("no error");
%! catch err
%!   assert (err.identifier, "MATLAB:nchoosek:KOutOfRange");
%!   check_stack (err, {"eml_error", 20, 5, ""; "nchoosek", 39, -1, nchoosek_m;
%!                      "compositionList", 16, -1, entry_m});
%! end_try_catch

## e4: the scalar rule with a NaN value.
%!test
%! try
%!   compositionList_mex (2, NaN);
%!   error ("no error");
%! catch err
%!   assert (err.identifier, "MATLAB:nchoosek:NOutOfRange");
%!   check_stack (err, {"assert", 25, 19, ""; "nchoosek", 43, -1, nchoosek_m;
%!                      "compositionList", 16, -1, entry_m});
%! end_try_catch
%!error id=MATLAB:nchoosek:NOutOfRange compositionList_mex (Inf, -Inf)

## e5: too many rows: the non-negative-size error, its value in the sentence.
%!test
%! try
%!   compositionList_mex (21, 20);
%!   error ("no error");
%! catch err
%!   assert (err.identifier, "EMLRT:runTime:NonNegativeSize");
%!   assert (! isempty (strfind (err.message, "-2147483648")));
%!   check_stack (err, {"nchoosek", 54, 52, nchoosek_m; "compositionList", 16, -1, entry_m});
%! end_try_catch

## e6: a position vector longer than an array may be.
%!error id=EMLRT:runTime:SizeOverflow compositionList_mex (1, 2147483647)

## e7: the counts, whatever the other count; no module positions, only the
## caller's frames.
%!test
%! calls = {@() compositionList_mex(1), @() compositionList_mex(1, 2, 3), @() compositionList_mex()};
%! for i = 1:numel (calls)
%!   try
%!     calls{i}();
%!     error ("no error");
%!   catch err
%!     assert (err.identifier, "EMLRT:runTime:WrongNumberOfInputs");
%!     assert (! isempty (strfind (err.message, "compositionList")));
%!     assert (! isempty (strfind (err.message, "2")));
%!     check_stack (err, {});
%!   end_try_catch
%! endfor
%!test
%! try
%!   [a, b] = compositionList_mex (1);
%!   error ("no error");
%! catch err
%!   assert (err.identifier, "EMLRT:runTime:WrongNumberOfInputs");
%! end_try_catch
%!test
%! try
%!   [a, b] = compositionList_mex (3, 2);
%!   error ("no error");
%! catch err
%!   assert (err.identifier, "EMLRT:runTime:TooManyOutputArguments");
%!   assert (! isempty (strfind (err.message, "compositionList")));
%!   check_stack (err, {});
%! end_try_catch

## e8: the argument check names the argument, "n" first when both are
## wrong; its stack holds only the caller's frames.
%!test
%! bad = {1+2i, "EMLRT:runTime:ComplexMismatch";
%!        int32(3), "EMLRT:runTime:WrongClass";
%!        "a", "EMLRT:runTime:WrongClass";
%!        true, "EMLRT:runTime:WrongClass";
%!        single(3), "EMLRT:runTime:WrongClass";
%!        {3}, "EMLRT:runTime:WrongClass";
%!        sparse(3), "EMLRT:runTime:WrongClass";
%!        [1 2], "EMLRT:runTime:WrongSize";
%!        [], "EMLRT:runTime:WrongSize";
%!        zeros(1, 1, 2), "EMLRT:runTime:WrongSize"};
%! for i = 1:rows (bad)
%!   for which = 1:3
%!     switch (which)
%!       case 1, args = {bad{i,1}, 2};     name = "'n'";
%!       case 2, args = {3, bad{i,1}};     name = "'L1'";
%!       case 3, args = {bad{i,1}, bad{i,1}}; name = "'n'";
%!     endswitch
%!     try
%!       compositionList_mex (args{:});
%!       error ("no error for case %d.%d", i, which);
%!     catch err
%!       assert (strcmp (err.identifier, bad{i,2}), "case %d.%d: %s", i, which, err.identifier);
%!       assert (! isempty (strfind (err.message, name)), "case %d.%d: %s", i, which, err.message);
%!       assert (isempty (strfind (err.message, "{")), "case %d.%d: %s", i, which, err.message);
%!       check_stack (err, {});
%!     end_try_catch
%!   endfor
%! endfor

## e9: the message is the sentence, with its class names filled in.
%!test
%! try
%!   compositionList_mex (3, int32 (2));
%! catch err
%!   assert (! isempty (strfind (err.message, "int32")));
%!   assert (! isempty (strfind (err.message, "double")));
%! end_try_catch

## e10: an error ends the call without a result, and lasterr keeps it.
%!test
%! y = 7;
%! try
%!   y = compositionList_mex (1, Inf);
%! end_try_catch
%! assert (y, 7);
%! [msg, id] = lasterr ();
%! assert (id, "Coder:MATLAB:pmaxsize");

## e11: a large input of the wrong size is rejected without being copied:
## the argument check looks at it through aliases, which share it.  (Each
## alias used to be a copy: a 400 MB input cost 1.2 GB more, for seconds.)
%!function kib = peak_kib ()
%!  status = fileread ("/proc/self/status");
%!  kib = str2double (regexp (status, 'VmHWM:\s*(\d+)', "tokens", "once"){1});
%!endfunction
%!test
%! x = zeros (5e7, 1);
%! x(1) = 1;
%! before = peak_kib ();
%! for args = {{x, 1}, {3, x}}
%!   try
%!     compositionList_mex (args{1}{:});
%!     error ("no error");
%!   catch err
%!     assert (err.identifier, "EMLRT:runTime:WrongSize");
%!   end_try_catch
%! endfor
%! assert (peak_kib () - before < 100 * 1024, "peak memory grew by %d KiB", peak_kib () - before);
%! assert (x(1), 1);

## e12: where the error's place tells what in the call caused it, the
## message says so in terms of n and L1, after the catalogue's sentence.
%!test
%! cases = {{0, 2}, ["The number of items to choose, K, must be a non-negative whole number. " ...
%!                   "Here K is n - 1: n must be a whole number of at least 1."];
%!          {12, 30}, ["A size must not be negative, but the value given is -2147483648. " ...
%!                     "Here it is the number of rows of the result, nchoosek(n + L1 - 1, n - 1), " ...
%!                     "which is 2^31 or more and does not fit a 32-bit size: the result would " ...
%!                     "have more rows than an array can hold."];
%!          {complex(3, 0), 2}, ["Argument 'n' does not have the expected complexity (real or " ...
%!                               "complex). n must be a real double scalar: a complex value is " ...
%!                               "refused even when its imaginary part is zero, as in complex(3, 0)."]};
%! for i = 1:rows (cases)
%!   try
%!     compositionList_mex (cases{i,1}{:});
%!     error ("no error for case %d", i);
%!   catch err
%!     assert (err.message, cases{i,2});
%!   end_try_catch
%! endfor
