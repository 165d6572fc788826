// The C floors of the peers benchmark (bench/peers.py): the composition
// matrix of (n, L1) written once (floor_writer.h), one call per process,
// into one of three kinds of memory:
//   fresh     a block just mapped, its 4 KiB pages made and zeroed by the
//             kernel at their first touch
//   huge      the same with its whole 2 MiB spans advised for huge pages
//   touched   a block written once before the timing, so that only the
//             writing itself counts
//   floor_write N L1 KIND IDLE [FILE]     e.g. floor_write 10 20 huge 5
// sleeps IDLE seconds, then maps (fresh, huge) and writes the matrix, and
// prints the seconds that took ("0.0661"); with FILE it also writes the
// matrix there as column-major doubles, for the benchmark's check.
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/floor_writer.h"
#include "bench/fresh_block.h"

int main(int argc, char** argv) {
  const bool known =
      argc >= 5 && (std::strcmp(argv[3], "fresh") == 0 || std::strcmp(argv[3], "huge") == 0 ||
                    std::strcmp(argv[3], "touched") == 0);
  if (!known || argc > 6) {
    std::fprintf(stderr, "usage: floor_write N L1 fresh|huge|touched IDLE [FILE]\n");
    return 2;
  }
  const auto n = static_cast<std::int32_t>(std::atoi(argv[1]));
  const auto L1 = static_cast<std::int32_t>(std::atoi(argv[2]));
  const bool touched = std::strcmp(argv[3], "touched") == 0;
  const bool huge = std::strcmp(argv[3], "huge") == 0;
  const unsigned idle = static_cast<unsigned>(std::atoi(argv[4]));
  const std::size_t rows = static_cast<std::size_t>(bench::compositionRows(n, L1));
  const std::size_t bytes = rows * static_cast<std::size_t>(n) * sizeof(double);

  void* block = nullptr;
  if (touched) {
    block = bench::mapFreshBlock(bytes, false);
    if (block != nullptr) std::memset(block, 0, bytes);  // every page made before the timing
  }
  sleep(idle);
  const auto start = std::chrono::steady_clock::now();
  if (!touched) block = bench::mapFreshBlock(bytes, huge);
  if (block == nullptr) {
    std::perror("mmap");
    return 1;
  }
  bench::writeCompositions(n, L1, rows, static_cast<double*>(block));
  const auto end = std::chrono::steady_clock::now();
  std::printf("%.9g\n", std::chrono::duration<double>(end - start).count());

  if (argc == 6) {
    std::FILE* file = std::fopen(argv[5], "wb");
    if (file == nullptr || std::fwrite(block, 1, bytes, file) != bytes || std::fclose(file) != 0) {
      std::perror(argv[5]);
      return 1;
    }
  }
  munmap(block, bytes);
  return 0;
}
