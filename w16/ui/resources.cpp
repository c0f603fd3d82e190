/*
 * Stores resources in one map per kind, keyed by id; adding an id again replaces its entry.
 * Lookups of dialogs and bitmaps return pointers into the maps, which clear() makes invalid.
 */
#include "w16/ui/resources.h"

namespace w16 {

void ResourceTable::addString(int id, std::string text) { strings_[id] = std::move(text); }

void ResourceTable::addDialog(int id, DialogTemplate dialog) { dialogs_[id] = std::move(dialog); }

void ResourceTable::addBitmap(int id, std::vector<std::uint8_t> bytes) {
  bitmaps_[id] = std::move(bytes);
}

// Returns a copy, and an empty string for an unknown id; hasString() tells that apart from a
// stored empty text.
std::string ResourceTable::loadString(int id) const {
  const auto found = strings_.find(id);
  return found == strings_.end() ? std::string() : found->second;
}

bool ResourceTable::hasString(int id) const { return strings_.contains(id); }

const DialogTemplate* ResourceTable::dialog(int id) const {
  const auto found = dialogs_.find(id);
  return found == dialogs_.end() ? nullptr : &found->second;
}

const std::vector<std::uint8_t>* ResourceTable::bitmap(int id) const {
  const auto found = bitmaps_.find(id);
  return found == bitmaps_.end() ? nullptr : &found->second;
}

void ResourceTable::clear() {
  strings_.clear();
  dialogs_.clear();
  bitmaps_.clear();
  others_.clear();
}

ResourceTable& resources() {
  // Built on the first call, so it is ready however early a caller asks.
  static ResourceTable table;
  return table;
}

}  // namespace w16
