// The module's only state that outlives a call: its root context record,
// which the run-time reads to create a root thread-local handle, and the
// slot that holds that handle during a call.
//
//   compositionList_initialize(&moduleContext);   // rootTls now set
//   RuntimeFrame frame{nullptr, rootTls, nullptr};
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/records.h"

// Laid out as the run-time reads it (64-bit build; offsets checked below).
// The module hands over only the record's address and never touches a
// field; the values it is loaded with are the gateway's (moduleContext).
struct ModuleContext {
  bool firstTime;                  // no call of the module has run yet
  bool initialized;                // the module's run-time state is set up
  std::uint32_t versionCode;       // the run-time release the module is built for
  void (*errorFunction)(void);     // a routine of the module's to call on an error
  const char* functionName;        // the entry point's name
  void* callStack;                 // a call stack of the module's own, where it keeps one
  bool debugMode;                  // the module is a debugging build
  std::uint32_t buildChecksum[4];  // tells one build of the module from another
  void* reservedPointer;           // reserved for the run-time
};

static_assert(sizeof(ModuleContext) == 64);
static_assert(offsetof(ModuleContext, firstTime) == 0);
static_assert(offsetof(ModuleContext, initialized) == 1);
static_assert(offsetof(ModuleContext, versionCode) == 4);
static_assert(offsetof(ModuleContext, errorFunction) == 8);
static_assert(offsetof(ModuleContext, functionName) == 16);
static_assert(offsetof(ModuleContext, callStack) == 24);
static_assert(offsetof(ModuleContext, debugMode) == 32);
static_assert(offsetof(ModuleContext, buildChecksum) == 36);
static_assert(offsetof(ModuleContext, reservedPointer) == 56);

extern ModuleContext moduleContext;
extern void* rootTls;  // written by the run-time only, through its address
