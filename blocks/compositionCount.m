function varargout = compositionCount (varargin)
% The number of compositions of L1 into n non-negative integer parts, exactly.
%
%   c = compositionCount(n, L1)
%   [c, digits] = compositionCount(n, L1)
%
% c is the number of rows of the list of compositions of L1 into n parts
% (the rows of compositionList_mex(n, L1), and the ranks compositionBlock
% and compositionRank take), nchoosek(n + L1 - 1, n - 1), counted in whole
% numbers and never rounded.  Its class says how large it is:
%   double   for a count of at most 2^53 (flintmax), exact
%   uint64   for a count above 2^53 and at most 2^64 - 1, exact
%   Inf      for a count above 2^64 - 1, with the warning
%            compositionList:countBeyondUint64, which is not issued when
%            digits is asked for: digits then holds the count
% digits is the count's decimal digits as a char row, for a count of up to
% 20000 digits (a longer one raises compositionList:outOfRange).
%
% n must be a whole number of at least 1 and L1 a whole number of at least
% 0, each a real scalar of any numeric class; a double (or single) must be
% at most 2^53 (2^24): a larger number is given as a uint64.  n + L1 - 1
% must be at most 2^64 - 1.  Every composition counts, also for n = L1 = 1
% (compositionList_mex(1, 1) follows the scalar rule of nchoosek instead).
%
% Examples:
%   compositionCount(3, 2)                   % 6
%   compositionCount(21, 20)                 % 137846528820
%   c = compositionCount(34, 34)             % uint64(14226520737620288370)
%   [c, digits] = compositionCount(31, 40)   % c = Inf, digits = "55347740058143507128"
%
% Errors, by identifier (the message gives the call's figures):
%   compositionList:argumentCount   not 2 inputs, or more than 2 outputs
%   compositionList:notNumeric      n or L1 is not real numeric (char,
%                                   logical, complex, sparse, ...)
%   compositionList:wrongSize       n or L1 is not a scalar
%   compositionList:notWhole        NaN, Inf or a fraction
%   compositionList:outOfRange      n < 1, L1 < 0, a double above 2^53,
%                                   n + L1 - 1 above 2^64 - 1, or digits
%                                   of more than 20000 digits
%
% This file holds the help text; the function is the MEX file
% compositionCount.mex beside it.  Without it a call raises
% compositionList:moduleMissing.
%
% See also: compositionBlock, compositionRank, compositionList_mex, nchoosek

  error ('compositionList:moduleMissing', ...
         ['compositionCount: the MEX file compositionCount.%s is missing from %s, which ' ...
          'holds only its help file; build it into that folder, or install the Octave ' ...
          'package compositionlist'], ...
         mexext (), fileparts (mfilename ('fullpath')));
end

%!assert (compositionCount (3, 2), 6)
%!assert (compositionCount (1, 1), 1)
%!assert (compositionCount (1, 0), 1)
%!assert (compositionCount (21, 20), 137846528820)
%!assert (compositionCount (14, 20), 573166440)
%!assert (compositionCount (34, 34), uint64 (14226520737620288370))
%!assert (compositionCount (2, uint64 (18446744073709551614)), intmax ("uint64"))

%!test
%! [c, digits] = compositionCount (31, 40);
%! assert (c, Inf);
%! assert (digits, "55347740058143507128");

%!warning <\[c, digits\] = compositionCount\(31, 40\)> compositionCount (31, 40);

%!error id=compositionList:argumentCount compositionCount (3)
%!error id=compositionList:notWhole compositionCount (2.5, 3)
%!error id=compositionList:outOfRange compositionCount (0, 3)

%!demo
%! % The count of rows for a few lists, exact as a double up to 2^53:
%! for n = [3 10 21]
%!   printf ("compositionCount(%d, 20) = %d\n", n, compositionCount (n, 20));
%! endfor

%!demo
%! % Beyond 2^53 the count is a uint64, beyond 2^64 - 1 it comes as digits:
%! c = compositionCount (34, 34)
%! [c, digits] = compositionCount (40, 40)
