function c = compositionCount (n, L1)
% TEST-ONLY STAND-IN, slow, for the walk's tests until the compiled
% compositionCount beside the module takes its place; delete this folder then.
%
%   c = compositionCount(n, L1)
%
% The number of compositions of whole L1 >= 0 into whole n >= 1 parts,
% nchoosek(n + L1 - 1, n - 1): a double where it is at most 2^53, a uint64
% beyond that where it fits (compositionCount(14, 20) is 573166440).
  if (nargin != 2)
    print_usage ();
  endif
  whole = @(x) isa (x, "double") && isreal (x) && isscalar (x) && isfinite (x) && x == fix (x);
  if (! (whole (n) && n >= 1 && whole (L1) && L1 >= 0))
    error ("compositionList:standinArgument",
           "compositionCount: n must be a whole number >= 1 and L1 a whole number >= 0");
  endif
  % C(s + t, s) for s <= t, one factor at a time: c is C(t + k, k) after
  % step k.  Dividing by the common factor first keeps every step exact:
  % c * (t + k) / k is whole and gcd(c / g, k / g) = 1, so k / g divides t + k.
  s = min (n - 1, L1);
  t = max (n - 1, L1);
  c = uint64 (1);
  for k = 1:s
    g = gcd (c, uint64 (k));
    factor = uint64 (t + k) / (uint64 (k) / g);  % exact: see above
    if (c / g > idivide (intmax ("uint64"), factor, "floor"))
      error ("compositionList:standinTooLarge",
             "compositionCount: the count of (%d, %d) does not fit 64 bits", n, L1);
    endif
    c = (c / g) * factor;
  endfor
  if (c <= flintmax ())
    c = double (c);
  endif
endfunction

%!assert (compositionCount (14, 20), 573166440)
%!assert (compositionCount (1, 0), 1)
%!assert (compositionCount (3, 0), 1)
%!assert (compositionCount (1, 7), 1)
%!assert (compositionCount (4, 5), nchoosek (8, 3))
%!assert (class (compositionCount (30, 30)), "uint64")
%!assert (compositionCount (30, 30), uint64 (59132290782430712))
%!error id=compositionList:standinTooLarge compositionCount (40, 40)
%!error id=compositionList:standinArgument compositionCount (0, 2)
