// Argument marshalling between the gateway and the entry point: the two
// inputs read as real double scalars, the result handed back as a host
// array whose data is the very block the entry point filled.
//   compositionList_api({3, 2}, outputs)  ->  outputs[0] a 6-by-3 double array
#pragma once

#include "host/records.h"
#include "properties/identity.h"

// Reads the two inputs, computes, and leaves the result array in outputs[0].
void compositionList_api(const mxArray* const inputs[kInputCount],
                         const mxArray* outputs[kOutputCount]);
