function varargout = compositionRank (varargin)
% The rank of each row of Y in its list of compositions, counted from 1.
%
%   r = compositionRank(Y)
%   r = compositionRank(n, L1, Y)
%
% returns the rank of each row of Y, as a column: where the row stands in
% the list of compositions of its sum into columns(Y) parts
% (compositionRank(Y)), or in the list of compositions of L1 into n parts,
% of which every row of Y must then be one (compositionRank(n, L1, Y)).
% The lists are those of compositionBlock: rows in ascending
% lexicographic order, so compositionBlock(n, L1, r, 1) is the row again.
%
% r is double where every row's list has at most 2^53 rows (flintmax), and
% uint64 otherwise; a row whose list has more than 2^64 - 1 rows is
% refused.  Y is a real matrix of any numeric class whose every element
% is a whole number >= 0 (a double above 2^53, or single above 2^24, is
% refused: give such a part as a uint64).  Nothing is made before every
% row is checked.
%
% Examples:
%   r = compositionRank([1 0 1; 0 0 2])                 % [4; 1]
%   r = compositionRank(21, 20, [20 zeros(1, 20)])      % 137846528820
%   y = compositionBlock(21, 20, 1e11, 2);
%   r = compositionRank(21, 20, y)                      % [1e11; 1e11 + 1]
%
% Errors, by identifier (the message names the row and part at fault):
%   compositionList:argumentCount    not 1 or 3 inputs, or more than 1 output
%   compositionList:notNumeric       an input is not real numeric (char,
%                                    logical, complex, sparse, ...)
%   compositionList:wrongSize        n or L1 is not a scalar, or Y is not
%                                    a matrix
%   compositionList:notWhole         n, L1 or a part is NaN, Inf or a
%                                    fraction
%   compositionList:outOfRange       n < 1, L1 < 0, a negative part, a
%                                    double above 2^53, or a list of more
%                                    than 2^64 - 1 rows
%   compositionList:notComposition   a row does not sum to L1, or Y's width
%                                    is not n (or is 0)
%
% This file holds the help text; the function is the MEX file
% compositionRank.mex beside it.  Without it a call raises
% compositionList:moduleMissing.
%
% See also: compositionBlock, compositionCount, compositionList_mex

  error ('compositionList:moduleMissing', ...
         ['compositionRank: the MEX file compositionRank.%s is missing from %s, which ' ...
          'holds only its help file; build it into that folder, or install the Octave ' ...
          'package compositionlist'], ...
         mexext (), fileparts (mfilename ('fullpath')));
end

%!assert (compositionRank ([1 0 1; 0 0 2]), [4; 1])
%!assert (compositionRank (3, 2, compositionList_mex (3, 2)), (1:6)')
%!assert (compositionRank (21, 20, [20 zeros(1, 20)]), 137846528820)
%!assert (compositionRank (zeros (0, 3)), zeros (0, 1))
%!assert (compositionRank (int8 ([0 5; 5 0])), [1; 6])
%!assert (compositionRank (34, 34, [34 zeros(1, 33)]), compositionCount (34, 34))

%!test
%! y = compositionBlock (21, 20, 1e11, 2);
%! assert (compositionRank (21, 20, y), [1e11; 1e11 + 1]);

%!error id=compositionList:notComposition compositionRank (3, 2, [1 1 1])
%!error id=compositionList:outOfRange compositionRank ([1 -1 2])
%!error id=compositionList:notWhole compositionRank ([1 0.5 2])

%!demo
%! % Ranks and blocks undo each other:
%! y = compositionBlock (10, 10, 12345, 3)
%! r = compositionRank (y)

%!demo
%! % Each row ranked in the list of its own sum:
%! r = compositionRank ([0 0 1; 0 1 0; 1 0 0; 0 0 5])
