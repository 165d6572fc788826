function [value, failure] = __compositionWalkBlock__ (n, L1, first, count, cls, fcn)
% One block of compositionWalk, in whichever process runs it: rows first ..
% first + count - 1 of (n, L1) made by compositionBlock and handed to fcn,
%
%   value = fcn(compositionBlock(n, L1, first, count, cls))
%
% A failure of either comes back as the text that compositionWalk raises,
% naming the rows, e.g. "fcn failed on rows 1,000,001 to 2,000,000 of
% (14, 20): ...", so that it reads the same from this process, a local
% worker or a server.
  value = [];
  failure = "";
  step = "compositionBlock";
  try
    Y = compositionBlock (n, L1, first, count, cls);
    step = "fcn";
    value = fcn (Y);
  catch err
    failure = sprintf ("%s failed on rows %s to %s of (%u, %u): %s", step, grouped (first),
                       grouped (first + count - 1), n, L1, err.message);
  end_try_catch
endfunction

% A whole number with its digits in groups of three: 1000001 is "1,000,001".
% %u prints a uint64 past 2^63 exactly, as it does a whole double.
function text = grouped (x)
  text = regexprep (sprintf ("%u", x), '(\d)(?=(\d{3})+$)', '$1,');
endfunction
