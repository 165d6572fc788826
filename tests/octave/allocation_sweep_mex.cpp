// The control of the failing allocator (failing_allocator.cpp) from Octave:
// one call of a function with the k-th allocation from its start made to
// fail, and what the allocator saw.
//   y = allocation_sweep_mex (k, how, "compositionList_mex", 4, 150)
//     calls compositionList_mex (4, 150) with the k-th allocation from the
//     start of the call (k = 0: none) failing, how = "fail", or only
//     recorded, how = "look".  Its error, if any, is this call's.
//   y = allocation_sweep_mex (bytes, "watch", "compositionList_mex", 4, 150)
//     calls it with no allocation failing, recording every one of at least
//     `bytes`.
//   r = allocation_sweep_mex ()
//     r.allocations  allocations the last call made (0 before any call)
//     r.reached      whether its k-th one came
//     r.failed       whether it came and failed
//     r.kind         "malloc", "calloc", "mmap", "mremap", ...
//     r.bytes        what that allocation asked for
//     r.in_module    whether the called function's MEX file was on the stack
//     r.frames       that allocation's stack below the allocator, innermost
//                    first: each frame's symbol, or its file and offset
//     r.watched      the allocations watched, a struct array of kind,
//                    bytes and in_module
// Octave must run with the allocator preloaded (LD_PRELOAD).
#include <dlfcn.h>
#include <octave/mex.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Arm = void (*)(long, bool, std::size_t, const char*);
using Watched = int (*)(int, const char**, std::size_t*, bool*);
using Disarm = void (*)();
using Report = void (*)(long*, bool*, bool*, const char**, std::size_t*, bool*, void* const**,
                        int*);

template <class Function>
Function shimFunction(const char* name) {
  void* function = dlsym(RTLD_DEFAULT, name);
  if (function == nullptr)
    mexErrMsgIdAndTxt("allocation_sweep:noAllocator",
                      "the failing allocator is not loaded (LD_PRELOAD)");
  return reinterpret_cast<Function>(function);
}

// A frame as its symbol, or as "file+0xoffset" where it has none.
std::string frameText(void* frame) {
  Dl_info info;
  if (dladdr(frame, &info) == 0 || info.dli_fname == nullptr) return "?";
  if (info.dli_sname != nullptr) return info.dli_sname;
  char offset[32];
  std::snprintf(
      offset, sizeof offset, "+0x%zx",
      static_cast<std::size_t>(static_cast<char*>(frame) - static_cast<char*>(info.dli_fbase)));
  return std::string(info.dli_fname) + offset;
}

// The frames below the allocator's own.
mxArray* framesOf(void* const* frames, int count) {
  void* const own = reinterpret_cast<void*>(shimFunction<Report>("failingAllocatorReport"));
  Dl_info allocator;
  dladdr(own, &allocator);
  int first = 0;
  while (first < count) {
    Dl_info info;
    if (dladdr(frames[first], &info) == 0 || info.dli_fbase != allocator.dli_fbase) break;
    first++;
  }
  mxArray* texts = mxCreateCellMatrix(1, static_cast<mwSize>(count - first));
  for (int i = first; i < count; i++)
    mxSetCell(texts, static_cast<mwIndex>(i - first), mxCreateString(frameText(frames[i]).c_str()));
  return texts;
}

// The allocations the last window watched.
mxArray* watchedOnes() {
  const Watched watched = shimFunction<Watched>("failingAllocatorWatched");
  const char* unused = "";
  std::size_t none = 0;
  bool no = false;
  const int count = watched(-1, &unused, &none, &no);
  const char* fields[] = {"kind", "bytes", "in_module"};
  mxArray* list = mxCreateStructMatrix(1, static_cast<mwSize>(count), 3, fields);
  for (int i = 0; i < count; i++) {
    const char* kind = "";
    std::size_t bytes = 0;
    bool inModule = false;
    watched(i, &kind, &bytes, &inModule);
    mxSetField(list, i, "kind", mxCreateString(kind));
    mxSetField(list, i, "bytes", mxCreateDoubleScalar(static_cast<double>(bytes)));
    mxSetField(list, i, "in_module", mxCreateLogicalScalar(inModule));
  }
  return list;
}

mxArray* report() {
  long allocations = 0;
  bool reached = false;
  bool failed = false;
  const char* kind = "";
  std::size_t bytes = 0;
  bool inModule = false;
  void* const* frames = nullptr;
  int frameCount = 0;
  shimFunction<Report>("failingAllocatorReport")(&allocations, &reached, &failed, &kind, &bytes,
                                                 &inModule, &frames, &frameCount);
  const char* fields[] = {"allocations", "reached",   "failed", "kind",
                          "bytes",       "in_module", "frames", "watched"};
  mxArray* result = mxCreateStructMatrix(1, 1, 8, fields);
  mxSetField(result, 0, "allocations", mxCreateDoubleScalar(static_cast<double>(allocations)));
  mxSetField(result, 0, "reached", mxCreateLogicalScalar(reached));
  mxSetField(result, 0, "failed", mxCreateLogicalScalar(failed));
  mxSetField(result, 0, "kind", mxCreateString(kind));
  mxSetField(result, 0, "bytes", mxCreateDoubleScalar(static_cast<double>(bytes)));
  mxSetField(result, 0, "in_module", mxCreateLogicalScalar(inModule));
  mxSetField(result, 0, "frames", framesOf(frames, frameCount));
  mxSetField(result, 0, "watched", watchedOnes());
  return result;
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs == 0) {
    plhs[0] = report();
    return;
  }
  char how[8] = "";
  if (nrhs < 3 || !mxIsChar(prhs[1]) || mxGetString(prhs[1], how, sizeof how) != 0 ||
      (std::strcmp(how, "fail") != 0 && std::strcmp(how, "look") != 0 &&
       std::strcmp(how, "watch") != 0) ||
      !mxIsChar(prhs[2]))
    mexErrMsgIdAndTxt("allocation_sweep:usage",
                      "allocation_sweep_mex (k, \"fail\" | \"look\", name, inputs...) or "
                      "allocation_sweep_mex (bytes, \"watch\", name, inputs...)");
  const Arm arm = shimFunction<Arm>("failingAllocatorArm");
  const Disarm disarm = shimFunction<Disarm>("failingAllocatorDisarm");
  const bool watch = std::strcmp(how, "watch") == 0;
  const long k = watch ? 0 : static_cast<long>(mxGetScalar(prhs[0]));
  const std::size_t watchBytes = watch ? static_cast<std::size_t>(mxGetScalar(prhs[0])) : 0;
  char name[64];
  mxGetString(prhs[2], name, sizeof name);
  const std::string moduleFile = std::string("/") + name + ".mex";
  mxArray* inputs[8];
  const int inputCount = nrhs - 3 < 8 ? nrhs - 3 : 8;
  for (int i = 0; i < inputCount; i++) inputs[i] = const_cast<mxArray*>(prhs[3 + i]);
  const int outputCount = nlhs > 0 ? nlhs : 0;

  arm(k, std::strcmp(how, "fail") == 0, watchBytes, moduleFile.c_str());
  try {
    mexCallMATLAB(outputCount, plhs, inputCount, inputs, name);
  } catch (...) {
    disarm();
    throw;
  }
  disarm();
}
