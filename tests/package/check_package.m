% What a user of the installed package sees, after `pkg load`: the module
% from the package's architecture folder, a value, an error identifier, the
% warning, and the help text, found once; and the block functions beside
% it, each with a value and its help.  Any mismatch is an error (exit
% status 1).

failures = {};

where = which('compositionList_mex');
if isempty(regexp(where, '\.mex$', 'once'))
  failures{end+1} = sprintf('compositionList_mex resolves to "%s", not a .mex', where);
end
printf('compositionList_mex: %s\n', where);

% A value.
y = compositionList_mex(3, 2);
expected = [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0];
if ~strcmp(class(y), 'double') || ~isequal(size(y), [6 3]) || ~isequal(y, expected)
  failures{end+1} = sprintf('compositionList_mex(3, 2) is %s %s: %s', class(y), ...
                            mat2str(size(y)), mat2str(y));
end

% An error identifier.
try
  compositionList_mex(1, Inf);
  failures{end+1} = 'compositionList_mex(1, Inf) returned';
catch err
  if ~strcmp(err.identifier, 'Coder:MATLAB:pmaxsize')
    failures{end+1} = sprintf('compositionList_mex(1, Inf) raised "%s": %s', ...
                              err.identifier, err.message);
  end
end

% The warning, then the error that such a count ends in.
warning('on', 'Coder:MATLAB:nchoosek_LargeCoefficient');
lastwarn('', '');
try
  compositionList_mex(31, 40);
  failures{end+1} = 'compositionList_mex(31, 40) returned';
catch err
  if ~strcmp(err.identifier, 'EMLRT:runTime:NonNegativeSize')
    failures{end+1} = sprintf('compositionList_mex(31, 40) raised "%s": %s', ...
                              err.identifier, err.message);
  end
end
[~, warning_id] = lastwarn();
if ~strcmp(warning_id, 'Coder:MATLAB:nchoosek_LargeCoefficient')
  failures{end+1} = sprintf('compositionList_mex(31, 40) warned "%s"', warning_id);
end

% The help text, found once: lookfor lists each help file it finds.
text = evalc('help compositionList_mex');
if isempty(regexpi(text, 'compositionList_mex *\( *n *, *L1 *\)', 'once'))
  failures{end+1} = sprintf('help compositionList_mex printed:\n%s', text);
end
found = lookfor('composition');
if sum(strcmp(found, 'compositionList_mex')) ~= 1
  failures{end+1} = sprintf('lookfor composition lists: %s', strjoin(found(:)', ', '));
end

% The block functions: from the module's folder, with a value and help.
for name = {'compositionCount', 'compositionBlock', 'compositionRank'}
  if ~strcmp(fileparts(which(name{1})), fileparts(where))
    failures{end+1} = sprintf('%s resolves to "%s", not beside the module', name{1}, which(name{1}));
  end
  if isempty(strfind(evalc(['help ' name{1}]), [name{1} '(']))
    failures{end+1} = sprintf('help %s shows no usage', name{1});
  end
end
if ~isequal(compositionBlock(3, 2, 3, 2), [0 2 0; 1 0 1]) || ...
   ~isequal(compositionBlock(3, 2, 1, 6), y)
  failures{end+1} = sprintf('compositionBlock(3, 2, 3, 2) is %s', mat2str(compositionBlock(3, 2, 3, 2)));
end
if compositionRank(21, 20, compositionBlock(21, 20, 1e11, 1)) ~= 1e11 || ...
   compositionCount(21, 20) ~= 137846528820
  failures{end+1} = 'compositionRank or compositionCount of (21, 20) is wrong';
end

if ~isempty(failures)
  printf('FAIL: %s\n', failures{:});
  error('check_package:mismatch', '%d check(s) of the installed package failed', numel(failures));
end
printf('the installed package: value, error, warning and help as expected, and the block functions beside the module\n');
