% The caller's frames in the stack of an error.  A script calls the module
% through two functions (stack_fixture/: stack_script, stack_outer,
% stack_inner); each case runs that script in an Octave of its own, where
% the script is the outermost frame, as when a user runs it.  err.stack
% lists the module's positions, then the frames of stack_inner, stack_outer
% and stack_script exactly as Octave gives them for an error of its own
% raised in place of the call (the help file alone, without the module),
% and Octave's "error: called from" print lists the same; e.g. args =
% {1, Inf} gives colon 404:15, colon 283, 79, 21, compositionList 16, then
% stack_inner 4:5, stack_outer 3:5 and stack_script 5:3 on Octave 7.3 and
% 9.4, where a frame's column is that of its statement's "=", and 4:3, 3:3
% and 5:1 on 11.3, where it is the statement's first.

## Runs stack_script with the inputs `args` (Octave text, e.g. "1, Inf")
## in a new Octave, first catching the error, whose stack comes back in
## `stack`, then letting it through: `printed` is what Octave printed.
## `setup` runs before both (e.g. a warning state); `module_dir` is the
## folder put on the path for compositionList_mex.
%!function [stack, printed] = run_script (args, setup = "", module_dir = fileparts (which ("compositionList_mex")))
%!  fixture = fullfile (fileparts (which ("check_stack")), "stack_fixture");
%!  saved = [tempname() ".mat"];
%!  code = sprintf (["addpath ('%s'); addpath ('%s'); %s args = {%s}; " ...
%!                   "try, stack_script; catch err, stack = err.stack; save ('-binary', '%s', 'stack'); end; " ...
%!                   "stack_script"], module_dir, fixture, setup, args, saved);
%!  unwind_protect
%!    [~, printed] = system ([octave_command(code) " 2>&1"]);
%!    assert (exist (saved, "file") == 2, "no error was caught: %s", printed);
%!    stack = load (saved).stack;
%!  unwind_protect_cleanup
%!    if (exist (saved, "file")) delete (saved); endif
%!  end_unwind_protect
%!endfunction

## The "called from" lines of the print for the given stack rows, as Octave
## writes them: "    colon at line 283", "    stack_inner at line 4 column 5".
%!function text = called_from (kind, frames)
%!  text = sprintf ("%s: called from\n", kind);
%!  for i = 1:rows (frames)
%!    text = [text sprintf("    %s at line %d", frames{i,1}, frames{i,2})];
%!    if (frames{i,3} >= 0) text = [text sprintf(" column %d", frames{i,3})]; endif
%!    text = [text "\n"];
%!  endfor
%!endfunction

## The fixture's frames as Octave gives them for its own error at the
## call: the help file raises compositionList:moduleMissing where it is
## alone in its folder, and its own frame comes first.
%!shared callers
%! fixture = fullfile (fileparts (which ("check_stack")), "stack_fixture");
%! help_dir = tempname ();
%! mkdir (help_dir);
%! unwind_protect
%!   copyfile (fullfile (fileparts (which ("compositionList_mex")), "compositionList_mex.m"), help_dir);
%!   stack = run_script ("1, Inf", "", help_dir);
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir (false, "local");
%!   rmdir (help_dir, "s");
%! end_unwind_protect
%! assert ({stack.name}, {"compositionList_mex", "stack_inner", "stack_outer", "stack_script"});
%! callers = [{stack(2:end).name}; {stack(2:end).line}; {stack(2:end).column}; {stack(2:end).file}]';
%! assert (callers(:, 4), fullfile (fixture, {"stack_inner.m"; "stack_outer.m"; "stack_script.m"}));

## s1: a computation error: the module's positions, then the script's frames.
%!test
%! module = {"colon", 404, 15, ""; "colon", 283, -1, ""; "colon", 79, -1, "";
%!           "colon", 21, -1, ""; "compositionList", 16, -1, ""};
%! [stack, printed] = run_script ("1, Inf");
%! check_stack (struct ("stack", stack), module, callers);
%! assert (! isempty (strfind (printed, called_from ("error", [module; callers]))), printed);

## s2: an argument error and a count error: the script's frames alone.
%!test
%! for args = {"complex(3, 0), 2", "1"}
%!   [stack, printed] = run_script (args{1});
%!   check_stack (struct ("stack", stack), {}, callers);
%!   assert (! isempty (strfind (printed, called_from ("error", callers))), printed);
%! endfor

## s3: the warning keeps the script's frames as before (Octave's own
## backtrace, without the module's positions), and the error after it
## gets both.
%!test
%! module = {"nchoosek", 54, 52, ""; "compositionList", 16, -1, ""};
%! [stack, printed] = run_script ("31, 40");
%! check_stack (struct ("stack", stack), module, callers);
%! assert (! isempty (strfind (printed, called_from ("warning", callers))), printed);
%! assert (! isempty (strfind (printed, called_from ("error", [module; callers]))), printed);

## s4: the warning made an error: its positions, then the script's frames.
%!test
%! module = {"eml_warning", 16, 5, ""; "nchoosek", 116, -1, ""; "nchoosek", 53, -1, "";
%!           "compositionList", 16, -1, ""};
%! [stack, printed] = run_script ("31, 40", "warning ('error', 'Coder:MATLAB:nchoosek_LargeCoefficient');");
%! check_stack (struct ("stack", stack), module, callers);
%! assert (! isempty (strfind (printed, called_from ("error", [module; callers]))), printed);
