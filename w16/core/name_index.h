#pragma once
// Positions of named entries (the children of a key) by their name without regard to ASCII
// case, in one flat open-addressed table: finding a name costs about one probe however many
// entries there are, and entries take eight bytes each, so large flat files stay cheap to read.
// The names themselves stay with the entries; the index asks for them by position.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "w16/core/ansi_text.h"

namespace w16 {

class NameIndex {
 public:
  // The position of the entry named `name` (`nameAt(position)` gives an entry's name).
  template <class NameAt>
  std::optional<std::size_t> find(std::string_view name, const NameAt& nameAt) const {
    if (slots_.empty()) return std::nullopt;
    const std::uint32_t hash = hashOf(name);
    for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
      const Slot& slot = slots_[at];
      if (slot.position == 0) return std::nullopt;
      if (slot.hash == hash && equalsNoCase(nameAt(slot.position - 1), name))
        return slot.position - 1;
    }
  }
  // Adds an entry whose name is not in the index yet.
  void add(std::string_view name, std::size_t position);
  void clear();

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t position = 0;  // the entry's position + 1; 0 for a free slot
  };

  static std::uint32_t hashOf(std::string_view name);
  std::size_t mask() const { return slots_.size() - 1; }
  void insert(Slot slot);

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  std::size_t count_ = 0;
};

}  // namespace w16
