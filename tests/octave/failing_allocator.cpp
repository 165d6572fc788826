// A failing allocator for Octave, loaded with LD_PRELOAD: once armed, the
// k-th allocation from then on fails, whoever makes it: malloc, calloc,
// realloc and the aligned forms return null (operator new, which takes its
// blocks from malloc, throws), mmap and mremap return MAP_FAILED, each with
// errno ENOMEM.  E.g. armed with k = 3, the third malloc/mmap/new after
// arming returns null and every later one succeeds; the report then tells
// what failed and whether the module was on the stack when it did.  Armed
// to look, it records the k-th allocation as it would fail it, and lets it
// succeed: what a failure there would meet can be known before it is made.
// Armed to watch, it also records every allocation of at least a given
// size in the window (a copy of a large result shows so).
//   LD_PRELOAD=.../libfailing_allocator.so bash scripts/octave.sh ...
// allocation_sweep_mex arms it around one call (allocation_sweep_test.m).
#include <dlfcn.h>
#include <errno.h>
#include <execinfo.h>
#include <sys/mman.h>

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t bytes);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t bytes);
void* __libc_memalign(std::size_t alignment, std::size_t bytes);
void* __libc_valloc(std::size_t bytes);
void* __libc_pvalloc(std::size_t bytes);
}

namespace {

using MmapFunction = void* (*)(void*, std::size_t, int, int, int, off_t);
using MremapFunction = void* (*)(void*, std::size_t, std::size_t, int, ...);

MmapFunction realMmap = nullptr;
MremapFunction realMremap = nullptr;

// The window: from arming to disarming, allocations are counted, and the
// target-th fails (0: none does), or is only recorded.
std::atomic<bool> counting{false};
std::atomic<long> seen{0};
long target = 0;
bool failTarget = true;
char moduleFile[256] = "";  // a frame in a file whose path ends so is the module's

// What the target-th allocation was, and the stack it was made on.
bool fired = false;
const char* firedKind = "";
std::size_t firedBytes = 0;
bool firedInModule = false;
void* firedFrames[64];
int firedFrameCount = 0;

// The allocations of at least watchBytes in the window (0: none watched).
struct Watched {
  const char* kind;
  std::size_t bytes;
  bool inModule;  // the module's file on its stack
};
constexpr int kMostWatched = 32;
std::size_t watchBytes = 0;
Watched watched[kMostWatched];
int watchedCount = 0;

// While the shim walks a stack, allocations pass uncounted.
__attribute__((tls_model("initial-exec"))) thread_local bool inShim = false;

// The next definition of a C library function, looked up at its first use
// rather than by a constructor of this file: another library's constructor
// may map memory before this file's runs (Octave 11.3 loads UCX's memory
// hooks, which do).
template <class Function>
Function next(Function& cached, const char* name) {
  if (cached == nullptr) cached = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
  return cached;
}

bool endsWith(const char* text, const char* suffix) {
  const std::size_t length = std::strlen(text);
  const std::size_t suffixLength = std::strlen(suffix);
  return suffixLength > 0 && length >= suffixLength &&
         std::strcmp(text + length - suffixLength, suffix) == 0;
}

// Whether a frame of a stack lies in the module's file.
bool moduleOnStack(void* const* frames, int count) {
  for (int i = 0; i < count; i++) {
    Dl_info info;
    if (dladdr(frames[i], &info) != 0 && info.dli_fname != nullptr &&
        endsWith(info.dli_fname, moduleFile))
      return true;
  }
  return false;
}

// Counts one allocation, records it if it is watched, and says whether it
// is the one to fail.
bool failsNow(const char* kind, std::size_t bytes) {
  if (!counting.load(std::memory_order_relaxed) || inShim) return false;
  const bool isTarget = seen.fetch_add(1, std::memory_order_relaxed) + 1 == target;
  if (watchBytes != 0 && bytes >= watchBytes && watchedCount < kMostWatched) {
    inShim = true;
    void* frames[64];
    const int count = backtrace(frames, 64);
    watched[watchedCount++] = {kind, bytes, moduleOnStack(frames, count)};
    inShim = false;
  }
  if (!isTarget) return false;
  inShim = true;
  fired = true;
  firedKind = kind;
  firedBytes = bytes;
  firedFrameCount = backtrace(firedFrames, 64);
  firedInModule = moduleOnStack(firedFrames, firedFrameCount);
  inShim = false;
  if (!failTarget) return false;
  errno = ENOMEM;
  return true;
}

}  // namespace

