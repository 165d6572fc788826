## 100,000 calls of compositionList_mex in one Octave session, valid and
## invalid mixed (results, every kind of error, the warning, argument and
## count errors), each checked for its size or identifier; resident memory
## (VmRSS) after a warm-up and at the end must stay within 5 MiB.  Prints e.g.
## "soak: 100000 calls in 41.2 s; VmRSS 98.1 MiB after warm-up, 98.3 MiB after (+204 KiB)".
function soak ()
  calls = 100000;
  warmup = 10000;
  limit_kib = 5 * 1024;

  ## {inputs, number of outputs, expected size or identifier}
  cases = {
    {{3, 2}, 1, [6 3]}
    {{4, 3}, 1, [20 4]}
    {{2, 2.5}, 1, [3 2]}
    {{1, 0}, 1, [1 1]}
    {{1, 1}, 0, [1 2]}
    {{2, 0}, 1, [1 2]}
    {{6, 8}, 1, [1287 6]}
    {{2, -1}, 1, [0 2]}
    {{1, -Inf}, 1, [1 1]}
    {{2147483646, -2147483645}, 1, [0 2147483646]}
    {{1, Inf}, 1, "Coder:MATLAB:pmaxsize"}
    {{0, 3}, 1, "MATLAB:nchoosek:InvalidArg2"}
    {{1.5, 3}, 1, "MATLAB:nchoosek:InvalidArg2"}
    {{3, -1}, 1, "MATLAB:nchoosek:KOutOfRange"}
    {{2, NaN}, 1, "MATLAB:nchoosek:NOutOfRange"}
    {{21, 20}, 1, "EMLRT:runTime:NonNegativeSize"}
    {{31, 40}, 1, "EMLRT:runTime:NonNegativeSize"}
    {{1, 2147483647}, 1, "EMLRT:runTime:SizeOverflow"}
    {{3e9, -3e9}, 1, "EMLRT:runTime:SizeOverflow"}
    {{2147483647, -2147483646}, 1, "EMLRT:runTime:SizeOverflow"}
    {{int32(1), 2}, 1, "EMLRT:runTime:WrongClass"}
    {{"a", 2}, 1, "EMLRT:runTime:WrongClass"}
    {{true, 2}, 1, "EMLRT:runTime:WrongClass"}
    {{3, 1 + 2i}, 1, "EMLRT:runTime:ComplexMismatch"}
    {{3, [1 2]}, 1, "EMLRT:runTime:WrongSize"}
    {{3, []}, 1, "EMLRT:runTime:WrongSize"}
    {{1}, 1, "EMLRT:runTime:WrongNumberOfInputs"}
    {{1, 2, 3}, 1, "EMLRT:runTime:WrongNumberOfInputs"}
    {{3, 2}, 2, "EMLRT:runTime:TooManyOutputArguments"}
  };

  state = warning ("query", "Coder:MATLAB:nchoosek_LargeCoefficient");
  warning ("off", "Coder:MATLAB:nchoosek_LargeCoefficient");
  unwind_protect
    started = tic ();
    run_calls (cases, 1, warmup);
    before = resident_kib ();
    run_calls (cases, warmup + 1, calls);
    after = resident_kib ();
    seconds = toc (started);
  unwind_protect_cleanup
    warning (state.state, "Coder:MATLAB:nchoosek_LargeCoefficient");
  end_unwind_protect

  printf ("soak: %d calls in %.1f s; VmRSS %.1f MiB after %d warm-up calls, %.1f MiB after (%+d KiB)\n",
          calls, seconds, before / 1024, warmup, after / 1024, after - before);
  if (after - before > limit_kib)
    error ("soak:memory", "resident memory grew by %d KiB over %d calls", after - before, calls - warmup);
  endif
endfunction

## Calls first .. last, cycling through the cases; any outcome other than
## the expected one ends the soak with the call's number.
function run_calls (cases, first, last)
  count = numel (cases);
  for i = first:last
    c = cases{mod (i - 1, count) + 1};
    [inputs, outputs, expected] = c{:};
    try
      if (outputs == 2)
        [y, z] = compositionList_mex (inputs{:});
      elseif (outputs == 0)
        compositionList_mex (inputs{:});
        y = ans;
      else
        y = compositionList_mex (inputs{:});
      endif
      got = size (y);
    catch err
      got = err.identifier;
    end_try_catch
    if (! isequal (got, expected))
      error ("soak:outcome", "call %d (case %d): expected %s, got %s", i, mod (i - 1, count) + 1,
             disp_text (expected), disp_text (got));
    endif
  endfor
endfunction

function text = disp_text (x)
  if (ischar (x))
    text = x;
  else
    text = mat2str (x);
  endif
endfunction

function kib = resident_kib ()
  status = fileread ("/proc/self/status");
  kib = str2double (regexp (status, 'VmRSS:\s*(\d+)', "tokens", "once"){1});
endfunction
