% The block functions' errors as a user meets them: each bad input raises
% its identifier of the package's own, with a message that names the
% function, gives the call's figures and says what would be accepted;
% e.g. compositionBlock(3, 12, 80, 13) raises compositionList:outOfRange
% with "compositionBlock: first + count - 1 = 92 is past the last row, 91,
% of the list of (n, L1) = (3, 12); from first = 80, count may be at most
% 12".

## The case table: the call, its identifier and the texts its message must
## hold.  Every row runs, and every failing row is reported.
%!function failures = run_cases (cases)
%!  failures = {};
%!  for i = 1:rows (cases)
%!    [call, id, texts] = cases{i, :};
%!    try
%!      eval ([call ";"]);
%!      failures{end+1} = sprintf ("%s: no error", call);
%!      continue;
%!    catch err
%!    end_try_catch
%!    if (! strcmp (err.identifier, id))
%!      failures{end+1} = sprintf ("%s: %s, not %s (%s)", call, err.identifier, id, err.message);
%!    endif
%!    for t = texts
%!      if (isempty (strfind (err.message, t{1})))
%!        failures{end+1} = sprintf ("%s: the message lacks \"%s\": %s", call, t{1}, err.message);
%!      endif
%!    endfor
%!  endfor
%!endfunction

## a1: counts of inputs and outputs.
%!test
%! cases = {
%!   "compositionBlock (3, 2, 1)",             "compositionList:argumentCount", {"compositionBlock: called with 3 inputs", "compositionBlock(n, L1, first, count, class)"};
%!   "compositionBlock (3, 2, 1, 1, 'int8', 1)", "compositionList:argumentCount", {"called with 6 inputs"};
%!   "[a, b] = compositionBlock (3, 2, 1, 1)", "compositionList:argumentCount", {"called with 2 outputs, but it gives at most 1"};
%!   "compositionCount ()",                    "compositionList:argumentCount", {"compositionCount: called with 0 inputs", "[c, digits] = compositionCount(n, L1)"};
%!   "compositionCount (3)",                   "compositionList:argumentCount", {"called with 1 input;"};
%!   "[a, b, c] = compositionCount (3, 2)",    "compositionList:argumentCount", {"called with 3 outputs, but it gives at most 2"};
%!   "compositionRank ()",                     "compositionList:argumentCount", {"compositionRank: called with 0 inputs", "compositionRank(n, L1, Y)"};
%!   "compositionRank (3, 2)",                 "compositionList:argumentCount", {"called with 2 inputs"};
%!   "compositionRank (3, 2, [1 1 0], 4)",     "compositionList:argumentCount", {"called with 4 inputs"};
%! };
%! failures = run_cases (cases);
%! assert (isempty (failures), strjoin (failures, "\n"));

