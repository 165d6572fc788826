// The writing of the result alone, into touched memory, beside memset of
// the same bytes, the least that writing them can cost: the combinatorics
// core's one writer (writeListRows) as the module calls it for whole ends,
// and each of its ways forced (in columns, from the cursor in runs, row by
// row), with the floor's row writer (floor_writer.h); then a block of as
// many rows from a third into a list of the same n three times as long,
// as compositionBlock writes it, in five element types.
//   writer_bench check              every writer against the cursor, bit
//                                   for bit, at many (n, L1) and ranges
//   writer_bench time [ROUNDS]      ROUNDS samples (15) of each writer at
//                                   (8, 24), (4, 400), (10, 20), (16, 12)
//   writer_bench time ROUNDS N L1   the same at one point
//   writer_bench choice [ROUNDS]    small blocks in cache, columns against
//                                   the cursor: where the one writer's
//                                   choice (columnsPay) changes
// Every write goes into one block, written whole before the timing, so no
// page is made while timed.  The machine is shared, so each sample is
// taken between two memsets of the same bytes, and is read as its ratio to
// their mean: the median of those ratios, and their quartiles, are what
// the writer costs beside memset.
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/floor_writer.h"
#include "combinatorics/compositions.h"
#include "combinatorics/row_writer.h"

namespace {

using combinatorics::columns::rowsOf;

// ---- The writers -----------------------------------------------------------

enum class Writer { kOneWriter, kColumns, kCursor, kRuns, kRowByRow, kFloor };

const char* nameOf(Writer writer) {
  // clang-format off
  switch (writer) {
    case Writer::kOneWriter: return "one writer";
    case Writer::kColumns:   return "columns";
    case Writer::kCursor:    return "cursor";
    case Writer::kRuns:      return "cursor, runs";
    case Writer::kRowByRow:  return "cursor, rows";
    case Writer::kFloor:     return "floor rows";
  }
  // clang-format on
  return "";
}

// Rows first .. first + count - 1 of list(n, L1) in Element by the writer
// (the floor writes doubles, whole lists only).  The cursor takes runs or
// rows as it chooses (writeRowsFromCursor); its two ways forced form a
// double block's parts in doubles as it does.
template <typename Element>
void write(Writer writer, std::uint64_t n, std::uint64_t L1, std::uint64_t first,
           std::uint64_t count, Element* out) {
  std::vector<std::uint64_t> index(n);
  const combinatorics::RowSpan<std::uint64_t> span{n - 1 + L1, n - 1, count};
  const auto cursor = [&](bool inRuns) {
    combinatorics::barsOfRow(n, L1, first, index.data());
    const auto ways = [&](auto total, auto value) {
      if (inRuns) {
        combinatorics::writeInRuns(span, index.data(), total, value, out);
      } else {
        combinatorics::writeRowByRow(span, index.data(), total, value, out);
      }
    };
    if constexpr (std::is_same_v<Element, double>) {
      ways(static_cast<double>(n + L1),
           [](std::uint64_t x) { return static_cast<double>(static_cast<std::int64_t>(x)); });
    } else {
      ways(n + L1, [](std::uint64_t x) { return x; });
    }
  };
  switch (writer) {
    case Writer::kOneWriter:
      combinatorics::writeListRows(n, L1, first, count, index.data(), out);
      break;
    case Writer::kColumns:
      combinatorics::columns::writeColumns(n, L1, rowsOf(n, L1), first, count, out);
      break;
    case Writer::kCursor:
      combinatorics::writeRowsFromCursor(n, L1, first, count, index.data(), out);
      break;
    case Writer::kRuns:
      cursor(true);
      break;
    case Writer::kRowByRow:
      cursor(false);
      break;
    case Writer::kFloor:
      if constexpr (std::is_same_v<Element, double>) {
        bench::writeCompositions(static_cast<std::int32_t>(n), static_cast<std::int32_t>(L1), count,
                                 out);
      }
      break;
  }
}

// ---- The check -------------------------------------------------------------

// Every writer bit for bit the cursor's rows (row by row, itself checked
// against brute force by the unit tests): whole lists for n = 1..12 with
// L1 = 0..40 (fewer as n grows) and a few wide ones, the floor among them;
// and in five types the ranges the timing writes, at smaller lists.
template <typename Element>
int checkRange(Writer writer, std::uint64_t n, std::uint64_t L1, std::uint64_t first,
               std::uint64_t count) {
  std::vector<Element> reference(count * n, Element(99));
  std::vector<Element> got(count * n, Element(99));
  write(Writer::kRowByRow, n, L1, first, count, reference.data());
  write(writer, n, L1, first, count, got.data());
  if (got == reference) return 0;
  std::printf("differs: %s at (%llu, %llu) rows %llu + %llu\n", nameOf(writer),
              static_cast<unsigned long long>(n), static_cast<unsigned long long>(L1),
              static_cast<unsigned long long>(first), static_cast<unsigned long long>(count));
  return 1;
}

int check() {
  struct Point {
    std::uint64_t n, L1;
  };
  std::vector<Point> points;
  for (std::uint64_t n = 1; n <= 12; n++)
    for (std::uint64_t L1 = 0; L1 <= (n <= 4 ? 40 : n <= 8 ? 20 : 12); L1++)
      points.push_back({n, L1});
  for (const Point extra : {Point{2, 100000}, Point{3, 1000}, Point{16, 6}, Point{24, 3}})
    points.push_back(extra);
  int failures = 0;
  int checks = 0;
  for (const Point point : points) {
    const std::uint64_t rows = rowsOf(point.n, point.L1);
    for (const Writer writer :
         {Writer::kOneWriter, Writer::kColumns, Writer::kRuns, Writer::kFloor}) {
      failures += checkRange<double>(writer, point.n, point.L1, 0, rows);
      checks++;
    }
  }
  for (const Point point : {Point{8, 14}, Point{4, 120}, Point{10, 11}, Point{16, 7}}) {
    const std::uint64_t rows = rowsOf(point.n, point.L1);
    for (const Writer writer : {Writer::kOneWriter, Writer::kColumns, Writer::kCursor}) {
      const std::uint64_t first = rows / 3;
      const std::uint64_t count = rows / 3;
      failures += checkRange<double>(writer, point.n, point.L1, first, count);
      failures += checkRange<float>(writer, point.n, point.L1, first, count);
      failures += checkRange<std::int32_t>(writer, point.n, point.L1, first, count);
      failures += checkRange<std::int16_t>(writer, point.n, point.L1, first, count);
      failures += checkRange<std::uint8_t>(writer, point.n, point.L1, first, count);
      checks += 5;
    }
  }
  std::printf("%d writes checked: %d differences\n", checks, failures);
  return failures == 0 ? 0 : 1;
}

// ---- The timing ------------------------------------------------------------

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One line of the table: a write of `bytes` bytes into the block.
struct Job {
  std::string what;
  std::size_t bytes;
  std::function<void()> run;
};

// Each job's samples, the jobs taking turns round after round, each sample
// between two memsets of its bytes; a line per job: the median time, the
// median memset time, and the median and quartiles of the ratios.
void timeJobs(const std::vector<Job>& jobs, int rounds, void* block) {
  std::vector<std::vector<double>> seconds(jobs.size());
  std::vector<std::vector<double>> memsets(jobs.size());
  std::vector<std::vector<double>> ratios(jobs.size());
  const auto memsetSeconds = [block](std::size_t bytes) {
    const double start = now();
    std::memset(block, 0x40, bytes);
    return now() - start;
  };
  for (int round = 0; round < rounds; round++) {
    for (std::size_t j = 0; j < jobs.size(); j++) {
      const double before = memsetSeconds(jobs[j].bytes);
      const double start = now();
      jobs[j].run();
      const double took = now() - start;
      const double after = memsetSeconds(jobs[j].bytes);
      seconds[j].push_back(took);
      memsets[j].push_back((before + after) / 2);
      ratios[j].push_back(took / ((before + after) / 2));
    }
  }
  const auto at = [](std::vector<double>& samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1))];
  };
  std::printf("  %-32s %10s %10s %7s  %s\n", "writer", "median ms", "memset ms", "ratio",
              "ratio's quartiles, least .. most");
  for (std::size_t j = 0; j < jobs.size(); j++) {
    std::printf("  %-32s %10.2f %10.2f %7.2f  %.2f %.2f .. %.2f %.2f\n", jobs[j].what.c_str(),
                at(seconds[j], 0.5) * 1e3, at(memsets[j], 0.5) * 1e3, at(ratios[j], 0.5),
                at(ratios[j], 0.25), at(ratios[j], 0.75), at(ratios[j], 0.0), at(ratios[j], 1.0));
  }
}

