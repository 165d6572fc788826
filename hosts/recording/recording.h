// The recording host: an array back end for the unit tests.  A raise throws
// recording::Raised, which unwinds through the module to the test; every
// call into the host by name is recorded; every block of the run-time
// allocator is accounted; the N-th allocation, or every allocation above a
// byte limit, can be made to fail, and so can the N-th of the host's own
// allocations (arrays too) and the making of a raise's error.
//
//   recording::reset();
//   const mxArray* in[2] = {recording::makeDouble(1), recording::makeDouble(INFINITY)};
//   mxArray* out[1] = {nullptr};
//   try { mexFunction(1, out, 2, in); }
//   catch (const recording::Raised& e) { EXPECT_EQ(e.record.identifier, "Coder:MATLAB:pmaxsize"); }
//   EXPECT_EQ(recording::liveBlocks(), 0u);
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "host/records.h"
#include "hosts/standin/report.h"

namespace recording {

// What one raise or call by name carried: the stand-in's report as it was
// handed to the host (functionName, identifier, arguments, text, chain,
// position).
using Record = backend::Report;
using Position = backend::Position;

// The exception of every raise.  what() is the catalogue's sentence.
struct Raised : std::exception {
  Record record;
  const char* what() const noexcept override { return record.text.c_str(); }
};

// ---- Recording. -----------------------------------------------------------
// Forgets all records, arrays, blocks, failure settings and exit routines,
// and the stand-in run-time's state.  Call at the start of every test.
// The host ends the test program with a message on stderr when the module
// breaks its rules: an array used after it was destroyed, a block released
// twice or while an array owns it, characters or sizes beyond an array.
void reset();
// Every call by name ("message", "error", "warning") and every raise, in order.
// The host's error appears once, as its "error" call, which is also the
// record of the Raised it throws; the run-time's own raises appear under the
// raising function ("emlrtErrMsgIdAndTxt", "emlrtSizeMulR2012b", ...).
const std::vector<Record>& calls();
// The warnings issued, in order.
std::vector<Record> warnings();
// Every call of the module into the run-time and array libraries (not the
// scalar math), in order, one line each: the function's name and its
// arguments, blocks and arrays written as #k, their order of creation, so
// that two runs can be compared line by line, e.g.
//   "emlrtMallocMex 24 -> #1", "emlrtPushHeapReferenceStackR2012b", "emlrtCallocMex 16 8 -> #3",
//   "emlrtFreeMex #3".
const std::vector<std::string>& hostLog();

// ---- Memory accounting and failure injection. -------------------------------
// Blocks of emlrtMallocMex / emlrtCallocMex neither freed nor handed to an
// array with mxSetData.
std::size_t liveBlocks();
std::size_t allocationCount();  // allocations attempted since reset()
// Each allocation attempted since reset(), in order: the block (null where
// it was refused), the bytes asked, and the bytes of it that the run-time
// said the module writes whole at once (backend::allocate).  Of the 21 of
// compositionList(3, 2), the 5th, P's elements, is {block, 128, 0}, and the
// last, the result's, {block, 256, 144}.
struct BlockRequest {
  const void* block;
  std::size_t bytes;
  std::size_t writtenAtOnce;
};
const std::vector<BlockRequest>& blockRequests();
// Makes the n-th allocation from now (1 is the next one) return null.
void failAllocation(std::size_t n);
// Makes every allocation of more than `bytes` bytes return null (0: none).
void failAllocationsAbove(std::size_t bytes);
// The host's own allocations for the run-time: its blocks and the arrays it
// creates (not the inputs made here), in one sequence.  The n-th from now
// (1 is the next one) fails: a block is null, as above, and an array's
// creation raises the host's own error, a Raised with identifier
// "recording:outOfMemory" that no call records.
std::size_t hostAllocationCount();  // since reset()
void failHostAllocation(std::size_t n);
// The next raise's error cannot be made: the host throws std::bad_alloc in
// its place, once.
void failNextRaise();
// The next setting of an array's dimensions fails, once, as the host's own
// allocation for the new sizes can (Octave's makes one): the host's error,
// as for an array above.
void failNextDimensions();

// ---- Arrays. ------------------------------------------------------------------
// Arrays created and not destroyed (a struct's or cell's values count with it).
std::size_t liveArrays();
// Exit routines registered with mexAtExit, in order; runExitRoutines runs them.
std::size_t exitRoutineRegistrations();
void runExitRoutines();

// Inputs for the gateway.
mxArray* makeDouble(double value);
mxArray* makeDoubleMatrix(std::int32_t rows, std::int32_t columns);  // zeros
mxArray* makeComplex(double re, double im);
mxArray* makeInt32(std::int32_t value);
mxArray* makeChar(const std::string& text);
mxArray* makeLogical(bool value);
// Destroys an input made here: at once, or once the run-time's last alias
// of it is destroyed.
void destroy(const mxArray* array);

// Inspection.
std::string className(const mxArray* array);  // "double", "char", "logical", "uint32",
                                              // "int32", "cell", "struct"
bool isComplex(const mxArray* array);
std::vector<std::int32_t> dims(const mxArray* array);
std::string text(const mxArray* array);  // characters of a char array
const double* doubleData(const mxArray* array);
std::uint32_t uint32Value(const mxArray* array);
std::vector<bool> logicalData(const mxArray* array);
std::vector<std::string> fieldNames(const mxArray* structArray);
const mxArray* field(const mxArray* structArray, std::int32_t index, const std::string& name);
// The block that mxSetData gave the array, or null.
const void* handedOverBlock(const mxArray* array);

}  // namespace recording
