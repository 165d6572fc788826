// The Windows module as its host loads it, for the test programs of the
// Windows build: compositionList_mex.mexw64 by name with LoadLibrary (from
// the program's folder, beside the test doubles of the host DLLs), its
// exports by GetProcAddress, e.g.
//   if (!support::loadModule()) return 1;     // the reason is on stderr
//   const auto entry = support::exportOf<support::MexFunction>("mexFunction");
//   support::callModule({3, 2}, {.entry = entry});
#pragma once

namespace support {

// False, with a line on stderr, when the module cannot be loaded.
bool loadModule();
// The address of an export of the loaded module, or null (not loaded, or
// no such export).
void (*exportAddress(const char* name))();
template <class Function>
Function exportOf(const char* name) {
  return reinterpret_cast<Function>(exportAddress(name));
}
// Unloads the module; false when Windows refuses.
bool unloadModule();

}  // namespace support
