// Which block the module writes whole as soon as it has it (explain.h): the
// result's, which the differencing fills row by row from the combination
// cursor; P, C, T, Y and B are written in part or not at all.  The result
// grows at diff 78:1, where nothing else is sized, and ensureCapacity sizes
// it by size products at that site just before it asks for the block: the
// element count as the product of the sizes from 1 on (1 * rows, then
// * columns), then, where the capacity is smaller, its doublings (16 * 2,
// 32 * 2, ...; grownCapacity), the first of them from a capacity below the
// count, so never the product before it.  For compositionList(3, 2):
//   emlrtSizeMulR2012b 1 6, 6 3, 16 2 at diff 78:1, then emlrtCallocMex 32 8
// writes the first 6 * 3 * 8 = 144 bytes at once.  The count noted is
// taken by the next zeroed block asked for: ensureCapacity asks for each
// element block so, right after its size checks.
#include <cstddef>
#include <cstdint>

#include "hosts/standin/catalogue.h"
#include "hosts/standin/explain.h"
#include "runtime/positions.h"

namespace explain {
namespace {

struct WrittenCount {
  std::uint64_t count;  // elements of the result's sizes; 0 for none
  bool growing;         // the checks so far are the product of the sizes
};
WrittenCount gWrittenCount{0, false};

}  // namespace

void noteSizeCheck(std::uint32_t a, std::uint32_t b, const ErrorSiteRecord* site) {
  const std::uint64_t product = static_cast<std::uint64_t>(a) * b;
  WrittenCount& noted = gWrittenCount;
  if (!(standin::PositionRecord(site) == standin::PositionRecord(&kDiff78_1))) {
    noted = {0, false};
  } else if (a == 1) {
    noted = {product, true};
  } else if (noted.growing && a == noted.count) {
    noted.count = product;
  } else {
    noted.growing = false;  // the capacity's doublings
  }
}

// The first count noted, if the block holds that many elements.
std::size_t takeWrittenAtOnce(std::size_t count, std::size_t size) {
  const WrittenCount noted = gWrittenCount;
  gWrittenCount = {0, false};
  return noted.count <= count ? static_cast<std::size_t>(noted.count) * size : 0;
}

}  // namespace explain
