## The module's build-properties report as Octave sees it, read through the
## test-only probe from the module named by COMPOSITIONLIST_MEX:
##   r = properties_probe (getenv ("COMPOSITIONLIST_MEX"));
##   r.ResolvedFunctions(1).name   -> "colon"
## Record k of the table is element k + 1 here.

%!shared module, r, t
%! module = getenv ("COMPOSITIONLIST_MEX");
%! r = properties_probe (module);
%! t = r.ResolvedFunctions;

## report.1: the four fields in order; CoverageInfo present and empty
%!test
%! assert (class (r), "struct");
%! assert (size (r), [1 1]);
%! assert (fieldnames (r), {"Version"; "ResolvedFunctions"; "EntryPoints"; "CoverageInfo"});
%! assert (r.Version, "8.3.0.532 (R2014a)");
%! assert (class (r.Version), "char");
%! assert (isempty (r.CoverageInfo));
%! assert (size (r.CoverageInfo), [0 0]);

## report.2: the entry point, its counts as doubles, its constant-input flags
%!test
%! e = r.EntryPoints;
%! assert (size (e), [1 1]);
%! assert (fieldnames (e), {"Name"; "NumberOfInputs"; "NumberOfOutputs"; "ConstantInputs"});
%! assert (e.Name, "compositionList");
%! assert (size (e.Name), [1 15]);
%! assert (class (e.NumberOfInputs), "double");
%! assert (e.NumberOfInputs, 2);
%! assert (class (e.NumberOfOutputs), "double");
%! assert (e.NumberOfOutputs, 1);
%! assert (class (e.ConstantInputs), "logical");
%! assert (e.ConstantInputs, [false false]);

## report.3: two calls give equal reports
%!assert (properties_probe (module), r)

## table.1: 104 records in one column, the ten fields in order
%!test
%! assert (class (t), "struct");
%! assert (size (t), [104 1]);
%! assert (fieldnames (t), {"context"; "name"; "dominantType"; "resolved"; "fileTimeLo"; ...
%!                          "fileTimeHi"; "mFileTimeLo"; "mFileTimeHi"; "rhs"; "lhs"});

## table.2: the class and size of every field of every record
%!test
%! for f = {"context", "name", "dominantType", "resolved"}
%!   assert (all (strcmp (cellfun (@class, {t.(f{1})}, "UniformOutput", false), "char")), f{1});
%!   assert (all (cellfun (@rows, {t.(f{1})}) == 1), f{1});
%! endfor
%! for f = {"fileTimeLo", "fileTimeHi", "mFileTimeLo", "mFileTimeHi"}
%!   assert (all (strcmp (cellfun (@class, {t.(f{1})}, "UniformOutput", false), "uint32")), f{1});
%!   assert (all (cellfun (@numel, {t.(f{1})}) == 1), f{1});
%! endfor
%! for f = {"rhs", "lhs"}
%!   assert (all (strcmp (cellfun (@class, {t.(f{1})}, "UniformOutput", false), "cell")), f{1});
%!   assert (all (cellfun (@(c) isequal (size (c), [0 1]), {t.(f{1})})), f{1});
%! endfor
%! assert ([t.fileTimeHi, t.mFileTimeLo, t.mFileTimeHi], zeros (1, 312, "uint32"));

## table.3: records 0, 82 and 103; the empty dominant type is a 1x0 row (and no
## spaces inside the braces below: there a space separates elements)
%!test
%! lib = "[ILXE]$matlabroot$/toolbox/eml/lib/matlab/";
%! coder = "[IXE]$matlabroot$/toolbox/coder/coder/+coder/+internal/";
%! pinned = {
%!   1,   "[E]C:/QUOR - upload/compositionList.m", "colon", "double", [lib "ops/colon.m"], 1378303188
%!   83,  [lib "eml/eml_unsigned_class.m"], "coder.internal.unsignedClass", "char", ...
%!        [coder "unsignedClass.p"], 1389311522
%!   104, [lib "datafun/diff.m"], "eml_int_forloop_overflow_check", char(zeros(1, 0)), ...
%!        [lib "eml/eml_int_forloop_overflow_check.m"], 1375987888
%! };
%! for k = 1:rows (pinned)
%!   s = t(pinned{k, 1});
%!   assert ({s.context, s.name, s.dominantType, s.resolved}, pinned(k, 2:5));
%!   assert (s.fileTimeLo, uint32 (pinned{k, 6}));
%! endfor

## table.4: 49 names to 49 files, one to one
%!test
%! assert (numel (unique ({t.name})), 49);
%! assert (numel (unique ({t.resolved})), 49);
%! assert (numel (unique (strcat ({t.name}, "|", {t.resolved}))), 49);

## table.5: the 17 records without dominant type, the earliest and latest stamps
%!test
%! assert (find (cellfun (@isempty, {t.dominantType})) - 1, ...
%!         [23 35 36 37 40 45 59 60 64 68 71 83 84 85 89 90 103]);
%! stamps = [t.fileTimeLo];
%! assert (find (stamps == min (stamps)) - 1, 18);
%! assert (min (stamps), uint32 (1286825912));
%! assert (find (stamps == max (stamps)) - 1, 82);
%! assert (max (stamps), uint32 (1389311522));
