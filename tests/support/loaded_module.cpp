// Loading the Windows module (loaded_module.h).
#include "tests/support/loaded_module.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdio>

namespace support {
namespace {

// Keeps one module handle for the whole program: loading sets it, lookups by name read it, and a
// new load overwrites it without freeing the old one.
constexpr const char kModuleFile[] = "compositionList_mex.mexw64";
HMODULE module = nullptr;

}  // namespace

bool loadModule() {
  module = LoadLibraryA(kModuleFile);
  if (module == nullptr) {
    std::fprintf(stderr, "LoadLibrary(%s) failed: error %lu\n", kModuleFile, GetLastError());
  }
  return module != nullptr;
}

void (*exportAddress(const char* name))() {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<void (*)()>(GetProcAddress(module, name));
}

bool unloadModule() {
  const bool unloaded = FreeLibrary(module) != 0;
  // The handle is dropped even when FreeLibrary refuses, so exportAddress gives null from here on.
  module = nullptr;
  return unloaded;
}

}  // namespace support
