// compositionList_mex(n, L1) through the gateway (module_call.h).
#include "tests/explain/module_call.h"

#include "mex/exports.h"
#include "tests/support/support.h"

namespace explain_test {

std::optional<recording::Raised> raiseOfCall(double n, double L1) {
  mxArray* inputs[2] = {recording::makeDouble(n), recording::makeDouble(L1)};
  const mxArray* in[2] = {inputs[0], inputs[1]};
  mxArray* out[1] = {nullptr};
  // The raise comes back as a value, so the destroy calls below run after an error too. out[0]
  // starts as null and is destroyed only if the call has set it.
  const std::optional<recording::Raised> raised =
      support::raiseOf([&] { mexFunction(1, out, 2, in); });
  if (out[0] != nullptr) recording::destroy(out[0]);
  recording::destroy(inputs[0]);
  recording::destroy(inputs[1]);
  return raised;
}

}  // namespace explain_test