template <typename Element>
Job deepJob(const char* type, Writer writer, std::uint64_t n, std::uint64_t L1, std::uint64_t first,
            std::uint64_t count, void* block) {
  return Job{std::string(type) + ", " + nameOf(writer), count * n * sizeof(Element),
             [=] { write(writer, n, L1, first, count, static_cast<Element*>(block)); }};
}

// The list of (n, L1) whole, then a block of as many rows from a third into
// the first list of the same n with three times as many rows or more.
void timePoint(std::uint64_t n, std::uint64_t L1, int rounds) {
  const std::uint64_t rows = rowsOf(n, L1);
  std::uint64_t longer = L1 + 1;
  while (rowsOf(n, longer) < 3 * rows) longer++;
  const std::uint64_t deep = rowsOf(n, longer) / 3;
  const std::size_t bytes = rows * n * sizeof(double);
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) {
    std::perror("mmap");
    std::exit(1);
  }
  std::memset(block, 0, bytes);  // every page made before the timing
  std::vector<Job> whole;
  for (const Writer writer :
       {Writer::kOneWriter, Writer::kColumns, Writer::kRuns, Writer::kRowByRow, Writer::kFloor}) {
    whole.push_back(Job{std::string("double, ") + nameOf(writer), bytes,
                        [=] { write(writer, n, L1, 0, rows, static_cast<double*>(block)); }});
  }
  std::printf("(%llu, %llu): %llu rows, %.1f MB, whole\n", static_cast<unsigned long long>(n),
              static_cast<unsigned long long>(L1), static_cast<unsigned long long>(rows),
              static_cast<double>(bytes) / 1e6);
  timeJobs(whole, rounds, block);
  std::vector<Job> blocks;
  for (const Writer writer : {Writer::kOneWriter, Writer::kColumns, Writer::kCursor}) {
    blocks.push_back(deepJob<double>("double", writer, n, longer, deep, rows, block));
    blocks.push_back(deepJob<float>("single", writer, n, longer, deep, rows, block));
    blocks.push_back(deepJob<std::int32_t>("int32", writer, n, longer, deep, rows, block));
    blocks.push_back(deepJob<std::int16_t>("int16", writer, n, longer, deep, rows, block));
    if (longer <= 255)
      blocks.push_back(deepJob<std::uint8_t>("uint8", writer, n, longer, deep, rows, block));
  }
  std::printf("(%llu, %llu): rows %llu + %llu of (%llu, %llu)\n",
              static_cast<unsigned long long>(n), static_cast<unsigned long long>(L1),
              static_cast<unsigned long long>(deep + 1), static_cast<unsigned long long>(rows),
              static_cast<unsigned long long>(n), static_cast<unsigned long long>(longer));
  timeJobs(blocks, rounds, block);
  munmap(block, bytes);
}

