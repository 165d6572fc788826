// The writing of the result alone, into touched memory: the module's two
// row writers (the combinatorics core's writeInRuns and writeRowByRow, with
// P = 1:p, as the module calls them for whole ends), the floor's row
// writer (floor_writer.h) and the column writer
// (column_writer.h), each beside memset of the same bytes, the least that
// writing them can cost.
//   writer_bench check              every writer against the module's
//                                   runs, bit for bit, at many (n, L1)
//   writer_bench time [ROUNDS]      median and least of ROUNDS writes (9)
//                                   at (8, 24), (4, 400), (10, 20), (16, 12)
//   writer_bench time ROUNDS N L1   the same at one point
// Every write goes into one block, written whole before the timing, so no
// page is made while timed.
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/column_writer.h"
#include "bench/floor_writer.h"
#include "enumeration/enumeration.h"

namespace {

// ---- The module's row writers. ---------------------------------------------
// out = diff([0, C, total], 1, 2) - 1 with C = nchoosek(1:p, q), total =
// p + 1: the core's writers from the first combination, with P = 1:p
// (value(x) = x), as the module calls them.

void moduleRows(std::size_t rows, std::int32_t q, std::int32_t p, double total, std::int32_t* index,
                double* result, bool inRuns) {
  firstCombination(index, q, p);
  const combinatorics::RowSpan<std::int32_t> span{p, q, rows};
  const auto value = [](std::int32_t x) { return static_cast<double>(x); };
  if (inRuns) {
    combinatorics::writeInRuns(span, index, total, value, result);
  } else {
    combinatorics::writeRowByRow(span, index, total, value, result);
  }
}

// ---- The writers under test. ----------------------------------------------

enum class Writer { kMemset, kRuns, kRowByRow, kFloor, kColumns };
constexpr Writer kWriters[] = {Writer::kMemset, Writer::kRuns, Writer::kRowByRow, Writer::kFloor,
                               Writer::kColumns};

const char* nameOf(Writer writer) {
  // clang-format off
  switch (writer) {
    case Writer::kMemset:    return "memset";
    case Writer::kRuns:      return "module runs";
    case Writer::kRowByRow:  return "module row by row";
    case Writer::kFloor:     return "floor rows";
    case Writer::kColumns:   return "columns";
  }
  // clang-format on
  return "";
}

// Writes list(n, L1) with the writer; the module's in the bars' terms:
// q = n - 1 bars among p = n + L1 - 1 positions, total = n + L1.
void write(Writer writer, std::int32_t n, std::int32_t L1, std::size_t rows, double* out) {
  const std::int32_t q = n - 1;
  const std::int32_t p = n + L1 - 1;
  std::vector<std::int32_t> index(static_cast<std::size_t>(std::max(q, 1)));
  switch (writer) {
    case Writer::kMemset:
      std::memset(out, 0x40, rows * static_cast<std::size_t>(n) * sizeof(double));
      break;
    case Writer::kRuns:
      moduleRows(rows, q, p, n + L1, index.data(), out, true);
      break;
    case Writer::kRowByRow:
      moduleRows(rows, q, p, n + L1, index.data(), out, false);
      break;
    case Writer::kFloor:
      bench::writeCompositions(n, L1, rows, out);
      break;
    case Writer::kColumns:
      bench::writeCompositionColumns(n, L1, out);
      break;
  }
}

// Every writer's matrix, bit for bit the module's runs, for n = 1..12 with
// L1 = 0..40 (fewer as n grows, to keep it quick) and a few wide ones.
int check() {
  struct Point {
    std::int32_t n, L1;
  };
  std::vector<Point> points;
  for (std::int32_t n = 1; n <= 12; n++)
    for (std::int32_t L1 = 0; L1 <= (n <= 4 ? 40 : n <= 8 ? 20 : 12); L1++)
      points.push_back({n, L1});
  for (const Point extra : {Point{2, 100000}, Point{3, 1000}, Point{16, 6}, Point{24, 3}})
    points.push_back(extra);
  int failures = 0;
  for (const Point point : points) {
    const std::size_t rows = static_cast<std::size_t>(bench::compositionRows(point.n, point.L1));
    const std::size_t count = rows * static_cast<std::size_t>(point.n);
    std::vector<double> reference(count, -1.0);
    write(Writer::kRuns, point.n, point.L1, rows, reference.data());
    for (const Writer writer : kWriters) {
      if (writer == Writer::kMemset || writer == Writer::kRuns) continue;
      std::vector<double> got(count, -1.0);
      write(writer, point.n, point.L1, rows, got.data());
      if (std::memcmp(got.data(), reference.data(), count * sizeof(double)) != 0) {
        std::printf("differs: %s at (%d, %d)\n", nameOf(writer), point.n, point.L1);
        failures++;
      }
    }
  }
  std::printf("%zu points, %zu writers each: %d differences\n", points.size(),
              std::size(kWriters) - 2, failures);
  return failures == 0 ? 0 : 1;
}

double secondsOf(Writer writer, std::int32_t n, std::int32_t L1, std::size_t rows, double* out) {
  const auto start = std::chrono::steady_clock::now();
  write(writer, n, L1, rows, out);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(end - start).count();
}

// The writers take turns, round after round, so that each meets the machine
// as the others do.
void timePoint(std::int32_t n, std::int32_t L1, int rounds) {
  const std::size_t rows = static_cast<std::size_t>(bench::compositionRows(n, L1));
  const std::size_t bytes = rows * static_cast<std::size_t>(n) * sizeof(double);
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) {
    std::perror("mmap");
    std::exit(1);
  }
  std::memset(block, 0, bytes);  // every page made before the timing
  std::vector<std::vector<double>> seconds(std::size(kWriters));
  for (int round = 0; round < rounds; round++) {
    for (std::size_t w = 0; w < std::size(kWriters); w++)
      seconds[w].push_back(secondsOf(kWriters[w], n, L1, rows, static_cast<double*>(block)));
  }
  std::vector<double> medians;
  for (auto& samples : seconds) {
    std::sort(samples.begin(), samples.end());
    medians.push_back(samples[samples.size() / 2]);
  }
  std::printf("(%d, %d): %zu rows, %.1f MB\n", n, L1, rows, static_cast<double>(bytes) / 1e6);
  for (std::size_t w = 0; w < std::size(kWriters); w++) {
    std::printf("  %-18s median %8.2f ms  least %8.2f ms  %6.2f GB/s  %5.2f x memset\n",
                nameOf(kWriters[w]), medians[w] * 1e3, seconds[w].front() * 1e3,
                static_cast<double>(bytes) / medians[w] / 1e9, medians[w] / medians[0]);
  }
  munmap(block, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "check") == 0) return check();
  if (argc >= 2 && std::strcmp(argv[1], "time") == 0 && (argc == 2 || argc == 3 || argc == 5)) {
    const int rounds = argc >= 3 ? std::atoi(argv[2]) : 9;
    if (argc == 5) {
      timePoint(std::atoi(argv[3]), std::atoi(argv[4]), rounds);
      return 0;
    }
    timePoint(8, 24, rounds);
    timePoint(4, 400, rounds);
    timePoint(10, 20, rounds);
    timePoint(16, 12, rounds);
    return 0;
  }
  std::fprintf(stderr, "usage: writer_bench check | time [ROUNDS [N L1]]\n");
  return 2;
}
