% The module opens no file while it runs: in one Octave session under
% strace, between two marks that the session makes around its calls, no
% file is opened, for the first large call of the session, later ones of
% other sizes, a raise and a small call.  The mark is a file that cannot
% exist, opened with fopen.  (The first large call of a session used to
% open /sys/kernel/mm/transparent_hugepage/enabled, to read the system's
% huge-page setting.)

## The files that the session opens between the marks while it runs
## `calls` (code), after a first call that loads the module.
%!function opened = opened_during (calls)
%!  module_dir = fileparts (which ("compositionList_mex"));
%!  trace = [tempname() ".strace"];
%!  mark = "/nonexistent-compositionList-mark";
%!  code = sprintf (["addpath ('%s'); compositionList_mex (3, 2); fopen ('%s-begin'); " ...
%!                   "%s fopen ('%s-end');"], module_dir, mark, calls, mark);
%!  unwind_protect
%!    [status, out] = system (sprintf ('"%s" -f -e trace=open,openat,creat -e signal=none -o "%s" %s 2>&1',
%!                                     getenv ("STRACE"), trace, octave_command (code)));
%!    assert (status, 0, out);
%!    lines = strsplit (fileread (trace), "\n");
%!    begin = find (! cellfun (@isempty, strfind (lines, [mark "-begin"])));
%!    stop = find (! cellfun (@isempty, strfind (lines, [mark "-end"])));
%!    assert (isscalar (begin) && isscalar (stop) && begin < stop, "the marks are not in the trace");
%!    opened = lines(begin + 1:stop - 1);
%!    opened = opened(! cellfun (@isempty, regexp (opened, '\<(open|openat|creat)\(', "once")));
%!  unwind_protect_cleanup
%!    if (exist (trace, "file")) delete (trace); endif
%!  end_unwind_protect
%!endfunction

## f1: large results (18.7 MB, then 168 MB), a raise, a small result.
%!test
%! calls = ["y = compositionList_mex (4, 150); z = compositionList_mex (8, 24); " ...
%!          "try, compositionList_mex (1, Inf); end_try_catch; w = compositionList_mex (3, 2);"];
%! opened = opened_during (calls);
%! assert (isempty (opened), "files opened during the calls:\n%s", strjoin (opened, "\n"));
