// DynamicArray over the stand-in run-time and the recording host: growth
// from capacity 0 to 16, then by doubling (0, 17 -> 32), the copy of the old
// count on growth, the hand-over of an unowned block, release on the normal
// path and by a raise, allocation failures and the size error at 2^30 + 1.
#include "runtime/dynamic_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/emlrt.h"
#include "hosts/recording/recording.h"
#include "hosts/standin/standin.h"
#include "runtime/positions.h"
#include "tests/support/chains.h"
#include "tests/support/support.h"

namespace {

using support::raiseOf;

// Every test runs inside one heap-reference bracket, as the module's
// routines do, and frees its array itself (or a raise releases it).
class DynamicArrayTest : public support::HostTest {
 protected:
  // The base set-up runs first; the bracket then opens on root, so that what a test registers can
  // be released by a raise.
  void SetUp() override {
    HostTest::SetUp();
    emlrtHeapReferenceStackEnterFcnR2012b(&root);
  }
  // The normal path's end of the bracket, unless a raise has closed it.
  void TearDown() override {
    // A raise closes the open brackets itself, so after one the count is 0 and a second leave
    // would have no bracket to close. Tests that end normally still have one open here.
    if (standin::openBrackets() != 0) emlrtHeapReferenceStackLeaveFcnR2012b(&root);
    HostTest::TearDown();
  }

  // A 1-by-count array of doubles grown once; count 0 leaves it empty.
  DynamicArray* makeRow(std::int32_t count) {
    // The dimensions are set by hand between the two calls because ensureCapacity works out the
    // needed count from them. The old count passed is 0, so nothing is copied, and 8 is the size
    // of a double. A count of 3 gives a capacity of 16, a count of 17 gives 32.
    initArray(&root, &array, 2, &kCompositionList1_14, true);
    array->dims[0] = 1;
    array->dims[1] = count;
    ensureCapacity(&root, array, 0, 8, &kCompositionList1_14);
    return array;
  }

