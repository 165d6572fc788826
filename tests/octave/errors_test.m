% The errors a user sees: each carries its identifier, a sentence with its
% arguments filled in, and a stack of the module's positions, failing
% position first, followed by the caller's frames; e.g.
% compositionList_mex(1, Inf) raises "Coder:MATLAB:pmaxsize" at colon.m
% 404:15 under colon 283, 79, 21 and compositionList 16, then the test block.

%!shared colon_m, nchoosek_m, entry_m
%! colon_m = 'C:\Program Files\MATLAB\R2014a\toolbox\eml\lib\matlab\ops\colon.m';
%! nchoosek_m = 'C:\Program Files\MATLAB\R2014a\toolbox\eml\lib\matlab\specfun\nchoosek.m';
%! entry_m = 'C:\QUOR - upload\compositionList.m';

## e1-e7, e9: each error with its identifier and its stack: the module's
## positions, failing position first, then the caller's frames (only those
## when a count is wrong or an argument is refused).  A row is the call, the
## identifier, the module's positions and words the message must hold;
## every row runs, and every failing row is reported.
%!test
%! pmaxsize = {"colon", 404, 15, colon_m; "colon", 283, -1, colon_m; "colon", 79, -1, colon_m;
%!             "colon", 21, -1, colon_m; "compositionList", 16, -1, entry_m};
%! growth = {"colon", 284, 1, colon_m; "colon", 79, -1, colon_m; "colon", 21, -1, colon_m;
%!           "compositionList", 16, -1, entry_m};
%! invalid_k = {"nchoosek", 25, 15, nchoosek_m; "compositionList", 16, -1, entry_m};
%! k_out = {"eml_error", 20, 5, ""; "nchoosek", 39, -1, nchoosek_m;
%!          "compositionList", 16, -1, entry_m};
%! n_out = {"assert", 25, 19, ""; "nchoosek", 43, -1, nchoosek_m;
%!          "compositionList", 16, -1, entry_m};
%! negative_rows = {"nchoosek", 54, 52, nchoosek_m; "compositionList", 16, -1, entry_m};
%! cases = {
%!   ## e1: the position vector too long.
%!   "compositionList_mex (1, Inf)",        "Coder:MATLAB:pmaxsize",         pmaxsize,      {};
%!   "compositionList_mex (Inf, 0)",        "Coder:MATLAB:pmaxsize",         pmaxsize,      {};
%!   "compositionList_mex (1, 2147483648)", "Coder:MATLAB:pmaxsize",         pmaxsize,      {};
%!   "compositionList_mex (0, 3e9)",        "Coder:MATLAB:pmaxsize",         pmaxsize,      {};
%!   ## e2: n not a whole number of at least 1.
%!   "compositionList_mex (0, 3)",          "MATLAB:nchoosek:InvalidArg2",   invalid_k,     {};
%!   "compositionList_mex (1.5, 3)",        "MATLAB:nchoosek:InvalidArg2",   invalid_k,     {};
%!   "compositionList_mex (-1, 3)",         "MATLAB:nchoosek:InvalidArg2",   invalid_k,     {};
%!   "compositionList_mex (NaN, 3)",        "MATLAB:nchoosek:InvalidArg2",   invalid_k,     {};
%!   "compositionList_mex (-Inf, 3)",       "MATLAB:nchoosek:InvalidArg2",   invalid_k,     {};
%!   ## e3: the scalar rule with k above the single value.
%!   "compositionList_mex (3, -1)",         "MATLAB:nchoosek:KOutOfRange",   k_out,         {};
%!   ## e4: the scalar rule with a NaN value.
%!   "compositionList_mex (2, NaN)",        "MATLAB:nchoosek:NOutOfRange",   n_out,         {};
%!   "compositionList_mex (Inf, -Inf)",     "MATLAB:nchoosek:NOutOfRange",   n_out,         {};
%!   ## e5: too many rows: the non-negative-size error, its value in the sentence.
%!   "compositionList_mex (21, 20)",        "EMLRT:runTime:NonNegativeSize", negative_rows, {"-2147483648"};
%!   ## e6: a position vector longer than an array may be.
%!   "compositionList_mex (1, 2147483647)", "EMLRT:runTime:SizeOverflow",    growth,        {};
%!   ## e7: the counts, whatever the other count, and how many were given.
%!   "compositionList_mex (1)",             "EMLRT:runTime:WrongNumberOfInputs",     {}, {"compositionList", "2", "called with 1 input;"};
%!   "compositionList_mex (1, 2, 3)",       "EMLRT:runTime:WrongNumberOfInputs",     {}, {"compositionList", "2", "called with 3 inputs;"};
%!   "compositionList_mex ()",              "EMLRT:runTime:WrongNumberOfInputs",     {}, {"compositionList", "2", "called with no inputs;"};
%!   "[a, b] = compositionList_mex (1)",    "EMLRT:runTime:WrongNumberOfInputs",     {}, {"called with 1 input;"};
%!   "[a, b] = compositionList_mex (3, 2)", "EMLRT:runTime:TooManyOutputArguments", {}, {"compositionList", "called with 2 outputs;"};
%!   ## e9: the message is the sentence, with its class names filled in.
%!   "compositionList_mex (3, int32 (2))",  "EMLRT:runTime:WrongClass",              {}, {"int32", "double"};
%! };
%! failures = {};
%! for i = 1:rows (cases)
%!   [call, identifier, positions, words] = cases{i,:};
%!   try
%!     eval ([call ";"]);
%!     failures{end+1} = sprintf ("%s: no error", call);
%!   catch err
%!     try
%!       assert (err.identifier, identifier);
%!       check_stack (err, positions);
%!       for word = words
%!         assert (! isempty (strfind (err.message, word{1})), "no %s in: %s", word{1}, err.message);
%!       endfor
%!     catch failure
%!       failures{end+1} = sprintf ("%s: %s", call, failure.message);
%!     end_try_catch
%!   end_try_catch
%! endfor
%! assert (isempty (failures), "%s", strjoin (failures, "\n"));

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
%!                     "here nchoosek(41, 11): the result would have 3,159,461,968 rows, and an " ...
%!                     "array can hold at most 2,147,483,647 (a 32-bit size). With n = 12 the " ...
%!                     "call fits for whole L1 up to 19, and with L1 = 30 for n up to 9. " ...
%!                     "compositionCount(n, L1) gives the exact count of any set, and " ...
%!                     "compositionBlock(n, L1, first, count) any block of its rows."];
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

