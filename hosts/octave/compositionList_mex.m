% Y = compositionList_mex(N, L1)  every vector of N non-negative integers
% whose entries add up to L1, one vector per row, the rows in ascending
% lexicographic order; compositionList_mex(2, 1) is [0 1; 1 0].
%
% N and L1 must be real double scalars.  Y is a real double matrix with N
% columns and nchoosek(N + L1 - 1, N - 1) rows, computed as the
% stars-and-bars construction
%
%     t = N + L1;  C = nchoosek(1:t-1, N-1);
%     Y = diff([zeros(rows(C), 1), C, t*ones(rows(C), 1)], 1, 2) - 1;
%
% with the semantics of each step kept exactly, so that odd inputs give what
% those expressions give:
%   compositionList_mex(1, 0)    is [0]
%   compositionList_mex(2, -1)   is a 0x2 empty matrix: no composition
%   compositionList_mex(1, 1)    is the 1x2 row [0 0]: where N + L1 = 2 the
%                                scalar rule of nchoosek applies
%   compositionList_mex(2, 2.5)  is [0 2.5; 1 1.5; 2 0.5]: the last part
%                                takes the fractional rest
%
% Errors, by identifier:
%   EMLRT:runTime:WrongNumberOfInputs     not exactly two inputs
%   EMLRT:runTime:TooManyOutputArguments  more than one output
%   EMLRT:runTime:WrongClass, EMLRT:runTime:ComplexMismatch,
%   EMLRT:runTime:WrongSize               an input that is not a real double
%                                         scalar; the message names "n" or
%                                         "L1" ("n" when both are wrong)
%   Coder:MATLAB:pmaxsize                 N + L1 - 1 is 2^31 or more, or +Inf
%   MATLAB:nchoosek:InvalidArg2           N is not a whole number >= 1
%                                         (also NaN, -Inf)
%   MATLAB:nchoosek:KOutOfRange           N >= 3 with N + L1 - 1 in [1, 2)
%   MATLAB:nchoosek:NOutOfRange           L1 is NaN
%   EMLRT:runTime:NonNegativeSize         2^31 or more rows
%   EMLRT:runTime:SizeOverflow,
%   EMLRT:runTime:OutOfMemory             an array too large to hold
% The error's stack lists the failing position first (file, name, line,
% column), then the calls that led there, innermost first.
%
% Warning: Coder:MATLAB:nchoosek_LargeCoefficient when the number of rows
% exceeds 2^53 and may not be exact; the computation goes on, and such a
% count always ends in EMLRT:runTime:NonNegativeSize.
%
% Example:
%   y = compositionList_mex(3, 2)
%   % y = [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0]
%   try
%     compositionList_mex(1, Inf);
%   catch err
%     disp(err.identifier)   % Coder:MATLAB:pmaxsize
%   end
