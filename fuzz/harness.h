// One checked call: bytes are decoded into a call of mexFunction (output
// count, inputs and their kinds, values biased to the edges), the call runs
// over the recording host with every block above the allocation cap
// failing, and its outcome is compared with the model.  checkBytes returns
// "" when all agree:
//   const std::string fault = hardening::checkBytes(data, size, hardening::kQuickAllocationCap);
//   if (!fault.empty()) { std::fputs(fault.c_str(), stderr); std::abort(); }
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/model.h"

namespace hardening {

// The call that `size` bytes stand for, run with blocks above
// `allocationCap` bytes failing; every byte string is a call.
Call decodeCall(const std::uint8_t* data, std::size_t size, std::size_t allocationCap);

// The call as text, doubles in hexadecimal, e.g. "1 output; double 0x1.8p+1, double 0x1p+1".
std::string describe(const Call& call);

// Runs the call through mexFunction and returns what differs from the model
// or breaks the host's rules (blocks or arrays left live, brackets open), or
// "" when the call is right.
std::string checkCall(const Call& call);

inline std::string checkBytes(const std::uint8_t* data, std::size_t size,
                              std::size_t allocationCap) {
  return checkCall(decodeCall(data, size, allocationCap));
}

}  // namespace hardening
