% The outer of the two functions between stack_script and the module.
function y = stack_outer (varargin)
  y = stack_inner (varargin{:});
endfunction
