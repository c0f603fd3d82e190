/*
 * Holds the one string lookup a program installs and loads texts through it, cut to a length
 * limit.
 */
#include "setupsupport/string_table.h"

namespace setupsupport {

namespace {

StringLookup& installed() {
  static StringLookup lookup;
  return lookup;
}

}  // namespace

void SetStringTable(StringLookup lookup) { installed() = std::move(lookup); }

bool HaveStringTable() { return static_cast<bool>(installed()); }

std::string LoadString(unsigned id, std::size_t maxLength) {
  // Calling an empty std::function would throw, so this test must come first.
  if (!installed()) return {};
  std::string text = installed()(id);
  if (text.size() > maxLength) text.resize(maxLength);
  return text;
}

}  // namespace setupsupport
