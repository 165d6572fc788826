function varargout = compositionBlock (varargin)
% Rows first to first + count - 1 of the list of compositions of L1 into n parts.
%
%   y = compositionBlock(n, L1, first, count)
%   y = compositionBlock(n, L1, first, count, class)
%
% returns the count-by-n matrix of rows first, first + 1, ..., first +
% count - 1 (counted from 1) of the list of every vector of n non-negative
% integers that sum to L1, in ascending lexicographic order: the rows of
% compositionList_mex(n, L1), bit for bit, for every whole n >= 1 and
% L1 >= 0 that compositionList_mex takes (n = L1 = 1 aside, where
% compositionList_mex follows the scalar rule of nchoosek and this list
% has the one row 1).  The list may be far longer than one array can hold:
% any list of at most 2^64 - 1 rows, compositionCount(n, L1), at any rank.
% count = 0 gives a 0-by-n matrix.
%
% class is one of "double" (the default), "single", "int8", "uint8",
% "int16", "uint16", "int32", "uint32", "int64" and "uint64"; a class that
% cannot hold every part of the list exactly (the largest part is L1) is
% refused: int8 takes L1 <= 127, single L1 <= 2^24, double L1 <= 2^53.
%
% n, L1, first and count are whole numbers (n >= 1, L1 >= 0, first >= 1,
% count >= 0), each a real scalar of any numeric class.  Ranks beyond 2^53
% are given as uint64: a double (or single) above 2^53 (2^24) is refused,
% because above it not every whole number has a double of its own, so a
% rank computed in doubles may have been rounded to its neighbour; the
% counts and ranks that compositionCount and compositionRank give are
% uint64 there, and uint64 arithmetic on them stays exact.
%
% Examples:
%   y = compositionBlock(3, 2, 3, 2)               % [0 2 0; 1 0 1]
%   y = compositionBlock(21, 20, 1e11, 3);         % rows 1e11 .. 1e11 + 2 of 137846528820
%   y = compositionBlock(6, 20, 1, 10, "uint8");   % the first 10 rows as uint8
%   c = compositionCount(34, 34);                  % uint64(14226520737620288370)
%   y = compositionBlock(34, 34, c - 1, 2);        % its last two rows
%
% Errors, by identifier (the message gives the call's figures and what
% would be accepted):
%   compositionList:argumentCount   not 4 or 5 inputs, or more than 1 output
%   compositionList:notNumeric      an input is not real numeric (char,
%                                   logical, complex, sparse, ...)
%   compositionList:wrongSize       an input is not a scalar
%   compositionList:notWhole        NaN, Inf or a fraction
%   compositionList:outOfRange      n < 1, L1 < 0, first < 1, count < 0, a
%                                   double above 2^53, first or first +
%                                   count - 1 past the last row, or a list
%                                   of more than 2^64 - 1 rows
%   compositionList:unknownClass    class is none of the ten names
%   compositionList:classTooSmall   class cannot hold L1
% Nothing is made before every input is checked; a block too large for
% memory raises Octave's own out-of-memory error.
%
% This file holds the help text; the function is the MEX file
% compositionBlock.mex beside it.  Without it a call raises
% compositionList:moduleMissing.
%
% See also: compositionCount, compositionRank, compositionList_mex

  error ('compositionList:moduleMissing', ...
         ['compositionBlock: the MEX file compositionBlock.%s is missing from %s, which ' ...
          'holds only its help file; build it into that folder, or install the Octave ' ...
          'package compositionlist'], ...
         mexext (), fileparts (mfilename ('fullpath')));
end

%!assert (compositionBlock (3, 2, 1, 6), [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0])
%!assert (compositionBlock (3, 2, 3, 2), [0 2 0; 1 0 1])
%!assert (compositionBlock (1, 1, 1, 1), 1)
%!assert (size (compositionBlock (4, 3, 5, 0)), [0 4])
%!assert (compositionBlock (6, 20, 1, 10, "uint8"), uint8 (compositionList_mex (6, 20)(1:10,:)))
%!assert (compositionBlock (21, 20, 137846528820, 1), [20 zeros(1, 20)])

%!test
%! c = compositionCount (34, 34);
%! y = compositionBlock (34, 34, c - 1, 2);
%! assert (y, [33 1 zeros(1, 32); 34 zeros(1, 33)]);

%!error id=compositionList:argumentCount compositionBlock (3, 2, 1)
%!error id=compositionList:outOfRange compositionBlock (3, 2, 6, 2)
%!error id=compositionList:classTooSmall compositionBlock (3, 300, 1, 1, "int8")
%!error id=compositionList:unknownClass compositionBlock (3, 2, 1, 1, "int128")

%!demo
%! % Three rows from deep inside a list of 137,846,528,820 rows:
%! y = compositionBlock (21, 20, 1e11, 3)

%!demo
%! % A list walked in blocks gives the whole list:
%! n = 4;  L1 = 6;  c = compositionCount (n, L1);  y = [];
%! for first = 1:25:c
%!   y = [y; compositionBlock(n, L1, first, min (25, c - first + 1))];
%! endfor
%! printf ("%d rows in blocks of 25, the same as compositionList_mex: %d\n", ...
%!         rows (y), isequal (y, compositionList_mex (n, L1)));