  // The registration keeps the address of this variable, so it has to outlive the raise; a release
  // sets it back to null, which the tests check.
  DynamicArray* array = nullptr;
};

// Each row first builds an array of capacityBefore elements, then asks for the needed count. The
// row 32, 33 starts from a block of 32 and doubles it once to 64; the row 16, 16 already fits and
// must leave the block alone.
TEST_F(DynamicArrayTest, GrowsToSixteenThenByDoubling) {
  struct Case {
    std::int32_t capacityBefore;
    std::int32_t needed;
    std::int32_t capacityAfter;
  };
  const Case cases[] = {
      {0, 1, 16},      {0, 16, 16},  {0, 17, 32},  {0, 100, 128},
      {0, 1000, 1024}, {32, 33, 64}, {16, 16, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.capacityBefore << ", " << c.needed);
    const support::RowScope row;
    // A bracket per row, inside the fixture's own, ends the row's registration before the next row
    // registers the same variable again.
    emlrtHeapReferenceStackEnterFcnR2012b(&root);
    makeRow(c.capacityBefore);
    ASSERT_EQ(array->capacity, c.capacityBefore);
    const std::size_t allocations = recording::allocationCount();
    array->dims[1] = c.needed;
    ensureCapacity(&root, array, c.capacityBefore, 8, &kCompositionList1_14);
    EXPECT_EQ(array->capacity, c.capacityAfter);
    // The header and dimensions exist by now, so growth costs exactly one allocation, however many
    // doublings lie between: 0 to 1024 is still a single block.
    const bool grew = c.capacityAfter != c.capacityBefore;
    EXPECT_EQ(recording::allocationCount(), allocations + (grew ? 1u : 0u));
    EXPECT_TRUE(array->ownsStorage);
    freeArray(&array);
    emlrtHeapReferenceStackLeaveFcnR2012b(&root);
  }
}

// The element count is the product of the dimensions, so 0 by 5 needs nothing even though the
// second dimension is not zero. Storage stays null and the later free has only the header and
// dimensions to release.
TEST_F(DynamicArrayTest, EmptySizesAllocateNothing) {
  initArray(&root, &array, 2, &kCompositionList1_14, true);
  array->dims[0] = 0;
  array->dims[1] = 5;
  const std::size_t allocations = recording::allocationCount();
  ensureCapacity(&root, array, 0, 8, &kCompositionList1_14);
  EXPECT_EQ(array->storage, nullptr);
  EXPECT_EQ(array->capacity, 0);
  EXPECT_EQ(recording::allocationCount(), allocations);
  freeArray(&array);
}

TEST_F(DynamicArrayTest, GrowthKeepsTheOldCountAndZeroFillsTheRest) {
  // Sixteen elements fill the first block exactly, so the 17th forces a new one.
  makeRow(16);
  for (std::int32_t i = 0; i < 16; i++) doubles(array)[i] = i + 1.5;
  const void* oldBlock = array->storage;
  array->dims[1] = 17;
  // The third argument is the number of old elements to carry over. Passing less than 16 would
  // lose values, as the old block is released after the copy.
  ensureCapacity(&root, array, 16, 8, &kCompositionList1_14);
  ASSERT_NE(array->storage, oldBlock);
  EXPECT_EQ(array->capacity, 32);
  for (std::int32_t i = 0; i < 16; i++) EXPECT_EQ(doubles(array)[i], i + 1.5) << i;
  for (std::int32_t i = 16; i < 32; i++) EXPECT_EQ(doubles(array)[i], 0.0) << i;
  EXPECT_EQ(recording::liveBlocks(), 3u);  // header, dims, the new block: the old one is freed
  freeArray(&array);
}

// The block was made for 16 doubles, 128 bytes, and is used here as 16 int32 values, 64 bytes, so
// the writes stay within it. Growing with an element size of 4 copies those 64 bytes into a new
// block of 32 elements.
TEST_F(DynamicArrayTest, UnownedBlockGrowsIntoAnOwnedOneWithoutBeingReleased) {
  makeRow(16);
  std::int32_t* foreign = static_cast<std::int32_t*>(array->storage);
  for (std::int32_t i = 0; i < 16; i++) foreign[i] = 100 + i;
  array->ownsStorage = false;
  array->dims[1] = 17;
  ensureCapacity(&root, array, 16, 4, &kCompositionList1_14);
  EXPECT_TRUE(array->ownsStorage);
  EXPECT_NE(array->storage, static_cast<void*>(foreign));
  const std::int32_t* grown = static_cast<const std::int32_t*>(array->storage);
  for (std::int32_t i = 0; i < 16; i++) EXPECT_EQ(grown[i], 100 + i);
  EXPECT_EQ(foreign[15], 115);  // still live: released by nobody but its owner
  freeArray(&array);
  // Header, dimensions and the grown block are gone; the one block left is the foreign one, which
  // the test frees itself.
  EXPECT_EQ(recording::liveBlocks(), 1u);
  emlrtFreeMex(foreign);
}

// The first call sets the variable to null, and the second must see that and make no host call at
// all, which the unchanged log length shows.
TEST_F(DynamicArrayTest, FreeingTwiceReleasesOnce) {
  makeRow(3);
  freeArray(&array);
  EXPECT_EQ(array, nullptr);
  const std::size_t logLength = recording::hostLog().size();
  freeArray(&array);
  EXPECT_EQ(recording::hostLog().size(), logLength);
}

TEST_F(DynamicArrayTest, UnownedStorageIsLeftToItsOwner) {
  makeRow(3);
  void* storage = array->storage;
  // With the flag cleared, freeArray releases the header and dimensions but leaves the elements,
  // so the pointer saved above is the only way left to free them.
  array->ownsStorage = false;
  freeArray(&array);
  EXPECT_EQ(recording::liveBlocks(), 1u);
  emlrtFreeMex(storage);
}

// The needed count starts at 1 and is multiplied by each dimension, giving 17; the capacity starts
// at 16 and doubles once to 32. The header is registered before the dimensions are allocated, and
// the blocks are freed in the reverse order of their making. The fixture's bracket gives the first
// line, and its leave comes only after this comparison.
TEST_F(DynamicArrayTest, TheLogShowsEachBlockInOrder) {
  makeRow(17);
  freeArray(&array);
  // clang-format off
  const std::vector<std::string> expected = {
      "emlrtHeapReferenceStackEnterFcnR2012b",
      "emlrtMallocMex " + std::to_string(sizeof(DynamicArray)) + " -> #1",
      "emlrtPushHeapReferenceStackR2012b",
      "emlrtMallocMex 8 -> #2",
      "emlrtSizeMulR2012b 1 1 -> 1",
      "emlrtSizeMulR2012b 1 17 -> 17",
      "emlrtSizeMulR2012b 16 2 -> 32",
      "emlrtCallocMex 32 8 -> #3",
      "emlrtFreeMex #3",
      "emlrtFreeMex #2",
      "emlrtFreeMex #1",
  };
  // clang-format on
  EXPECT_EQ(recording::hostLog(), expected);
}

// The header is allocation 1 and the dimensions are allocation 2. The header is registered between
// the two, so the raise can find and free it even though the array is only half built.
TEST_F(DynamicArrayTest, FailingDimsAllocationReleasesTheHeader) {
  recording::failAllocation(2);
  const std::optional<recording::Raised> e =
      raiseOf([&] { initArray(&root, &array, 2, &kCoderApi1_1, true); });
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->record.identifier, "EMLRT:runTime:OutOfMemory");
  EXPECT_EQ(e->record.functionName, "emlrtHeapAllocationErrorR2012b");
  EXPECT_EQ(e->record.position, support::positionOf(kCoderApi1_1));
  EXPECT_TRUE(e->record.chain.empty());
  EXPECT_EQ(array, nullptr);  // freeArray ran through the registration
  EXPECT_EQ(standin::openBrackets(), 0);
}

