% A large result becomes the storage of the Octave value the user receives
% (hosts/octave/handover.cpp): it must be an ordinary double matrix in
% every use, leave no variable or global behind, and give its memory back
% when cleared or when the call fails; e.g. y = compositionList_mex(4, 150)
% is a 585276-by-4 double matrix (18.7 MB, a block that is handed over).

%!function y = expression (n, L1)
%!  t = n + L1;
%!  P = 1:(t - 1);
%!  C = nchoosek (P, n - 1);
%!  y = diff ([zeros(rows (C), 1), C, t * ones(rows (C), 1)], 1, 2) - 1;
%!endfunction

%!function kib = status_kib (field)
%!  status = fileread ("/proc/self/status");
%!  kib = str2double (regexp (status, [field ':\s*(\d+)'], "tokens", "once"){1});
%!endfunction

%!function rows = row_count (n, L1)
%!  rows = size (compositionList_mex (n, L1), 1);
%!endfunction

## h1: an ordinary real double matrix with the expression's values, for
## results on both sides of the size from which blocks are handed over.
%!test
%! for c = {[4 150], [2 300000], [3 700], [2 100], [1 3e6]}
%!   n = c{1}(1);  L1 = c{1}(2);
%!   y = compositionList_mex (n, L1);
%!   assert (class (y), "double");
%!   assert (isreal (y) && ! issparse (y) && ismatrix (y));
%!   assert (size (y), [nchoosek(n + L1 - 1, n - 1), n]);
%!   assert (isequal (y, expression (n, L1)), "values at (%d, %d)", n, L1);
%! endfor

## h2: copy-on-write, whether the result or its copy is changed.
%!test
%! y = compositionList_mex (4, 150);
%! z = y;
%! z(1) = 99;
%! assert (y(1), 0);
%! y(2, 4) = -5;
%! assert (z(2, 4), 149);
%! assert (z(1), 99);
%! w = y;
%! clear y
%! assert (w(2, 4), -5);
%! w(end + 1, :) = 1;
%! assert (size (w), [585277, 4]);

## h3: ans, a function's result, cellfun, and an expression of the call.
%!test
%! compositionList_mex (4, 150);
%! assert (size (ans), [585276, 4]);
%! assert (ans(end, :), [150 0 0 0]);
%! assert (row_count (4, 150), 585276);
%! assert (cellfun (@(L1) rows (compositionList_mex (4, L1)), {150, 151}), [585276, 596904]);
%! assert (cellfun (@row_count, {4, 2}, {150, 300000}), [585276, 300001]);
%! assert (sum (compositionList_mex (2, 300000)(:)), 300001 * 300000);

## h4: the value outlives the module: clear compositionList_mex and clear
## mex unload it, and the results stay usable and can be freed.
%!test
%! y = compositionList_mex (4, 150);
%! clear compositionList_mex
%! z = compositionList_mex (4, 150);
%! assert (isequal (y, z));
%! clear mex
%! assert (y(end, :), [150 0 0 0]);
%! z(1) = 7;
%! assert (sum (z(:, 1)) - 7, sum (y(:, 1)));
%! clear y z
%! assert (compositionList_mex (2, 1), [0 1; 1 0]);

## h5: no variable and no global left behind; the user's globals untouched.
%!test
%! global result compositionList_mex_result
%! result = 1;
%! compositionList_mex_result = "mine";
%! names = who ();
%! globals = who ("global");
%! y = compositionList_mex (4, 150);
%! compositionList_mex (4, 150);
%! x = compositionList_mex (3, 2);
%! assert (sort (who ("global")), sort (globals));
%! assert (all (cellfun (@isvarname, globals)), "a global no user could have made");
%! assert (sort (who ()), sort ([names; {"ans"; "globals"; "names"; "x"; "y"}]));
%! assert (result, 1);
%! assert (compositionList_mex_result, "mine");
%! clear -global result compositionList_mex_result

## h6: resident memory is flat over 20 calls of (8, 24), each result
## cleared (a result kept alive would show as 168 MB a call).
%!test
%! y = compositionList_mex (8, 24);
%! clear y
%! before = status_kib ("VmRSS");
%! for i = 1:20
%!   y = compositionList_mex (8, 24);
%!   clear y
%! endfor
%! after = status_kib ("VmRSS");
%! assert (after - before < 16384, "resident memory grew by %d KiB", after - before);

## h7: calls that fail once their large blocks exist release them: the
## address space is flat (a 4 GB position vector kept would show).
%!test
%! failing = {{2, 5.4e8}, {2, 2^30}, {3, 2^21}};
%! for i = 1:numel (failing)
%!   try
%!     compositionList_mex (failing{i}{:});
%!   end_try_catch
%! endfor
%! before = status_kib ("VmSize");
%! for k = 1:5
%!   for i = 1:numel (failing)
%!     try
%!       compositionList_mex (failing{i}{:});
%!       error ("no error at %d", i);
%!     catch err
%!       assert (! strcmp (err.message, sprintf ("no error at %d", i)));
%!     end_try_catch
%!   endfor
%! endfor
%! after = status_kib ("VmSize");
%! assert (after - before < 16384, "address space grew by %d KiB", after - before);
%! assert (compositionList_mex (2, 1), [0 1; 1 0]);

## h8: no element of a large result is copied on its way to the user, on
## every release, whichever path it takes (hosts/adoption/route.h): in an
## Octave of its own, one call raises the peak resident memory by less
## than 1.5 times the result, where a copy would need twice the result.
## Where the module keeps Octave's own path and that path copies the
## result (COMPOSITIONLIST_RESULT_COPIED: a release off the route whose
## own path copies), Octave's is the one copy: less than 2.5 times.
%!test
%! bound = 1.5 + ! isempty (getenv ("COMPOSITIONLIST_RESULT_COPIED"));
%! module_dir = fileparts (which ("compositionList_mex"));
%! for c = {[3 2000], [5 100]}
%!   n = c{1}(1);  L1 = c{1}(2);
%!   code = sprintf (["addpath ('%s'); kib = @(f) str2double (regexp (fileread ('/proc/self/status'), " ...
%!                    "[f ':\\s*(\\d+)'], 'tokens', 'once'){1}); before = kib ('VmRSS'); " ...
%!                    "y = compositionList_mex (%d, %d); printf ('%%d %%d\\n', before, kib ('VmHWM'));"],
%!                   module_dir, n, L1);
%!   [status, out] = system (octave_command (code));
%!   assert (status, 0, out);
%!   kib = sscanf (out, "%d %d");
%!   result_kib = nchoosek (n + L1 - 1, n - 1) * n * 8 / 1024;
%!   assert ((kib(2) - kib(1)) / result_kib < bound, "(%d, %d): peak grew by %.2f times the result",
%!           n, L1, (kib(2) - kib(1)) / result_kib);
%! endfor