## a2: each argument's class, size and value, in each function.
%!test
%! cases = {
%!   "compositionBlock ('3', 2, 1, 1)",          "compositionList:notNumeric", {"n must be a real numeric scalar", "it is of class char"};
%!   "compositionBlock (3, true, 1, 1)",         "compositionList:notNumeric", {"L1 must be a real numeric scalar", "it is of class logical"};
%!   "compositionBlock (3, 2, {1}, 1)",          "compositionList:notNumeric", {"first must be", "of class cell"};
%!   "compositionBlock (3, 2, 1, complex (1, 0))", "compositionList:notNumeric", {"count must be", "it is complex"};
%!   "compositionCount (sparse (3), 2)",         "compositionList:notNumeric", {"n must be", "it is sparse"};
%!   "compositionRank ('ab')",                   "compositionList:notNumeric", {"Y must be a real numeric matrix", "of class char"};
%!   "compositionRank (complex ([1 2], 0))",     "compositionList:notNumeric", {"Y must be", "complex"};
%!   "compositionBlock ([3 3], 2, 1, 1)",        "compositionList:wrongSize",  {"n must be a scalar; it is 1x2"};
%!   "compositionBlock (3, zeros (1, 1, 2), 1, 1)", "compositionList:wrongSize", {"L1 must be a scalar; it is 1x1x2"};
%!   "compositionCount (3, [])",                 "compositionList:wrongSize",  {"L1 must be a scalar; it is 0x0"};
%!   "compositionRank (zeros (2, 2, 2))",        "compositionList:wrongSize",  {"Y must be a matrix", "3 dimensions"};
%!   "compositionBlock (3, 2.5, 1, 1)",          "compositionList:notWhole",   {"L1 must be a whole number; it is 2.5"};
%!   "compositionBlock (3, NaN, 1, 1)",          "compositionList:notWhole",   {"it is NaN"};
%!   "compositionBlock (3, 2, Inf, 1)",          "compositionList:notWhole",   {"first must be a whole number; it is Inf"};
%!   "compositionCount (-Inf, 2)",               "compositionList:notWhole",   {"it is -Inf"};
%!   "compositionBlock (3, 2, 1, single (0.5))", "compositionList:notWhole",   {"count must be a whole number; it is 0.5"};
%!   "compositionBlock (0, 2, 1, 1)",            "compositionList:outOfRange", {"n must be a whole number of at least 1; it is 0"};
%!   "compositionBlock (3, -1, 1, 1)",           "compositionList:outOfRange", {"L1 must be a whole number of at least 0; it is -1"};
%!   "compositionCount (3, int8 (-4))",          "compositionList:outOfRange", {"it is -4"};
%!   "compositionBlock (3, 2, 0, 1)",            "compositionList:outOfRange", {"first must be a whole number of at least 1; it is 0"};
%!   "compositionBlock (3, 2, 1, -1)",           "compositionList:outOfRange", {"count must be a whole number of at least 0; it is -1"};
%!   "compositionRank (3, 0.5, [1 1 1])",        "compositionList:notWhole",   {"L1 must be a whole number; it is 0.5"};
%! };
%! failures = run_cases (cases);
%! assert (isempty (failures), strjoin (failures, "\n"));

## a3: numbers beyond flintmax as double or single, and the lists too long
## to rank.
%!test
%! cases = {
%!   "compositionBlock (21, 20, 2^53 + 2, 1)",    "compositionList:outOfRange", {"first is 9007199254740994, a double beyond 2^53 = 9007199254740992", "as a uint64"};
%!   "compositionBlock (3, 2, single (2^24 + 2), 1)", "compositionList:outOfRange", {"first is 16777218, a single beyond 2^24 = 16777216"};
%!   "compositionCount (2^60, 1)",                "compositionList:outOfRange", {"n is 1152921504606846976, a double beyond 2^53"};
%!   "compositionBlock (31, 40, 1, 1)",           "compositionList:outOfRange", {"the list of (n, L1) = (31, 40) has more than 2^64 - 1 = 18446744073709551615 rows", "compositionCount(31, 40) gives its count"};
%!   "compositionCount (intmax ('uint64'), 2)",   "compositionList:outOfRange", {"n + L1 - 1 = 18446744073709551616", "more than 2^64 - 1"};
%!   "[c, d] = compositionCount (100001, 100000)", "compositionList:outOfRange", {"(n, L1) = (100001, 100000) has a count of more than 20000 digits"};
%! };
%! failures = run_cases (cases);
%! assert (isempty (failures), strjoin (failures, "\n"));

## a4: blocks past the end of the list; (3, 12) has 91 rows.
%!test
%! cases = {
%!   "compositionBlock (3, 12, 92, 1)",       "compositionList:outOfRange", {"first = 92 is past the last row, 91, of the list of (n, L1) = (3, 12)", "first may be at most 91 (or 92 with count = 0)"};
%!   "compositionBlock (3, 12, 93, 0)",       "compositionList:outOfRange", {"first = 93 is past the last row, 91"};
%!   "compositionBlock (3, 12, 80, 13)",      "compositionList:outOfRange", {"first + count - 1 = 92 is past the last row, 91, of the list of (n, L1) = (3, 12)", "from first = 80, count may be at most 12"};
%!   "compositionBlock (3, 12, uint64 (80), intmax ('uint64'))", "compositionList:outOfRange", {"first + count - 1 = 18446744073709551694"};
%!   "compositionBlock (21, 20, 137846528820, 2)", "compositionList:outOfRange", {"first + count - 1 = 137846528821 is past the last row, 137846528820", "count may be at most 1"};
%! };
%! failures = run_cases (cases);
%! assert (isempty (failures), strjoin (failures, "\n"));

