// The combinatorics core on its own, as the block functions use it:
// unranking a row (the first row of a block) and ranking one, at ranks of
// the lists (21, 20), 137,846,528,820 rows, and (34, 34), 1.4e19, and
// writing a block of m rows from any rank beside the same m rows from the
// first (the module's whole list), both into touched memory, so that the
// figures compare the writing alone.
//
//   build-perf/bench/block_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "combinatorics/compositions.h"
#include "combinatorics/row_writer.h"

namespace {

// Unranking rank r (0-based) of (n, L1): the bars of that row.
void BM_Unrank(benchmark::State& state) {
  const auto n = static_cast<std::uint64_t>(state.range(0));
  const auto L1 = static_cast<std::uint64_t>(state.range(1));
  const auto rank = static_cast<std::uint64_t>(state.range(2));
  std::vector<std::uint64_t> bars(n - 1);
  for (auto _ : state) {
    combinatorics::barsOfRow(n, L1, rank, bars.data());
    benchmark::DoNotOptimize(bars.data());
    benchmark::ClobberMemory();
  }
}

// Ranking that row again.
void BM_Rank(benchmark::State& state) {
  const auto n = static_cast<std::uint64_t>(state.range(0));
  const auto L1 = static_cast<std::uint64_t>(state.range(1));
  const auto rank = static_cast<std::uint64_t>(state.range(2));
  std::vector<std::uint64_t> bars(n - 1);
  combinatorics::barsOfRow(n, L1, rank, bars.data());
  std::vector<std::uint64_t> parts;
  std::uint64_t left = 0;
  for (std::uint64_t bar : bars) {
    parts.push_back(bar - left - 1);
    left = bar;
  }
  parts.push_back(n + L1 - left - 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(combinatorics::rankOfParts(n, L1, parts.data()));
  }
}

void setElements(benchmark::State& state, std::uint64_t elements) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(elements));
  state.counters["ns_per_element"] =
      benchmark::Counter(static_cast<double>(state.iterations() * elements),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// m rows of (n, L1') from rank r, as compositionBlock writes them (and,
// from rank 0 of the list whole, as the module writes its whole ends), into
// a block written before.
void BM_BlockFromRank(benchmark::State& state) {
  const auto n = static_cast<std::uint64_t>(state.range(0));
  const auto L1 = static_cast<std::uint64_t>(state.range(1));
  const auto rank = static_cast<std::uint64_t>(state.range(2));
  const auto rows = static_cast<std::size_t>(state.range(3));
  std::vector<double> block(rows * n, 1.0);
  std::vector<std::uint64_t> index(n);
  for (auto _ : state) {
    combinatorics::writeListRows(n, L1, rank, rows, index.data(), block.data());
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  setElements(state, rows * n);
}

}  // namespace

// clang-format off
BENCHMARK(BM_Unrank)->ArgNames({"n", "L1", "rank"})
    ->Args({21, 20, 0})->Args({21, 20, 100000000000})->Args({21, 20, 137846528819})
    ->Args({34, 34, 9007199254740993})->Args({3, 1000000000, 123456789012345678})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rank)->ArgNames({"n", "L1", "rank"})
    ->Args({21, 20, 100000000000})->Args({34, 34, 9007199254740993})
    ->Unit(benchmark::kMicrosecond);
// m = the rows of the module's (n, L1): (8, 24) 2,629,575 rows, (10, 20)
// 10,015,005, (16, 12) 17,383,860, from rank 0 (the module's whole list),
// and from a third of the way into a longer list of the same n.
BENCHMARK(BM_BlockFromRank)->ArgNames({"n", "L1", "rank", "m"})
    ->Args({8, 24, 0, 2629575})->Args({8, 40, 20963833, 2629575})
    ->Args({10, 20, 0, 10015005})->Args({10, 40, 684818544, 10015005})
    ->Args({16, 12, 0, 17383860})->Args({16, 20, 1082647720, 17383860})
    ->Args({21, 20, 100000000000, 10015005})
    ->Unit(benchmark::kMillisecond);
// clang-format on

BENCHMARK_MAIN();
