function varargout = compositionList_mex (varargin)
% All compositions of L1 into n non-negative integer parts, one per row.
%
%   y = compositionList_mex(n, L1)
%
% returns every vector of n non-negative integers that sum to L1 as the
% rows of a real double matrix with n columns, in ascending lexicographic
% order: for whole n >= 1 and L1 >= 0 there are nchoosek(n + L1 - 1, n - 1)
% rows, and compositionList_mex(2, 1) is [0 1; 1 0].  Where n + L1 = 2
% the scalar rule of nchoosek applies instead: compositionList_mex(2, 0)
% gives [0 0], as expected, but compositionList_mex(1, 1) gives the 1x2
% row [0 0], not 1.  Each array of the computation may hold at most 2^30
% elements (8 GiB of doubles): the result and the intermediate ones below,
% 1:t-1 and C, and C bordered to n + 1 columns, so the result has at most
% 2^30/(n + 1) rows; an array that would be larger raises
% EMLRT:runTime:SizeOverflow.
%
% n and L1 must be real double scalars.  y is computed as the stars-and-bars
% construction
%
%     t = n + L1;  C = nchoosek(1:t-1, n-1);
%     y = diff([zeros(size(C, 1), 1), C, t*ones(size(C, 1), 1)], 1, 2) - 1;
%
% with the semantics of each step kept exactly, so that odd inputs give what
% those expressions give:
%   compositionList_mex(1, 0)    is [0]
%   compositionList_mex(2, -1)   is a 0x2 empty matrix: no composition
%   compositionList_mex(1, 1)    is the 1x2 row [0 0]: the scalar rule
%   compositionList_mex(2, 2.5)  is [0 2.5; 1 1.5; 2 0.5]: the last part
%                                takes the fractional rest
%
% Errors, by identifier (the message says what in the call caused the error
% where that is known, with the call's figures: the exact row count, the
% array too large with its rows, columns and elements and up to which L1
% and n the call fits, the array refused for memory with its own size and
% the bytes asked for, how many inputs or outputs were given):
%   EMLRT:runTime:WrongNumberOfInputs     not exactly two inputs
%   EMLRT:runTime:TooManyOutputArguments  more than one output
%   EMLRT:runTime:WrongClass, EMLRT:runTime:ComplexMismatch,
%   EMLRT:runTime:WrongSize               n or L1 is not a real double
%                                         scalar; the message names 'n'
%                                         or 'L1' ('n' when both are wrong)
%   Coder:MATLAB:pmaxsize                 n + L1 - 1 is 2^31 or more, or +Inf
%   MATLAB:nchoosek:InvalidArg2           n is not a whole number >= 1
%                                         (also NaN, -Inf)
%   MATLAB:nchoosek:KOutOfRange           n >= 3 with 2 <= n + L1 < 3
%   MATLAB:nchoosek:NOutOfRange           L1 is NaN (or n is +Inf and L1 -Inf)
%   EMLRT:runTime:NonNegativeSize         the result would have 2^31 rows
%                                         or more
%   EMLRT:runTime:SizeOverflow,
%   EMLRT:runTime:OutOfMemory             an array too large to hold
% The error's stack lists the failing position first (file, name, line,
% column), then the calls inside the module that led there, then the
% functions and scripts that called compositionList_mex, innermost first.
%
% Warning Coder:MATLAB:nchoosek_LargeCoefficient: issued when the number of
% rows of the result, nchoosek(n + L1 - 1, n - 1) as computed in floating
% point, exceeds 2^53, so that it may not be exact.  The call goes on, and
% then always ends in EMLRT:runTime:NonNegativeSize, since no array can
% have so many rows.
%
% Example:
%   y = compositionList_mex(3, 2)
%   % y = [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0]
%
% In Octave, `test compositionList_mex` runs the self-tests at the end of
% this file and `demo compositionList_mex` its demonstrations.
%
% This file holds the help text.  The function is the built module, named
% compositionList_mex with the host's extension for compiled functions
% (mexext), in the same folder: the host calls the module in place of this
% file.  Without the module a call raises compositionList:moduleMissing.
%
% See also: compositionCount, compositionBlock, compositionRank, compositionWalk, nchoosek

  error ('compositionList:moduleMissing', ...
         ['compositionList_mex: the built module compositionList_mex.%s is missing from %s, ' ...
          'which holds only its help file; build the module into that folder, or install ' ...
          'the Octave package compositionlist'], ...
         mexext (), fileparts (mfilename ('fullpath')));
end

%!assert (compositionList_mex (3, 2), [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0])
%!assert (compositionList_mex (2, 1), [0 1; 1 0])
%!assert (compositionList_mex (1, 0), 0)
%!assert (compositionList_mex (1, 1), [0 0])
%!assert (compositionList_mex (2, 0), [0 0])
%!assert (compositionList_mex (2, 2.5), [0 2.5; 1 1.5; 2 0.5])
%!assert (size (compositionList_mex (2, -1)), [0 2])

%!test
%! n = 4;  L1 = 5;
%! y = compositionList_mex (n, L1);
%! assert (class (y), "double");
%! assert (size (y), [nchoosek(n + L1 - 1, n - 1), n]);
%! assert (all (y(:) >= 0) && all (sum (y, 2) == L1));
%! assert (all (any (diff (y) != 0, 2)) && issorted (y, "rows"));

%!error id=EMLRT:runTime:WrongNumberOfInputs compositionList_mex (1)
%!error id=EMLRT:runTime:TooManyOutputArguments [a, b] = compositionList_mex (3, 2)
%!error id=EMLRT:runTime:ComplexMismatch compositionList_mex (complex (3, 0), 2)
%!error id=EMLRT:runTime:WrongClass compositionList_mex (3, "2")
%!error id=EMLRT:runTime:WrongSize compositionList_mex ([1 2], 2)
%!error id=Coder:MATLAB:pmaxsize compositionList_mex (1, Inf)
%!error <n must be a whole number of at least 1> compositionList_mex (0, 2)
%!error id=MATLAB:nchoosek:KOutOfRange compositionList_mex (3, -1)
%!error id=MATLAB:nchoosek:NOutOfRange compositionList_mex (2, NaN)
%!error id=EMLRT:runTime:NonNegativeSize compositionList_mex (21, 20)
%!error id=EMLRT:runTime:SizeOverflow compositionList_mex (3, 46338)
%!error <With n = 12 the call fits for whole L1 up to 19> compositionList_mex (12, 20)

% The warning, made an error here so that the call stops at it.
%!test
%! id = "Coder:MATLAB:nchoosek_LargeCoefficient";
%! state = warning ("query", id);
%! unwind_protect
%!   warning ("error", id);
%!   try
%!     compositionList_mex (31, 40);
%!     error ("no error");
%!   catch err
%!     assert (err.identifier, id);
%!   end_try_catch
%! unwind_protect_cleanup
%!   warning (state.state, id);
%! end_unwind_protect

%!demo
%! % The 6 ways to write 2 as the sum of 3 non-negative parts, one per row:
%! y = compositionList_mex (3, 2)

%!demo
%! % Every row sums to L1, and there are nchoosek(n + L1 - 1, n - 1) rows:
%! n = 4;  L1 = 3;
%! y = compositionList_mex (n, L1);
%! printf ("%d rows of %d columns; each row sums to %d\n", rows (y), columns (y), L1);
%! disp (y(1:5,:))

%!demo
%! % An error names what in the call caused it:
%! try
%!   compositionList_mex (0, 2);
%! catch err
%!   printf ("%s\n%s\n", err.identifier, err.message);
%! end_try_catch
