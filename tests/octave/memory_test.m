% Octave's resident memory over 10,000 mixed calls (results, every kind of
% error, the warning, argument errors) stays flat: a leak of one result or
% message per call would show as megabytes.  Prints e.g.
% "VmRSS: 101.2 MiB after warm-up, 101.3 MiB after 10000 calls".

%!function kib = resident_kib ()
%!  status = fileread ("/proc/self/status");
%!  kib = str2double (regexp (status, 'VmRSS:\s*(\d+)', "tokens", "once"){1});
%!endfunction

%!function mixed_calls (count, cases)
%!  if (nargin < 2)
%!    cases = {{3, 2}, {1, Inf}, {6, 8}, {0, 3}, {3, -1}, {2, NaN}, {21, 20},
%!             {int32(1), 2}, {3, [1 2]}, {1}, {2, 2.5}, {31, 40}, {2, -1}, {1, 1}};
%!  endif
%!  for i = 1:count
%!    c = cases{mod (i - 1, numel (cases)) + 1};
%!    try
%!      y = compositionList_mex (c{:});
%!    end_try_catch
%!  endfor
%!endfunction

## m1: 10,000 mixed calls after a warm-up of 20,000 (Octave's heap grows by
## about 2 MiB over the first ten thousand calls, then settles).
%!test
%! state = warning ("query", "Coder:MATLAB:nchoosek_LargeCoefficient");
%! warning ("off", "Coder:MATLAB:nchoosek_LargeCoefficient");
%! mixed_calls (10000);
%! mixed_calls (10000);
%! before = resident_kib ();
%! mixed_calls (10000);
%! after = resident_kib ();
%! warning (state.state, "Coder:MATLAB:nchoosek_LargeCoefficient");
%! printf ("VmRSS: %.1f MiB after warm-up, %.1f MiB after 10000 calls (%+d KiB)\n",
%!         before / 1024, after / 1024, after - before);
%! assert (after - before < 1024, "resident memory grew by %d KiB", after - before);

## m2: the same with the warning issued each time (lastwarn and its text).
%!test
%! backtrace = warning ("query", "backtrace");
%! warning ("off", "backtrace");
%! unwind_protect
%! for i = 1:500
%!   try
%!     compositionList_mex (31, 40);
%!   end_try_catch
%! endfor
%! before = resident_kib ();
%! for i = 1:2000
%!   try
%!     compositionList_mex (31, 40);
%!   end_try_catch
%! endfor
%! after = resident_kib ();
%! unwind_protect_cleanup
%!   warning (backtrace.state, "backtrace");
%! end_unwind_protect
%! printf ("VmRSS: %.1f MiB before, %.1f MiB after 2000 warning calls (%+d KiB)\n",
%!         before / 1024, after / 1024, after - before);
%! assert (after - before < 1024, "resident memory grew by %d KiB", after - before);

## m3: good calls alone.  (Each used to leave the element block of its
## empty 0x0 result array behind when mxSetData replaced it: +800 KiB here.)
%!test
%! good = {{3, 2}, {6, 8}, {2, 2.5}, {2, -1}, {1, 1}};
%! mixed_calls (5000, good);
%! before = resident_kib ();
%! mixed_calls (10000, good);
%! after = resident_kib ();
%! printf ("VmRSS: %.1f MiB before, %.1f MiB after 10000 good calls (%+d KiB)\n",
%!         before / 1024, after / 1024, after - before);
%! assert (after - before < 256, "resident memory grew by %d KiB", after - before);