## e13: the second sentence gives the call's own figures: the exact row
## count (beyond 64 bits and beyond doubles too), the array too large with
## its rows, columns and elements, the columns that no 32-bit size holds,
## the calls beside it that fit, and how many inputs or outputs the call
## was given, under the name the user called.
%!test
%! too_many = ["A size must not be negative, but the value given is -2147483648. Here it is the " ...
%!             "number of rows of the result, nchoosek(n + L1 - 1, n - 1), here "];
%! limit = ", and an array can hold at most 2,147,483,647 (a 32-bit size). ";
%! larger = [" compositionCount(n, L1) gives the exact count of any set, and " ...
%!           "compositionBlock(n, L1, first, count) any block of its rows."];
%! size = "An array size is larger than the largest size allowed. Here it is the matrix ";
%! choice = [size "nchoosek(1:(n + L1 - 1), n - 1) that the result is made from, " ...
%!           "nchoosek(n + L1 - 1, n - 1) = "];
%! elements = " elements: an array holds at most 2^30 (1,073,741,824) elements.";
%! bordered = [size "[zeros(m, 1), C, (n + L1) * ones(m, 1)] that the result is made from, "];
%! cases = {"compositionList_mex (21, 20)", ...
%!          [too_many "nchoosek(40, 20): the result would have 137,846,528,820 rows" limit ...
%!           "With n = 21 the call fits for whole L1 up to 10, and with L1 = 20 for n up to 11." larger];
%!          "compositionList_mex (31, 40)", ...
%!          [too_many "nchoosek(70, 30): the result would have 55,347,740,058,143,507,128 rows" limit ...
%!           "With n = 31 the call fits for whole L1 up to 7, and with L1 = 40 for n up to 8." larger];
%!          "compositionList_mex (1501, 1500)", ...
%!          [too_many "nchoosek(3000, 1500): the result would have a number of rows of 902 digits" ...
%!           limit "With n = 1,501 the call fits for whole L1 up to 1, and with L1 = 1,500 for n " ...
%!           "up to 3." larger];
%!          "compositionList_mex (12, 20)", ...
%!          [bordered "m = nchoosek(n + L1 - 1, n - 1) = 84,672,315 rows by n + 1 = 13 columns, " ...
%!           "1,100,740,095 elements: an array holds at most 2^30 (1,073,741,824) elements, and " ...
%!           "the result itself, 84,672,315 by n = 12 columns (1,016,067,780 elements), would fit. " ...
%!           "With n = 12 the call fits for whole L1 up to 19, and with L1 = 20 for n up to 11." larger];
%!          "compositionList_mex (16, 16)", ...
%!          [choice "300,540,195 rows by n - 1 = 15 columns, 4,508,102,925" elements ...
%!           " With n = 16 the call fits for whole L1 up to 13, and with L1 = 16 for n up to 14." larger];
%!          "compositionList_mex (3, 46338)", ...
%!          [choice "1,073,674,630 rows by n - 1 = 2 columns, 2,147,349,260" elements ...
%!           " With n = 3 the call fits for whole L1 up to 23,168, and with L1 = 46,338 for n up " ...
%!           "to 2." larger];
%!          "compositionList_mex (14, 20)", ...
%!          [choice "573,166,440 rows by n - 1 = 13 columns, 7,451,163,720" elements ...
%!           " With n = 14 the call fits for whole L1 up to 16, and with L1 = 20 for n up to 11." larger];
%!          "compositionList_mex (2147483647, -2147483643)", ...
%!          [bordered "here 0-by-2,147,483,648: it has no rows, n - 1 being more than the 3 values " ...
%!           "of 1:(n + L1 - 1), but n + 1 columns, and a size must fit 32 bits (at most " ...
%!           "2,147,483,647)."];
%!          "compositionList_mex (2147483647, -2147483644)", ...
%!          [bordered "here 0-by-2,147,483,648: it has no rows, n - 1 being more than the 2 values " ...
%!           "of 1:(n + L1 - 1), but n + 1 columns, and a size must fit 32 bits (at most " ...
%!           "2,147,483,647)."];
%!          "compositionList_mex (2^40, -2^40 + 5)", ...
%!          [size "nchoosek(1:(n + L1 - 1), n - 1), here 0-by-1,099,511,627,775: it has no rows, " ...
%!           "n - 1 being more than the 4 values of 1:(n + L1 - 1), but n - 1 columns, and a " ...
%!           "size must fit 32 bits (at most 2,147,483,647)."];
%!          "compositionList_mex (1, 2147483647)", ...
%!          ["An array size is larger than the largest size allowed. Here it is the vector " ...
%!           "1:(n + L1 - 1), of 2,147,483,647 elements: an array holds at most 2^30 " ...
%!           "(1,073,741,824) elements, so n + L1 - 1 must be less than 1,073,741,825. With n = 1 " ...
%!           "the call fits for whole L1 up to 1,073,741,824, and with L1 = 2,147,483,647 for no n." ...
%!           larger];
%!          "compositionList_mex (1, Inf)", ...
%!          ["The vector would have more elements than the largest array size allows. Here the " ...
%!           "vector is 1:(n + L1 - 1), here 1:Inf: n + L1 - 1 must be finite and less than 2^31 " ...
%!           "(2,147,483,648). With n = 1 the call fits for whole L1 up to 1,073,741,824."];
%!          "compositionList_mex (1)", ...
%!          ["compositionList takes exactly 2 input arguments. compositionList_mex was called " ...
%!           "with 1 input; call it as compositionList_mex(n, L1)."];
%!          "[a, b] = compositionList_mex (3, 2)", ...
%!          ["Too many output arguments were requested from compositionList. compositionList_mex " ...
%!           "was called with 2 outputs; it gives one: y = compositionList_mex(n, L1)."]};
%! warning ("off", "Coder:MATLAB:nchoosek_LargeCoefficient", "local");
%! failures = {};
%! for i = 1:rows (cases)
%!   try
%!     eval ([cases{i,1} ";"]);
%!     failures{end+1} = sprintf ("%s: no error", cases{i,1});
%!   catch err
%!     if (! strcmp (err.message, cases{i,2}))
%!       failures{end+1} = sprintf ("%s:\n  %s\n  not\n  %s", cases{i,1}, err.message, cases{i,2});
%!     endif
%!   end_try_catch
%! endfor
%! assert (isempty (failures), "%s", strjoin (failures, "\n"));
