% check_stack(err, expected): asserts that err.stack lists, top entry first,
% the expected positions, one row {name, line, column, file} each (an empty
% file is not compared); e.g.
%   check_stack(err, {"colon", 404, 15, ""; "colon", 283, -1, ""}).
function check_stack (err, expected)
  stack = err.stack;
  assert (numel (stack) == rows (expected), "stack has %d entries, not %d", numel (stack), rows (expected));
  for i = 1:rows (expected)
    [name, line, column, file] = expected{i,:};
    got = stack(i);
    assert (strcmp (got.name, name), "entry %d: name %s, not %s", i, got.name, name);
    assert (got.line == line && got.column == column,
            "entry %d (%s): at %d:%d, not %d:%d", i, name, got.line, got.column, line, column);
    assert (isempty (file) || strcmp (got.file, file), "entry %d: file %s, not %s", i, got.file, file);
  endfor
endfunction
