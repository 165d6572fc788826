// The Octave back end's small blocks, from fixed pools of slots rather than
// from mxMalloc and mxCalloc, which each keep Octave's list of the blocks a
// MEX call holds (a std::set insert, and an erase at mxFree): a call of
// (3, 2) takes fourteen headers and size vectors and seven element
// blocks of 64 to 256 bytes, and gives them all back.
//   void* header = pools::take(24, false);     // a slot, or null once the pool is dry
//   pools::give(header);                       // true: it was a slot
// There are two pools: 32-byte slots for the run-time's unzeroed blocks
// (the module's array headers, 24 bytes, and size vectors, 4 or 8), and
// 1 KiB slots for zeroed element blocks up to that size, which hold the
// whole of a small call's arrays (16 * 2^j elements, 128 bytes for up to
// 16 doubles).  A pooled block never becomes an Octave array's data: the
// module's mxSetData gives the array a copy of Octave's (forArray).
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
// the size or the pool has run dry (the caller then asks Octave).
inline void* take(std::size_t bytes, bool zeroed) {
  if (!zeroed) return bytes <= headers.kBytes ? headers.take() : nullptr;
  if (bytes > elements.kBytes) return nullptr;
  void* slot = elements.take();
  if (slot != nullptr) std::memset(slot, 0, bytes);
  return slot;
}

// Gives the block back if it is a slot, and says whether it was.
inline bool give(void* block) {
  if (elements.holds(block)) {
    elements.give(block);
    return true;
  }
  if (!headers.holds(block)) return false;
  headers.give(block);
  return true;
}

// The block that an Octave array is to own in place of `block`: a slot is
// copied whole (the array's size is not known yet) into a block of
// Octave's for array data, and goes back to its pool; any other block is
// made the array's rather than the call's, as it is.  Raises Octave's
// error when the copy's block cannot be had, and the slot is then still
// the caller's.
void* forArray(void* block);

}  // namespace pools
