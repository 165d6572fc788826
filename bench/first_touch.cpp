// The first touch of fresh memory with and without huge-page advice: the
// figures behind the advice policy of hosts/pages/large_blocks.h.
//   first_touch BYTES ADVICE IDLE CALLS     e.g. first_touch 800000000 1 5 4
// maps BYTES of fresh memory CALLS times, each after IDLE seconds of
// sleep, advises its whole 2 MiB spans for huge pages when ADVICE is 1,
// writes every double of it once, unmaps it, and prints the seconds each
// write took on one line ("0.101 0.583 0.177 0.098").
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "bench/fresh_block.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: first_touch BYTES ADVICE IDLE CALLS\n");
    return 2;
  }
  const std::size_t bytes = std::strtoull(argv[1], nullptr, 10);
  const bool advice = std::atoi(argv[2]) != 0;
  const unsigned idle = static_cast<unsigned>(std::atoi(argv[3]));
  const int calls = std::atoi(argv[4]);
  for (int call = 0; call < calls; call++) {
    sleep(idle);
    const auto start = std::chrono::steady_clock::now();
    void* block = bench::mapFreshBlock(bytes, advice);
    if (block == nullptr) {
      std::perror("mmap");
      return 1;
    }
    double* elements = static_cast<double*>(block);
    for (std::size_t i = 0; i < bytes / sizeof(double); i++)
      elements[i] = static_cast<double>(i & 15);
    const auto end = std::chrono::steady_clock::now();
    munmap(block, bytes);
    std::printf("%s%.3f", call > 0 ? " " : "", std::chrono::duration<double>(end - start).count());
    std::fflush(stdout);
  }
  std::printf("\n");
  return 0;
}
