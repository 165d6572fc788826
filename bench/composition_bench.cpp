// The module's whole call through mexFunction over the recording host,
// beside the floor: the same matrix written once into a fresh block of the
// same allocator (emlrtCallocMex of the stand-in run-time, as the module's
// result block).  Each size registers the floor, then the module; with
// repetitions, bench/run_recording_bench.sh shuffles all runs so that the
// two see the same machine, and bench/ratios.py turns the JSON output into
// median ns per element and module / floor ratios.
//
//   bench/run_recording_bench.sh build-perf    (see there for the options)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/floor_writer.h"
#include "host/emlrt.h"
#include "hosts/recording/recording.h"
#include "tests/support/call.h"

namespace {

// The recording host logs every host call of every call: forget the log
// now and then, outside the timing, so that it does not grow without end.
constexpr std::int64_t kResetEvery = 64;

void resetNowAndThen(benchmark::State& state, std::int64_t iteration) {
  if (iteration % kResetEvery != kResetEvery - 1) return;
  state.PauseTiming();
  recording::reset();
  state.ResumeTiming();
}

void setElements(benchmark::State& state, std::int64_t n, std::int64_t L1) {
  const std::int64_t elements = bench::compositionRows(n, L1) * n;
  state.SetItemsProcessed(state.iterations() * elements);
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["ns_per_element"] =
      benchmark::Counter(static_cast<double>(state.iterations() * elements),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One call of y = compositionList(n, L1), the output and the inputs
// destroyed again.
void BM_Module(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const std::int64_t L1 = state.range(1);
  recording::reset();
  std::int64_t iteration = 0;
  for (auto _ : state) {
    const mxArray* inputs[2] = {recording::makeDouble(static_cast<double>(n)),
                                recording::makeDouble(static_cast<double>(L1))};
    const support::Outcome y = support::callModule(inputs);
    benchmark::DoNotOptimize(recording::doubleData(y.result));
    benchmark::ClobberMemory();
    recording::destroy(y.result);
    recording::destroy(inputs[0]);
    recording::destroy(inputs[1]);
    resetNowAndThen(state, iteration++);
  }
  recording::reset();
  setElements(state, n, L1);
}

// The floor: a fresh zeroed block of the run-time allocator, the matrix
// written into it once, the block released.
void BM_Floor(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const std::int64_t L1 = state.range(1);
  const std::size_t rows = static_cast<std::size_t>(bench::compositionRows(n, L1));
  const std::size_t elements = rows * static_cast<std::size_t>(n);
  recording::reset();
  std::int64_t iteration = 0;
  for (auto _ : state) {
    double* block = static_cast<double*>(emlrtCallocMex(elements, sizeof(double)));
    bench::writeCompositions(static_cast<std::int32_t>(n), static_cast<std::int32_t>(L1), rows,
                             block);
    benchmark::DoNotOptimize(block);
    benchmark::ClobberMemory();
    emlrtFreeMex(block);
    resetNowAndThen(state, iteration++);
  }
  recording::reset();
  setElements(state, n, L1);
}

// An empty call: the inputs made and destroyed, no module.  (3, 2) beside
// it shows what a small call costs above the call itself.
void BM_EmptyCall(benchmark::State& state) {
  for (auto _ : state) {
    const mxArray* inputs[2] = {recording::makeDouble(3.0), recording::makeDouble(2.0)};
    benchmark::DoNotOptimize(inputs[0]);
    recording::destroy(inputs[0]);
    recording::destroy(inputs[1]);
  }
}

// The module and the floor agree on every element of a mid-sized result:
// a benchmark of a wrong answer measures nothing.
bool floorMatchesModule(std::int32_t n, std::int32_t L1) {
  recording::reset();
  const support::Outcome y = support::callModule({static_cast<double>(n), static_cast<double>(L1)});
  if (y.result == nullptr) return false;
  const std::size_t rows = static_cast<std::size_t>(bench::compositionRows(n, L1));
  const std::size_t elements = rows * static_cast<std::size_t>(n);
  double* expected = static_cast<double*>(std::calloc(elements, sizeof(double)));
  bench::writeCompositions(n, L1, rows, expected);
  const bool same =
      recording::dims(y.result) == std::vector<std::int32_t>{static_cast<std::int32_t>(rows), n} &&
      std::memcmp(expected, recording::doubleData(y.result), elements * sizeof(double)) == 0;
  std::free(expected);
  recording::reset();
  return same;
}

// (n, L1) and the number of elements of the result:
//   (3, 2) 18 · (2, 50000) 1.0e5 · (3, 1000) 1.5e6 · (5, 60) 3.2e6 · (8, 24) 2.1e7
//   (4, 400) 4.3e7 · (10, 20) 1.0e8 · (16, 12) 2.8e8
struct Size {
  std::int32_t n;
  std::int32_t L1;
};
constexpr Size kSizes[] = {{3, 2},  {2, 50000}, {3, 1000}, {5, 60},
                           {8, 24}, {4, 400},   {10, 20},  {16, 12}};

}  // namespace

// Floor and module of one size side by side: registered as a pair, so that
// even without shuffling they run one after the other.
int main(int argc, char** argv) {
  if (!floorMatchesModule(10, 7) || !floorMatchesModule(3, 2) || !floorMatchesModule(1, 5)) {
    std::fprintf(stderr, "the floor's matrix is not the module's\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("BM_EmptyCall", BM_EmptyCall)->Unit(benchmark::kMicrosecond);
  for (const Size& size : kSizes) {
    const bool small = size.n == 3 && size.L1 == 2;
    for (auto* bm : {benchmark::RegisterBenchmark("BM_Floor", BM_Floor),
                     benchmark::RegisterBenchmark("BM_Module", BM_Module)}) {
      bm->ArgNames({"n", "L1"})->Args({size.n, size.L1});
      bm->Unit(small ? benchmark::kMicrosecond : benchmark::kMillisecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
