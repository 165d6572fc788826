% A script that calls the module through two functions, stack_outer and
% then stack_inner, with the inputs in the cell `args` of the caller's
% workspace; e.g. args = {1, Inf}; stack_script raises from line 5 below.

y = stack_outer (args{:});
