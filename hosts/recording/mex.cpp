// The recording host's MEX library (libmex): mexAtExit keeps each distinct
// exit routine once, in order of first registration, and counts every
// registration; recording::runExitRoutines runs them as an unload would.
#include "host/mex.h"

#include <algorithm>

#include "hosts/recording/model.h"

namespace model = recording::model;

extern "C" int mexAtExit(void (*exitRoutine)(void)) {
  model::logCall(__func__);
  model::State& s = model::state();
  s.exitRegistrations++;
  if (std::find(s.exitRoutines.begin(), s.exitRoutines.end(), exitRoutine) ==
      s.exitRoutines.end()) {
    s.exitRoutines.push_back(exitRoutine);
  }
  return 0;
}
