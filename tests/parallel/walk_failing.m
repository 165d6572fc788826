function y = walk_failing (Y, part)
% A block function for the tests of failing blocks, the same in every
% process: raises walkTest:part on a block holding a row whose first part
% is `part` or more, and returns the block's row count otherwise.  In
% (5, 30) the first part is 3 from rank 14,912 on.
  if (any (Y(:, 1) >= part))
    error ("walkTest:part", "a first part of %d or more", part);
  endif
  y = rows (Y);
endfunction