extern "C" {

// ---- The control calls (allocation_sweep_mex). --------------------------------

// Opens the window: the target-th allocation from now fails (0: none), or
// with `fail` false is only recorded; those of at least `watch` bytes are
// recorded too (0: none).
__attribute__((visibility("default"))) void failingAllocatorArm(long k, bool fail,
                                                                std::size_t watch,
                                                                const char* module) {
  void* warm[4];
  backtrace(warm, 4);  // its first call loads the unwinder: not inside the window
  std::strncpy(moduleFile, module, sizeof moduleFile - 1);
  target = k;
  failTarget = fail;
  watchBytes = watch;
  watchedCount = 0;
  fired = false;
  firedKind = "";
  firedBytes = 0;
  firedInModule = false;
  firedFrameCount = 0;
  seen.store(0);
  counting.store(true);
}

// Closes the window.
__attribute__((visibility("default"))) void failingAllocatorDisarm() { counting.store(false); }

// What the last window saw: its allocations, and the target-th one if it
// came, whether it failed, and the return addresses of its stack,
// innermost first (this file's own among them).
__attribute__((visibility("default"))) void failingAllocatorReport(
    long* allocations, bool* reached, bool* failed, const char** kind, std::size_t* bytes,
    bool* inModule, void* const** frames, int* frameCount) {
  *allocations = seen.load();
  *reached = fired;
  *failed = fired && failTarget;
  *kind = firedKind;
  *bytes = firedBytes;
  *inModule = firedInModule;
  *frames = firedFrames;
  *frameCount = fired ? firedFrameCount : 0;
}

// The allocations of the last window that were watched: their count, and
// for the i-th its kind, bytes and whether the module was on its stack.
__attribute__((visibility("default"))) int failingAllocatorWatched(int i, const char** kind,
                                                                   std::size_t* bytes,
                                                                   bool* inModule) {
  if (i >= 0 && i < watchedCount) {
    *kind = watched[i].kind;
    *bytes = watched[i].bytes;
    *inModule = watched[i].inModule;
  }
  return watchedCount;
}

// ---- The allocators. -----------------------------------------------------------------

__attribute__((visibility("default"))) void* malloc(std::size_t bytes) {
  return failsNow("malloc", bytes) ? nullptr : __libc_malloc(bytes);
}

__attribute__((visibility("default"))) void* calloc(std::size_t count, std::size_t size) {
  return failsNow("calloc", count * size) ? nullptr : __libc_calloc(count, size);
}

// realloc(block, 0) frees: no allocation.
__attribute__((visibility("default"))) void* realloc(void* block, std::size_t bytes) {
  if (bytes != 0 && failsNow("realloc", bytes)) return nullptr;
  return __libc_realloc(block, bytes);
}

__attribute__((visibility("default"))) void* memalign(std::size_t alignment, std::size_t bytes) {
  return failsNow("memalign", bytes) ? nullptr : __libc_memalign(alignment, bytes);
}

__attribute__((visibility("default"))) void* aligned_alloc(std::size_t alignment,
                                                           std::size_t bytes) {
  return failsNow("aligned_alloc", bytes) ? nullptr : __libc_memalign(alignment, bytes);
}

__attribute__((visibility("default"))) int posix_memalign(void** block, std::size_t alignment,
                                                          std::size_t bytes) {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  if (failsNow("posix_memalign", bytes)) return ENOMEM;
  void* taken = __libc_memalign(alignment, bytes);
  if (taken == nullptr) return ENOMEM;
  *block = taken;
  return 0;
}

__attribute__((visibility("default"))) void* valloc(std::size_t bytes) {
  return failsNow("valloc", bytes) ? nullptr : __libc_valloc(bytes);
}

__attribute__((visibility("default"))) void* pvalloc(std::size_t bytes) {
  return failsNow("pvalloc", bytes) ? nullptr : __libc_pvalloc(bytes);
}

__attribute__((visibility("default"))) void* mmap(void* address, std::size_t length, int protection,
                                                  int flags, int file, off_t offset) {
  if (failsNow("mmap", length)) return MAP_FAILED;
  return next(realMmap, "mmap")(address, length, protection, flags, file, offset);
}

__attribute__((visibility("default"))) void* mmap64(void* address, std::size_t length,
                                                    int protection, int flags, int file,
                                                    off_t offset) {
  return mmap(address, length, protection, flags, file, offset);
}

__attribute__((visibility("default"))) void* mremap(void* old, std::size_t oldLength,
                                                    std::size_t newLength, int flags, ...) {
  void* destination = nullptr;
  if ((flags & MREMAP_FIXED) != 0) {
    std::va_list rest;
    va_start(rest, flags);
    destination = va_arg(rest, void*);
    va_end(rest);
  }
  if (failsNow("mremap", newLength)) return MAP_FAILED;
  return next(realMremap, "mremap")(old, oldLength, newLength, flags, destination);
}

}  // extern "C"
