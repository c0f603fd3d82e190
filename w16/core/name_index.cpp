/*
 * Keeps the table sparse by doubling it before it gets more than half full; colliding names move
 * on to the next free slot, wrapping at the end.
 */
#include "w16/core/name_index.h"

namespace w16 {

std::uint32_t NameIndex::hashOf(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a over the upper-cased bytes
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(asciiUpper(c));
    hash *= 16777619u;
  }
  return hash;
}

void NameIndex::insert(Slot slot) {
  std::size_t at = slot.hash & mask();
  while (slots_[at].position != 0) at = (at + 1) & mask();
  slots_[at] = slot;
}

void NameIndex::add(std::string_view name, std::size_t position) {
  // Eight slots take four entries; the fifth (5 * 2 > 8) doubles them. Free slots are what ends a
  // probe.
  if ((count_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 8 : old.size() * 2, Slot{});
    for (const Slot& slot : old)
      if (slot.position != 0) insert(slot);
  }
  insert({hashOf(name), static_cast<std::uint32_t>(position + 1)});
  ++count_;
}

void NameIndex::clear() {
  slots_.clear();
  count_ = 0;
}

}  // namespace w16
