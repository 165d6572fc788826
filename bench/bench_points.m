% The (n, L1) points of bench/points.txt that the benchmark BENCH runs, one
% a row, and for each whether the row is marked MARK too:
%   [points, marked] = bench_points ("octave", "expression")
%   points = [2 50000; 3 1000; ...; 16 12], marked = [true; true; ...; false]
function [points, marked] = bench_points (bench, mark = "")
  text = fileread (fullfile (fileparts (mfilename ("fullpath")), "points.txt"));
  points = zeros (0, 2);
  marked = false (0, 1);
  for line = strsplit (text, "\n")
    words = strsplit (strtrim (line{1}), {" ", "\t"});
    if (isempty (words{1}) || words{1}(1) == "#" || ! any (strcmp (words(3:end), bench)))
      continue;
    endif
    points(end + 1, :) = str2double (words(1:2));
    marked(end + 1, 1) = any (strcmp (words(3:end), mark));
  endfor
endfunction
