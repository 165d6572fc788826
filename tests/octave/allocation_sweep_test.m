% Every allocation of a call failing in turn, in the real host.  Octave runs
% with the failing allocator preloaded (failing_allocator.cpp), under
% ulimit -v 3000000, and with glibc's mmap threshold held at 128 KiB, so
% that every large block is a mapping of its own and VmSize shows what a
% call leaves behind.  For each call the k-th malloc, mmap, mremap or
% operator new from its start fails, for k = 1, 2, ... until the call
% completes untouched (allocation_sweep_mex arms the allocator, calls the
% module and disarms it):
% - with the module on the stack, the call ends with
%   EMLRT:runTime:OutOfMemory, or with its own end where a fallback takes
%   over (an exception comes from the emergency pool);
% - in Octave's own code around it (feval's look-up, the arguments' and the
%   result's conversion) it ends as Octave decides, with Octave's error or
%   its own end;
% and the session goes on: the next calls are right and raise their own
% errors, and VmSize is back at its level before the call.  E.g. (3, 2)
% made 92 allocations on Octave 7.3 here, 55 of them while the module ran.
%
% Octave itself loses an array where the failing allocation is the entry
% of a new mxArray in its list of the call's arrays (a std::set<mxArray*>
% insert: of mexGetVariable, which the hand-over uses, of call_mex for the
% arguments, of mexCallMATLAB for this test's result): the mxArray it made
% around a value is never freed and keeps the value, e.g. the 18 MB result
% of (4, 150).  Those k are left out of the VmSize check, and named with
% Octave's function and what VmSize showed.  The insert is told by its
% node, of 40 bytes, and its stack: operator new, called by the insert
% (named on 7.3; a bare address in liboctinterp where Octave is built with
% link-time optimisation, as 9.4 is, or in liboctmex, which holds the MEX
% interface on 11.3), called by the MEX interface's function.  Octave 11.3
% also loses the returned array's block where the Octave value's storage
% cannot be made around it (Array's adopting constructor, inside
% mxArray::as_octave_value, after the module's mexFunction has returned):
% the block is then freed neither with the call's arrays nor as the
% value's storage.  Those k are named "mxArray::as_octave_value".
%
% Octave 11.3 (built with polymorphic allocators) ends itself where the
% failing allocation is the entry of the returned array's block in the
% call's list of foreign memory (mex::mark_foreign, a std::set<void*>
% insert): mxArray::as_octave_value makes the block the storage of the
% Octave value and leaves that entry to an octave::unwind_action, whose
% destructor runs it and may not throw, so the std::bad_alloc ends in
% std::terminate ("terminate called after throwing an instance of
% 'std::bad_alloc'").  The module's mexFunction has returned by then, and
% a MEX file of one line, plhs[0] = mxCreateDoubleMatrix (2, 3, mxREAL),
% ends the same way at the same frames.
%
% Octave's mxMalloc and mxCalloc record each block they take from the C
% library in two std::sets (every block's, in mex::malloc_unmarked, and the
% call's); where an insert's node cannot be had they raise, and the block
% is lost for the session: a MEX file of two lines, p = mxMalloc (64 MiB);
% mxFree (p), grows VmSize by 64 MiB so on 11.3.  Where Octave keeps its
% own path (11.3) the module's large blocks are mxMalloc's, since the block
% that mxSetData gives the result must be; lost so, the blocks of (8, 24)
% alone would exhaust the limited address space.
%
% Octave 7.3 does the same, where the module's large blocks are mxMalloc's
% (the portable path, hosts/pages/large_blocks.h); there the inserts are
% inlined into mxMalloc and mxCalloc, which call operator new themselves.
%
% So every k is first only looked at, and is not failed, and named, where
% the allocation is that insert of mxArray::as_octave_value (a 40-byte node
% from operator new, called from liboctinterp's unnamed code within it), or
% an insert of mxMalloc's for a block of 1 MiB or more (a smaller one lost
% stays below the VmSize check, and is failed).

%!function kib = vmsize_kib ()
%!  status = fileread ("/proc/self/status");
%!  kib = str2double (regexp (status, 'VmSize:\s*(\d+)', "tokens", "once"){1});
%!endfunction

%!function [ended, y] = call_failing (k, how, n, L1)
%!  y = [];
%!  try
%!    y = allocation_sweep_mex (k, how, "compositionList_mex", n, L1);
%!    ended = "result";
%!  catch err
%!    ended = err.identifier;
%!    if (isempty (ended))
%!      ended = ["(" err.message ")"];
%!    endif
%!  end_try_catch
%!endfunction

%!function check_session ()
%!  assert (compositionList_mex (3, 2), [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0]);
%!  try
%!    compositionList_mex (0, 2);
%!    error ("no error");
%!  catch err
%!    assert (err.identifier, "MATLAB:nchoosek:InvalidArg2");
%!  end_try_catch
%!endfunction

%!function by = lost_by_octave (r)
%!  % The Octave function that lost what it had made when this allocation
%!  % failed, or "".
%!  by = "";
%!  if (numel (r.frames) < 3 || ! strcmp (r.frames{1}, "_Znwm"))
%!    return;
%!  endif
%!  if (! isempty (regexp (r.frames{2}, '^_ZN5ArrayIdNSt3pmr21polymorphic_allocatorIdEEEC[12]EPd',
%!                         "once"))
%!      && any (strcmp (r.frames(3:min (6, end)), "_ZNK7mxArray15as_octave_valueEv")))
%!    by = "mxArray::as_octave_value";
%!    return;
%!  endif
%!  if (r.bytes != 40 || isempty (regexp (r.frames{2},
%!                                        '_Rb_treeIP7mxArray|mark_array|liboct(interp|mex)\.so[.0-9]*\+0x',
%!                                        "once")))
%!    return;
%!  endif
%!  % mxMalloc's and mxCalloc's inserts record a block, not an array: a
%!  % small block lost stays below the check, and a large one's are not
%!  % failed (left_out).
%!  caller = plain_name (r.frames{3});
%!  if (! isempty (regexp (caller, '^(mex|mx)[A-Z]|^call_mex$', "once"))
%!      && isempty (regexp (caller, '^mx(Malloc|Calloc)$', "once")))
%!    by = caller;
%!  endif
%!endfunction

%!function why = left_out (r, block)
%!  % Why the allocation looked at is not failed, or "": what Octave would
%!  % do at its failure, in its own code.  `block` is the size of the block
%!  % that Octave's mxMalloc took last.
%!  why = "";
%!  if (! r.reached || r.bytes != 40 || numel (r.frames) < 6 || ! strcmp (r.frames{1}, "_Znwm"))
%!    return;
%!  endif
%!  unnamed = ! isempty (regexp (r.frames{2}, 'liboct(interp|mex)\.so[.0-9]*\+0x', "once"));
%!  allocators = {"mxMalloc", "mxCalloc"};
%!  if (unnamed && any (strcmp (r.frames(3:6), "_ZNK7mxArray15as_octave_valueEv")))
%!    why = "ends itself in mxArray::as_octave_value, recording the result's block";
%!  elseif (block < 2^20)
%!    return;
%!  elseif ((unnamed || strcmp (r.frames{2}, "_ZN3mex15malloc_unmarkedEm"))
%!          && any (strcmp (plain_name (r.frames{3}), allocators)))
%!    why = sprintf ("%s would lose its block of %.1f MiB", plain_name (r.frames{3}), block / 2^20);
%!  elseif (any (strcmp (r.frames{2}, allocators)))  % 7.3: the inserts inlined into them
%!    why = sprintf ("%s would lose its block of %.1f MiB", r.frames{2}, block / 2^20);
%!  endif
%!endfunction

%!function name = plain_name (symbol)
%!  % A function's own name, also in a mangled symbol: "call_mex" for
%!  % "_Z8call_mexR19..." (7.3) and "_ZN6octave8call_mexER19..." (9.4).
%!  name = symbol;
%!  if (! strncmp (symbol, "_Z", 2))
%!    return;
%!  endif
%!  nested = strncmp (symbol, "_ZN", 3);
%!  at = 3 + nested + strncmp (symbol, "_ZNK", 4);
%!  do
%!    digits = regexp (symbol(at:end), '^\d+', "match", "once");
%!    if (isempty (digits))
%!      break;
%!    endif
%!    at += numel (digits);
%!    name = symbol(at:at + str2double (digits) - 1);
%!    at += str2double (digits);
%!  until (! nested)
%!endfunction

%!function text = tally (outcomes)
%!  [names, ~, index] = unique (outcomes);
%!  counts = accumarray (index(:), 1);
%!  parts = arrayfun (@(i) sprintf ("%d %s", counts(i), names{i}), 1:numel (names),
%!                    "UniformOutput", false);
%!  text = strjoin (parts, ", ");
%!endfunction

%!function sweep (n, L1, label)
%!  % Octave's first calls look the function up: not what a call does.
%!  for i = 1:2
%!    [natural, reference] = call_failing (0, "fail", n, L1);
%!  endfor
%!  total = allocation_sweep_mex ().allocations;
%!  inside = {};
%!  outside = {};
%!  lost = {};
%!  left = {};   % the k not failed, each with why
%!  block = 0;   % the bytes of the block that Octave's mxMalloc took last
%!  k = 0;
%!  do
%!    k++;
%!    % The k-th allocation looked at first: a failure whose end is
%!    % Octave's own doing (left_out) is not made.
%!    call_failing (k, "look", n, L1);
%!    r = allocation_sweep_mex ();
%!    reached = r.reached;
%!    why = left_out (r, block);
%!    if (r.reached && ! isempty (r.frames)
%!        && any (strcmp (plain_name (r.frames{1}), {"malloc_unmarked", "mxMalloc", "mxCalloc"})))
%!      block = r.bytes;
%!    endif
%!    if (! isempty (why))
%!      left{end+1} = sprintf ("%d (%s)", k, why);
%!      continue;
%!    endif
%!    before = vmsize_kib ();
%!    [ended, y] = call_failing (k, "fail", n, L1);
%!    r = allocation_sweep_mex ();
%!    where = sprintf ("(%g, %g), allocation %d (%s of %d bytes)", n, L1, k, r.kind, r.bytes);
%!    if (strcmp (ended, "result"))
%!      assert (isequal (y, reference), "%s: a wrong result", where);
%!    endif
%!    clear y
%!    after = vmsize_kib ();
%!    assert (r.failed == reached, "%s: not the allocation looked at", where);
%!    if (! r.failed)
%!      assert (ended, natural);
%!    elseif (r.in_module)
%!      assert (any (strcmp (ended, {natural, "EMLRT:runTime:OutOfMemory"})),
%!              "%s ended with %s", where, ended);
%!      inside{end+1} = ended;
%!    else
%!      outside{end+1} = ended;
%!    endif
%!    check_session ();
%!    by = lost_by_octave (r);
%!    if (r.failed && ! isempty (by))
%!      lost{end+1} = sprintf ("%d (%s, VmSize %+d KiB)", k, by, after - before);
%!    else
%!      assert (after - before < 1024, "%s: VmSize grew by %d KiB", where, after - before);
%!    endif
%!  until (! reached)
%!  printf ("%s: %d allocations, %d k; in the module: %s; in Octave's own code: %s\n",
%!          label, total, k - 1, tally (inside), tally (outside));
%!  if (! isempty (lost))
%!    printf ("  VmSize not checked where Octave lost what it had made: k = %s\n",
%!            strjoin (lost, ", "));
%!  endif
%!  if (! isempty (left))
%!    printf ("  not failed, for what Octave would do: k = %s\n", strjoin (left, ", "));
%!  endif
%!endfunction

## s1: a small result, copied by Octave.
%!test sweep (3, 2, "(3, 2)");

## s2: a result of 18.7 MB, handed over to Octave without a copy.
%!test sweep (4, 150, "(4, 150)");

## s3: a result of 168 MB.
%!test sweep (8, 24, "(8, 24)");

## s4: a raise of the module's own.
%!test sweep (0, 2, "(0, 2)");

## s5: P's block of 4 GB, refused by the limited address space.
%!test sweep (1, 5e8, "(1, 5e8)");

## h1: the block that Octave's array adopts as the result's storage (the
## module's own, of exactly the result's 18,728,832 bytes for (4, 150),
## made when the module asks for the result's capacity of 2^22 elements)
## refused: the error of the result's growth at diff 78:1, which says what
## the module asked for and for which array, as every host says where the
## module's block for the result is refused.  An Octave that keeps its own path for results makes
## no such block, and says so.
%!test
%! bytes = 585276 * 4 * 8;
%! for i = 1:2
%!   call_failing (0, "fail", 4, 150);
%! endfor
%! total = allocation_sweep_mex ().allocations;
%! blocks = [];
%! for k = 1:total
%!   call_failing (k, "look", 4, 150);
%!   r = allocation_sweep_mex ();
%!   if (r.reached && r.in_module && r.bytes == bytes)
%!     blocks(end+1) = k;
%!   endif
%! endfor
%! if (isempty (blocks))
%!   printf ("  no block of the result's size in (4, 150): this Octave keeps its own path for results\n");
%!   return;
%! endif
%! assert (numel (blocks), 1);
%! try
%!   allocation_sweep_mex (blocks, "fail", "compositionList_mex", 4, 150);
%!   error ("no error");
%! catch err
%!   assert (err.identifier, "EMLRT:runTime:OutOfMemory");
%!   check_stack (err, {"diff", 78, 1, ""; "compositionList", 22, -1, ""});
%!   assert (err.message,
%!           ["There is not enough memory to finish the computation. Here it is the result, " ...
%!            "m = nchoosek(n + L1 - 1, n - 1) = 585,276 rows by n = 4 columns, 2,341,104 " ...
%!            "elements (18,728,832 bytes): the allocation that failed asked for 33,554,432 " ...
%!            "bytes, room for 4,194,304 elements, since an array's capacity grows in powers " ...
%!            "of two from 16 elements."]);
%! end_try_catch
%! check_session ();
