% octave_command(code): the shell command that runs `code` in an Octave of
% its own, started as every test starts Octave (scripts/octave.sh: its
% flags, an empty starting folder), with the interpreter of this session;
% e.g.
%   [status, out] = system ([octave_command("disp (1)") " 2>&1"]);
% gives status 0 and out "1\n".  `code` is put in double quotes as it is.
function command = octave_command (code)
  launcher = fullfile (fileparts (mfilename ("fullpath")), "..", "..", "scripts", "octave.sh");
  octave = fullfile (OCTAVE_EXEC_HOME (), "bin", "octave-cli");
  command = sprintf ('env OCTAVE_CLI="%s" bash "%s" --eval "%s"', octave, launcher, code);
endfunction
