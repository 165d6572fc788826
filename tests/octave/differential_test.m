% The module against Octave's own evaluation of the construction,
%   t = n + L1; C = nchoosek(1:t-1, n-1);
%   diff([zeros(rows(C),1), C, t*ones(rows(C),1)], 1, 2) - 1
% over whole n >= 1 and L1 >= 0, equal bit for bit: compositionList_mex(3, 2)
% and the expression are the same 6x3 double matrix.
%
% Where Octave's functions differ from the semantics the module keeps, the
% module's behaviour holds, and those inputs are not compared:
%  - end values just off an integer: Octave's colon rounds 1:(3 - 2^-51)
%    to [1 2 3], where the module snaps the last value to the end value
%    itself and fills from both ends, [1, (1 + hi)/2, hi]; so n = 2,
%    L1 = 2 - 2^-51 differs in the last bits (values_test v7);
%  - very long position vectors: Octave's colon has no length cap (1:2^31
%    is a lazy range of 2^31 elements), where the module raises
%    Coder:MATLAB:pmaxsize (errors_test e1);
%  - failing inputs: Octave's nchoosek errors carry no identifiers, and it
%    never computes the row count up front, so a count of 2^31 or more is
%    out of memory there and EMLRT:runTime:NonNegativeSize here
%    (errors_test, warning_test);
%  - the scalar rule with k above the single value (n >= 3 with
%    n + L1 = 2, so L1 < 0): Octave's nchoosek(1, 2) raises "N must be a
%    non-negative integer >= K" without an identifier, the module
%    MATLAB:nchoosek:KOutOfRange (errors_test e3).
% Where n + L1 = 2 with L1 >= 0 Octave's nchoosek also takes the scalar
% first argument as a count: nchoosek(1, 0) and nchoosek(1, 1) are 1, so
% both give the 1x2 [0 0] and those points are compared like the others.

%!function ref = octave_construction (n, L1)
%!  t = n + L1;
%!  C = nchoosek (1:t-1, n-1);
%!  ref = diff ([zeros(rows (C), 1), C, t * ones(rows (C), 1)], 1, 2) - 1;
%!endfunction

%!function check_same (n, L1)
%!  ref = octave_construction (n, L1);
%!  y = compositionList_mex (n, L1);
%!  assert (strcmp (class (y), class (ref)), "(%d, %d): class %s", n, L1, class (y));
%!  assert (isequal (size (y), size (ref)), "(%d, %d): size %s, not %s", n, L1,
%!          mat2str (size (y)), mat2str (size (ref)));
%!  assert (isequal (y, ref), "(%d, %d): values differ", n, L1);
%!  assert (isequal (typecast (y(:), "uint64"), typecast (ref(:), "uint64")),
%!          "(%d, %d): bits differ", n, L1);
%!endfunction

## d1: the grid, as far as the results stay below 200,000 rows.
%!test
%! compared = 0;
%! for n = 1:12
%!   for L1 = 0:25
%!     if (nchoosek (n + L1 - 1, n - 1) > 2e5)
%!       break;
%!     endif
%!     check_same (n, L1);
%!     compared++;
%!   endfor
%! endfor
%! printf ("compared %d points of the grid\n", compared);

## d2: n + L1 = 2, where both take the scalar rule.
%!test
%! check_same (1, 1);
%! check_same (2, 0);

## d3: a few long thin results.
%!test
%! check_same (1, 1000);
%! check_same (2, 1000);
%! check_same (3, 300);
