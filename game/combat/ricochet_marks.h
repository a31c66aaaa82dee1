#pragma once
#include <cstdint>
#include <vector>

namespace Tower {

// The ricochet chains that have struck one mob, a bit for each chain's slot: a bounce tells a
// struck mob from a fresh one with one test, however long the chain or crowded the field.
class RicochetMarks {
 public:
  bool Has(std::uint32_t slot) const {
    const std::size_t word = slot / 64;
    return word < _bits.size() && ((_bits[word] >> (slot % 64)) & 1u) != 0;
  }
  void Set(std::uint32_t slot) {
    const std::size_t word = slot / 64;
    if (word >= _bits.size()) _bits.resize(word + 1, 0);
    _bits[word] |= std::uint64_t{1} << (slot % 64);
  }
  void Clear(std::uint32_t slot) {
    const std::size_t word = slot / 64;
    if (word < _bits.size()) _bits[word] &= ~(std::uint64_t{1} << (slot % 64));
  }

 private:
  std::vector<std::uint64_t> _bits;
};

// Hands out the slots of the chains under way, the lowest free first, so the marks stay a word
// or two long.
class RicochetSlots {
 public:
  std::uint32_t Take() {
    if (_free.empty()) return _next++;
    std::uint32_t slot = _free.back();
    _free.pop_back();
    return slot;
  }
  void Give(std::uint32_t slot) { _free.push_back(slot); }

 private:
  std::vector<std::uint32_t> _free;
  std::uint32_t _next = 0;
};

}  // namespace Tower
