% check_stack(err, expected, callers): asserts that err.stack lists, top
% entry first, the module's positions in `expected`, one row {name, line,
% column, file} each (an empty file is not compared), and then the caller's
% own frames: exactly the rows of `callers` when given, else at least one
% frame and none of them in a module source (the module's paths start
% with "C:\"); e.g.
%   check_stack(err, {"colon", 404, 15, ""; "colon", 283, -1, ""})
% passes for an error raised at colon 404:15 under colon 283 from a test block.
function check_stack (err, expected, callers)
  stack = err.stack;
  if (nargin < 3)
    assert (numel (stack) > rows (expected), "stack has %d entries: no caller's frame after the %d expected",
            numel (stack), rows (expected));
    rest = stack(rows (expected)+1:end);
    assert (! any (strncmp ({rest.file}, 'C:\', 3)), "a module position among the caller's frames: %s",
            strjoin ({rest.name}, ", "));
  else
    expected = [expected; callers];
    assert (numel (stack) == rows (expected), "stack has %d entries, not %d", numel (stack), rows (expected));
  endif
  for i = 1:rows (expected)
    [name, line, column, file] = expected{i,:};
    got = stack(i);
    assert (strcmp (got.name, name), "entry %d: name %s, not %s", i, got.name, name);
    assert (got.line == line && got.column == column,
            "entry %d (%s): at %d:%d, not %d:%d", i, name, got.line, got.column, line, column);
    assert (isempty (file) || strcmp (got.file, file), "entry %d: file %s, not %s", i, got.file, file);
  endfor
endfunction
