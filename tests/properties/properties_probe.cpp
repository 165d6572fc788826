// A test-only MEX function for Octave: loads the built module, calls its
// emlrtMexFcnProperties and hands the report back, so that a test script
// reads it through Octave's own arrays, e.g.
//   report = properties_probe ("build/hosts/octave/compositionList_mex.mex");
//   report.EntryPoints.Name      -> "compositionList"
// The module stays loaded for the rest of the session, as a host keeps it.
#include <dlfcn.h>
#include <mex.h>

namespace {

using PropertiesFunction = mxArray* (*)(void);

}  // namespace

extern "C" void mexFunction(int outputCount, mxArray* outputs[], int inputCount,
                            const mxArray* inputs[]) {
  if (inputCount != 1 || !mxIsChar(inputs[0]) || outputCount > 1) {
    mexErrMsgIdAndTxt("properties_probe:usage", "usage: report = properties_probe (module_path)");
  }
  char* path = mxArrayToString(inputs[0]);
  void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  mxFree(path);
  if (module == nullptr) mexErrMsgIdAndTxt("properties_probe:load", "%s", dlerror());
  void* entry = dlsym(module, "emlrtMexFcnProperties");
  if (entry == nullptr) mexErrMsgIdAndTxt("properties_probe:entry", "%s", dlerror());
  outputs[0] = reinterpret_cast<PropertiesFunction>(entry)();
}