## a5: the class: unknown names, and classes too small for L1.
%!test
%! cases = {
%!   "compositionBlock (3, 2, 1, 1, 'int128')",  "compositionList:unknownClass",  {"one of \"double\", \"single\", \"int8\"", "it is \"int128\""};
%!   "compositionBlock (3, 2, 1, 1, 'Int8')",    "compositionList:unknownClass",  {"it is \"Int8\""};
%!   "compositionBlock (3, 2, 1, 1, 8)",         "compositionList:unknownClass",  {"it is no char row"};
%!   "compositionBlock (3, 2, 1, 1, 'logical')", "compositionList:unknownClass",  {"it is \"logical\""};
%!   "compositionBlock (3, 2, 1, 1, repmat ('a', 1, 30))", "compositionList:unknownClass", {"a char row of 30 characters"};
%!   "compositionBlock (3, 300, 1, 1, 'int8')",  "compositionList:classTooSmall", {"int8 cannot hold every part of the list of (n, L1) = (3, 300)", "up to 127", "ask for a class that holds 300: double, single, int16, uint16, int32, uint32, int64, uint64"};
%!   "compositionBlock (3, 256, 1, 0, 'uint8')", "compositionList:classTooSmall", {"uint8 cannot hold", "up to 255"};
%!   "compositionBlock (3, 2^24 + 1, 1, 1, 'single')", "compositionList:classTooSmall", {"single cannot hold", "up to 2^24 = 16777216", "holds 16777217: double, int32"};
%!   "compositionBlock (2, uint64 (2)^60, 1, 1)", "compositionList:classTooSmall", {"double cannot hold", "up to 2^53", "int64, uint64"};
%! };
%! failures = run_cases (cases);
%! assert (isempty (failures), strjoin (failures, "\n"));

## a6: rows of Y that are no compositions, each named by row and part.
%!test
%! cases = {
%!   "compositionRank (3, 12, [4 4 4; 1 1 1])",  "compositionList:notComposition", {"row 2 of Y is no composition of L1 = 12 into n = 3 parts: its parts sum to 3"};
%!   "compositionRank (3, 12, [1 1 10 0])",      "compositionList:notComposition", {"Y has 4 columns, but a composition of L1 = 12 into n = 3 parts has 3"};
%!   "compositionRank (zeros (2, 0))",           "compositionList:notComposition", {"Y has no columns"};
%!   "compositionRank ([1 2; 3 -1])",            "compositionList:outOfRange",     {"part 2 of row 2 of Y must be a whole number of at least 0; it is -1"};
%!   "compositionRank (int16 ([1 2; -3 1]))",    "compositionList:outOfRange",     {"part 1 of row 2 of Y", "it is -3"};
%!   "compositionRank ([1 2; 3 0.5])",           "compositionList:notWhole",       {"part 2 of row 2 of Y must be a whole number; it is 0.5"};
%!   "compositionRank ([1 NaN])",                "compositionList:notWhole",       {"part 2 of row 1 of Y", "NaN"};
%!   "compositionRank ([1 2; 3 2^60])",          "compositionList:outOfRange",     {"part 2 of row 2 of Y is 1152921504606846976, a double beyond 2^53"};
%!   "compositionRank (uint64 ([1 intmax('uint64')]))", "compositionList:outOfRange", {"the parts of row 1 of Y sum to more than 2^64 - 1"};
%!   "compositionRank ([zeros(1, 31); 40 zeros(1, 30)])", "compositionList:outOfRange", {"row 2 of Y is a composition of 40 into 31 parts, whose list has more than 2^64 - 1", "compositionCount(31, 40)"};
%!   "compositionRank (31, 40, zeros (0, 31))",  "compositionList:outOfRange",     {"the list of (n, L1) = (31, 40) has more than 2^64 - 1"};
%! };
%! failures = run_cases (cases);
%! assert (isempty (failures), strjoin (failures, "\n"));
