// The Octave back end's small blocks: fixed pools of slots, used before
// mxMalloc and mxCalloc, which each change Octave's list of the blocks a MEX
// call holds.  A call of (3, 2) takes fourteen headers and size vectors and
// seven element blocks of 64 to 256 bytes, and gives them all back.
//   void* header = pools::take(24, false);     // a slot, or null once the pool is dry
//   pools::give(header);                       // pools::holds(header) said it is a slot
// 32-byte slots serve the run-time's unzeroed blocks (array headers, 24
// bytes; size vectors, 4 or 8), 1 KiB slots zeroed element blocks up to
// that size (16 * 2^j elements: a small call's arrays whole).  Which block
// is whose is asked of blocks.h, which also copies a slot that is to become
// an array's data into a block of Octave's.
#pragma once

#include <cstddef>
#include <cstring>

namespace pools {

// Slots of kSlotBytes, taken from the list of released slots first, then
// from the slots never used; the list is threaded through the free slots.
template <std::size_t kSlotBytes, std::size_t kSlots>
class SlotPool {
 public:
  static constexpr std::size_t kBytes = kSlotBytes;

  bool holds(const void* block) const {
    const auto* byte = static_cast<const unsigned char*>(block);
    return byte >= &slots_[0][0] && byte < &slots_[0][0] + sizeof slots_;
  }

  void* take() {
    if (free_ != nullptr) {
      void* slot = free_;
      std::memcpy(&free_, slot, sizeof free_);
      return slot;
    }
    if (neverUsed_ == 0) return nullptr;
    return slots_[kSlots - neverUsed_--];
  }

  void give(void* slot) {
    std::memcpy(slot, &free_, sizeof free_);
    free_ = slot;
  }

 private:
  alignas(32) unsigned char slots_[kSlots][kSlotBytes] = {};
  std::size_t neverUsed_ = kSlots;  // slots_[kSlots - neverUsed_ ..] are untouched
  void* free_ = nullptr;            // released slots, each holding the next one's address
};

inline constinit SlotPool<32, 256> headers;    // 8 KiB
inline constinit SlotPool<1024, 64> elements;  // 64 KiB

// A slot of at least `bytes`, zeroed if asked; null where no pool serves
// the size or the pool has run dry (blocks.cpp then looks elsewhere).
inline void* take(std::size_t bytes, bool zeroed) {
  if (!zeroed) return bytes <= headers.kBytes ? headers.take() : nullptr;
  if (bytes > elements.kBytes) return nullptr;
  void* slot = elements.take();
  if (slot != nullptr) std::memset(slot, 0, bytes);
  return slot;
}

// Whether the block is a slot of either pool.
inline bool holds(const void* block) { return elements.holds(block) || headers.holds(block); }

// The bytes of a slot (holds() is true).
inline std::size_t slotBytes(const void* slot) {
  return elements.holds(slot) ? elements.kBytes : headers.kBytes;
}

// A slot goes back to its pool (holds() is true).
inline void give(void* slot) {
  if (elements.holds(slot)) {
    elements.give(slot);
    return;
  }
  headers.give(slot);
}

}  // namespace pools
