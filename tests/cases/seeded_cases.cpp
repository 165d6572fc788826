// Writes the seeded case list that every host is run on (case_list.h),
// the same list on every machine:
//   compositionList_seeded_cases seeded.cases
// Sections: the grid of small n and L1; fractional L1 and n; values a few
// units in the last place from whole numbers, where colon snaps its end;
// non-finite inputs; the size boundaries (2^31 for the length of 1:t-1,
// 2^30 elements for an array, 2^31 rows); coefficients around 2^53, where
// the large-coefficient warning starts; and pseudo-random pairs from a fixed
// seed.  Every case is cheap: its arrays hold at most a few thousand
// elements, or it fails on a size before anything large is allocated.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr double kCap = 4000;           // elements the arrays of C may hold
constexpr double kLengthCap = 1 << 17;  // and those of P
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct List {
  std::FILE* out;
  std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
  long count = 0;
  double elements = 0;  // of all results, roughly
};

void literal(std::FILE* out, double x) {
  if (std::isnan(x))
    std::fputs("nan", out);
  else if (std::isinf(x))
    std::fputs(x < 0 ? "-inf" : "inf", out);
  else
    std::fprintf(out, "%a", x);
}

// C(m, k) for whole 0 <= k <= m, exactly while the products on the way fit
// 64 bits, and 2^100 beyond (then C(m, k) is at least 2^47, a row count no
// array holds).
double choose(double m, double k) {
  k = std::min(k, m - k);
  std::uint64_t c = 1;
  for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(k); i++) {
    std::uint64_t product;
    if (__builtin_mul_overflow(c, static_cast<std::uint64_t>(m) - i, &product)) return 0x1p100;
    c = product / (i + 1);  // C(m, i + 1) = C(m, i) (m - i) / (i + 1), a whole number
  }
  return static_cast<double>(c);
}

// log2 C(m, k), for the coefficients too large for choose.
double log2Choose(double m, double k) {
  return (std::lgamma(m + 1) - std::lgamma(k + 1) - std::lgamma(m - k + 1)) / std::log(2.0);
}

// Whether a call stays small or fails on a size before allocating much, and
// how many elements its result holds.  P = 1:h has floor(h) elements, or
// one more where colon snaps its end: beyond 2^30 of them it cannot be
// made.  C = nchoosek(P, n - 1) has C(m, n - 1) rows; 2^31 rows or more,
// or more than 2^30 elements, end the call before C is allocated.
bool cheap(double n, double L1, double& resultElements) {
  resultElements = 0;
  const double h = (n + L1) - 1;
  const bool whole = n >= 1 && n == std::floor(n);
  if (std::isnan(h)) return true;           // 1:NaN is one element
  if (h < 1) return !whole || n <= kCap;    // P is empty
  if (std::floor(h) > 0x1p30) return true;  // a length or size error
  if (std::floor(h) + 1 > kLengthCap) return false;
  if (!whole) return true;  // nchoosek rejects n before C is made
  const double k = n - 1;
  for (double m : {std::floor(h), std::floor(h) + 1}) {
    if (k > m) continue;  // no rows
    const double rows = choose(m, k);
    if (rows * (n + 1) <= kCap) {
      resultElements = std::max(resultElements, rows * n);
      continue;
    }
    if (rows >= 0x1p31 || rows * k > 0x1p30) continue;
    return false;
  }
  return true;
}

void add(List& list, double n, double L1) {
  double elements = 0;
  if (!cheap(n, L1, elements)) return;
  if (!list.seen.insert({std::bit_cast<std::uint64_t>(n), std::bit_cast<std::uint64_t>(L1)}).second)
    return;
  literal(list.out, n);
  std::fputc(' ', list.out);
  literal(list.out, L1);
  std::fputc('\n', list.out);
  list.count++;
  list.elements += elements;
}

void section(List& list, const char* title) { std::fprintf(list.out, "# %s\n", title); }

