// What the run-time tests share: a fresh recording host per test and the
// raise of a piece of code.  E.g.
//   const recording::Raised e = raiseOf([&] { emlrtHeapAllocationErrorR2012b(&kSite, &root); });
//   EXPECT_EQ(e.record.identifier, "EMLRT:runTime:OutOfMemory");
#pragma once

#include <gtest/gtest.h>

#include "host/records.h"
#include "hosts/recording/recording.h"

// The raise that `code` ends in; a test failure if it returns.
template <typename Code>
recording::Raised raiseOf(Code code) {
  try {
    code();
  } catch (const recording::Raised& raised) {
    return raised;
  }
  ADD_FAILURE() << "the code returned without raising";
  return {};
}

// Resets the recording host; gives a root frame as the gateway makes one.
class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override { recording::reset(); }
  void TearDown() override { recording::reset(); }
  RuntimeFrame root{nullptr, nullptr, nullptr};
};