// ---- The choice ------------------------------------------------------------

// The least seconds per write over `rounds` rounds of enough writes to
// take about a millisecond each, into a block that stays in cache.
template <typename Element>
double leastSeconds(Writer writer, std::uint64_t n, std::uint64_t L1, std::uint64_t first,
                    std::uint64_t count, int rounds, std::vector<Element>& out) {
  const std::uint64_t writes = std::max<std::uint64_t>(1, 1000000 / (count * n + 100));
  double least = 1e9;
  for (int round = 0; round < rounds; round++) {
    const double start = now();
    for (std::uint64_t w = 0; w < writes; w++) write(writer, n, L1, first, count, out.data());
    least = std::min(least, (now() - start) / static_cast<double>(writes));
  }
  return least;
}

// Blocks of `count` rows, from the first row and from a third into a list
// with at least three times as many, for n from 2 to 256: the columns'
// time and its ratio to the cursor's (writeRowsFromCursor), in double and
// int16, and whether columnsPay takes the columns.
void choice(int rounds) {
  std::printf("%4s %6s %8s %7s | %8s %9s %9s %9s %9s | %s\n", "n", "L1", "first", "count",
              "elements", "double", "(ratio)", "int16", "(ratio)", "columnsPay");
  std::vector<double> doubles(1 << 22);
  std::vector<std::int16_t> shorts(1 << 22);
  for (const std::uint64_t n : {2, 3, 4, 6, 8, 12, 16, 24, 32, 64, 128, 256}) {
    for (const std::uint64_t count : {100, 300, 1000, 3000, 10000, 30000}) {
      if (count * n > doubles.size()) continue;
      std::uint64_t L1 = 1;
      while (rowsOf(n, L1) < 3 * count + 3) L1++;
      for (const std::uint64_t first : {std::uint64_t{0}, rowsOf(n, L1) / 3}) {
        const double columns = leastSeconds(Writer::kColumns, n, L1, first, count, rounds, doubles);
        const double cursor = leastSeconds(Writer::kCursor, n, L1, first, count, rounds, doubles);
        const double columns16 =
            leastSeconds(Writer::kColumns, n, L1, first, count, rounds, shorts);
        const double cursor16 = leastSeconds(Writer::kCursor, n, L1, first, count, rounds, shorts);
        std::printf("%4llu %6llu %8llu %7llu | %8llu %7.1fus %9.2f %7.1fus %9.2f | %d\n",
                    static_cast<unsigned long long>(n), static_cast<unsigned long long>(L1),
                    static_cast<unsigned long long>(first), static_cast<unsigned long long>(count),
                    static_cast<unsigned long long>(count * n), columns * 1e6, columns / cursor,
                    columns16 * 1e6, columns16 / cursor16,
                    combinatorics::columnsPay(n, L1, count, 8));
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "check") == 0) return check();
  if (argc >= 2 && std::strcmp(argv[1], "choice") == 0) {
    choice(argc >= 3 ? std::atoi(argv[2]) : 5);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "time") == 0 && (argc == 2 || argc == 3 || argc == 5)) {
    const int rounds = argc >= 3 ? std::atoi(argv[2]) : 15;
    if (argc == 5) {
      timePoint(std::strtoull(argv[3], nullptr, 10), std::strtoull(argv[4], nullptr, 10), rounds);
      return 0;
    }
    timePoint(8, 24, rounds);
    timePoint(4, 400, rounds);
    timePoint(10, 20, rounds);
    timePoint(16, 12, rounds);
    return 0;
  }
  std::fprintf(stderr, "usage: writer_bench check | time [ROUNDS [N L1]] | choice [ROUNDS]\n");
  return 2;
}