// A fixed sequence: splitmix64.
struct Random {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }  // [0, 1)
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(high - low + 1));
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  List list{std::fopen(argv[1], "w"), {}};
  if (list.out == nullptr) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 2;
  }
  std::fputs("# compositionList(n, L1) calls for every host (tests/cases/seeded_cases.cpp)\n",
             list.out);

  section(list, "grid: n = -2..9, L1 = -3..12");
  for (int n = -2; n <= 9; n++)
    for (int L1 = -3; L1 <= 12; L1++) add(list, n, L1);

  section(list, "fractional L1 and n");
  for (double n : {1.0, 2.0, 3.0, 4.0, 5.0, 0.5, 1.5, 2.5, -0.5, 1e-300})
    for (int k = -3; k <= 6; k++)
      for (double f : {0.25, 0.5, 0.75, 1.0 / 3, 0.1, 0.9, 1e-9, 0x1p-30}) add(list, n, k + f);

  section(list, "a few units in the last place from whole numbers");
  for (int n = 1; n <= 5; n++) {
    for (int k = 0; k <= 7; k++) {
      double below = k, above = k;
      for (int step = 1; step <= 4; step++) {
        below = std::nextafter(below, -kInf);
        above = std::nextafter(above, kInf);
        add(list, n, below);
        add(list, n, above);
      }
      for (double d : {0x1p-40, 0x1p-33, 1e-12, 1e-6}) {
        add(list, n, k + d);
        add(list, n, k - d);
      }
    }
    add(list, std::nextafter(static_cast<double>(n), kInf), 2);
    add(list, std::nextafter(static_cast<double>(n), -kInf), 2);
  }

  section(list, "non-finite inputs");
  for (double special : {kNaN, kInf, -kInf}) {
    for (double other : {kNaN, kInf, -kInf, 0.0, -0.0, 1.0, 2.0, 3.0, -1.0, 0.5, -0.5, 1e300}) {
      add(list, special, other);
      add(list, other, special);
    }
  }

  section(list, "size boundaries");
  const double two31 = 2147483648.0, two30 = 1073741824.0;
  for (double n : {0.0, 0.5, 1.0, 2.0, 3.0}) {
    for (double h : {two31 - 1, two31 - 0.5, two31, two31 + 1, two30 + 1, two30 + 2, 3e9, 1e300}) {
      add(list, n, h - n + 1);  // (n + L1) - 1 is h
    }
  }
  for (double n : {two31 - 1, two31, two31 + 1, 1e10}) add(list, n, 1);
  add(list, -two31, two31 + 5);
  // Rows or elements of C just beyond what an array holds: (3, 65534) has
  // C(65536, 2) = 2147450880 rows, twice that many elements; (3, 65535)
  // C(65537, 2), 2^31 rows and more; (3, 32767) C(32769, 2) rows, just over
  // 2^30 elements.
  const std::pair<double, double> kRowBoundaries[] = {
      {21, 20},   {17, 17},   {16, 16},   {3, 32767}, {3, 32767.5},
      {3, 46340}, {3, 65534}, {3, 65535}, {4, 2000},  {2, 0x1p30}};
  for (const auto& [n, L1] : kRowBoundaries) add(list, n, L1);

  section(list, "coefficients around 2^53 (the large-coefficient warning)");
  for (int m = 50; m <= 130; m++) {
    for (int k = 1; k < m; k++) {
      const double log2c = log2Choose(m, k);
      if (log2c >= 52.0 && log2c <= 54.5) add(list, k + 1, m - k);
    }
  }
  const std::pair<double, double> kLargeCoefficients[] = {
      {31, 40}, {40, 31}, {1501, 1500}, {600, 600}, {1000, 2.5}};
  for (const auto& [n, L1] : kLargeCoefficients) add(list, n, L1);

  section(list, "pseudo-random pairs (seed 20140301)");
  Random random{20140301};
  const double specials[] = {0.0,  -0.0,  1.0,    2.0,       3.0,   0.5,   -1.0,     kNaN,
                             kInf, -kInf, 1e-300, 0x1p-1074, 1e300, two31, two31 - 1};
  auto draw = [&](bool forN) -> double {
    switch (random.between(0, 5)) {
      case 0:
        return specials[random.between(0, std::size(specials) - 1)];
      case 1:
        return static_cast<double>(random.between(forN ? -1 : -4, forN ? 8 : 14));
      case 2:
        return random.between(-4, 14) + random.unit();
      case 3:
        return std::nextafter(static_cast<double>(random.between(0, 9)),
                              random.between(0, 1) ? kInf : -kInf);
      case 4:
        return (random.unit() - 0.25) * 20;
    }
    return std::ldexp(random.unit() * 2 - 1, static_cast<int>(random.between(-1080, 1030)));
  };
  while (list.count < 2500) add(list, draw(true), draw(false));

  std::fclose(list.out);
  std::fprintf(stderr, "%s: %ld cases, about %.0f result elements\n", argv[1], list.count,
               list.elements);
  return 0;
}