// The push comes after the header's allocation, so a failure there must leave no registration, and
// the variable stays null.
TEST_F(DynamicArrayTest, FailingHeaderAllocationRaisesWithNothingRegistered) {
  recording::failAllocation(1);
  const std::optional<recording::Raised> e =
      raiseOf([&] { initArray(&root, &array, 2, &kCompositionList1_14, true); });
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->record.identifier, "EMLRT:runTime:OutOfMemory");
  EXPECT_EQ(e->record.position.line, 1);
  EXPECT_EQ(e->record.position.column, 14);
  EXPECT_EQ(array, nullptr);
  for (const std::string& line : recording::hostLog()) {
    EXPECT_NE(line, "emlrtPushHeapReferenceStackR2012b");
  }
}

TEST_F(DynamicArrayTest, FailingElementAllocationKeepsTheOldBlockForTheRelease) {
  makeRow(16);  // header #1, dims #2, elements #3
  // The count starts from this call: the three blocks already made do not matter and the next
  // allocation, the larger element block, fails.
  recording::failAllocation(1);
  array->dims[1] = 17;
  const std::optional<recording::Raised> e =
      raiseOf([&] { ensureCapacity(&root, array, 16, 8, &kColon284_1); });
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->record.identifier, "EMLRT:runTime:OutOfMemory");
  EXPECT_EQ(e->record.position, support::positionOf(kColon284_1));
  // The array still held its old block, so the release freed all three.
  const std::vector<std::string>& log = recording::hostLog();
  // The last three log lines must be the releases. Block #3 among them shows that the array was
  // not parted from its old elements before the new block was secured.
  const std::vector<std::string> releases(log.end() - 3, log.end());
  EXPECT_EQ(releases,
            (std::vector<std::string>{"emlrtFreeMex #3", "emlrtFreeMex #2", "emlrtFreeMex #1"}));
  EXPECT_EQ(array, nullptr);
}

// The count itself, 1 times 1073741825, fits in 32 bits, so the product of the dimensions is not
// what fails. A capacity reached by doubling would have to be 2^31, one more than the largest
// int32.
TEST_F(DynamicArrayTest, MoreThanTwoToTheThirtyElementsAreASizeErrorAtTheCallersSite) {
  // compositionList 16 > colon 21 > colon 79, as the position vector's growth.
  const RuntimeFrame level1{&kCompositionList16, nullptr, &root};
  // Each frame holds the site of a call and a link to the frame of its caller, so the links are
  // followed from level3 back to root.
  const RuntimeFrame level2{&kColon21, nullptr, &level1};
  const RuntimeFrame level3{&kColon79, nullptr, &level2};
  initArray(&level3, &array, 2, &kColon284_1, true);
  array->dims[0] = 1;
  array->dims[1] = 1073741825;
  const std::size_t allocations = recording::allocationCount();
  const std::optional<recording::Raised> e =
      raiseOf([&] { ensureCapacity(&level3, array, 0, 8, &kColon284_1); });
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->record.identifier, "EMLRT:runTime:SizeOverflow");
  EXPECT_EQ(e->record.functionName, "emlrtSizeMulR2012b");
  EXPECT_EQ(e->record.position, support::positionOf(kColon284_1));
  EXPECT_EQ(e->record.chain, support::kPositionVectorGrowth);
  EXPECT_EQ(recording::allocationCount(), allocations);  // raised before any allocation
}

}  // namespace
