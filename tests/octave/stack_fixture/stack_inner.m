% The inner of the two functions between stack_script and the module: it
% makes the call.
function y = stack_inner (varargin)
  y = compositionList_mex (varargin{:});
endfunction
