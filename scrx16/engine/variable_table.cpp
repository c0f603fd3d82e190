/*
 * Holds the script's variables in a fixed set of slots, with the environment as fallback for names
 * that have none. A parallel array of keys lets a search reject most slots without comparing
 * names, and a high-water mark bounds that search. Reads and writes both go through the same
 * case-insensitive find, and numbers are kept as decimal text.
 */
#include "scrx16/engine/variable_table.h"

#include <algorithm>
#include <utility>

#include "scrx16/engine/ansi_text.h"

namespace scrx16 {

namespace {

char upperCased(char c) {
  return static_cast<unsigned char>(c) < 0x80 ? w16::asciiUpper(c) : ansiUpper(c);
}

// Whether a slot's name (kept upper-cased) is `name` in the upper case of the character set.
bool sameName(const std::string& stored, std::string_view name) {
  if (stored.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (stored[i] != upperCased(name[i])) return false;
  return true;
}

}  // namespace

// The length and the first three characters in upper case: equal for equal names, 0 for none.
std::uint32_t VariableTable::nameKey(std::string_view name) {
  // The length takes the top byte, so it must not exceed 255. For example, "ab" gives 0x02414200:
  // length 2, then A, B and a zero byte.
  std::uint32_t key = static_cast<std::uint32_t>(name.size()) << 24;
  for (std::size_t i = 0; i < 3 && i < name.size(); ++i)
    key |= static_cast<std::uint32_t>(static_cast<unsigned char>(upperCased(name[i])))
           << (16 - 8 * i);
  return key;
}

VariableTable::VariableTable(EnvironmentLookup environment)
    : environment_(std::move(environment)) {}

void VariableTable::clear() {
  for (auto& slot : slots_) slot = {};
  keys_.fill(0);
  used_ = 0;
}

std::size_t VariableTable::find(std::string_view name) const {
  // Returning kSlots means not found; longer names would overflow the key's length byte.
  if (name.empty() || name.size() > 255) return kSlots;
  const std::uint32_t key = nameKey(name);
  // Freed slots below used_ have key 0, which no non-empty name of permitted length produces, so
  // they are passed over.
  for (std::size_t i = 0; i < used_; ++i)
    if (keys_[i] == key && sameName(slots_[i].name, name)) return i;
  return kSlots;
}

std::string VariableTable::GetVariable(std::string_view name) const {
  std::string scratch;
  return std::string(ViewVariable(name, scratch));
}

std::string_view VariableTable::ViewVariable(std::string_view name, std::string& scratch) const {
  // A slot never holds an empty value: setting one deletes the variable.
  if (const std::size_t slot = find(name); slot < kSlots) return slots_[slot].value;
  scratch = environment_ ? environment_(ansiUpper(name)) : std::string();
  return scratch;
}

std::int32_t VariableTable::GetNumber(std::string_view name) const {
  return parseWrappingDecimal(GetVariable(name));
}

Code VariableTable::SetVariable(std::string_view name, std::string_view text) {
  if (name.empty()) return kErrInvalidVariableName;
  if (const std::size_t found = find(name); found < kSlots) {
    if (text.empty()) {
      // Clearing the slot makes it free for reuse and lets the environment's value show through
      // again; used_ does not shrink.
      slots_[found] = {};
      keys_[found] = 0;
    } else {
      slots_[found].value = text;
    }
    return kOk;
  }
  if (text.empty()) return kOk;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    ScriptVariable& slot = slots_[i];
    if (!slot.name.empty()) continue;
    // sameName upper-cases only the name sought, so the stored one must already be in upper case.
    slot.name = ansiUpper(name);
    slot.value = text;
    keys_[i] = nameKey(name);
    used_ = std::max(used_, i + 1);
    return kOk;
  }
  return kErrOutOfVariableSpace;
}

Code VariableTable::SetNumber(std::string_view name, std::int32_t number) {
  // Negative numbers are stored as their unsigned form: -1 becomes "4294967295", which GetNumber
  // wraps back to -1.
  return SetVariable(name, unsignedText(number));
}

std::int32_t parseWrappingDecimal(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  std::uint32_t value = 0;
  // Stops at the first non-digit, so "12AB" gives 12 and empty text gives 0; unsigned arithmetic
  // makes overflow wrap.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::string unsignedText(std::int32_t number) {
  return std::to_string(static_cast<std::uint32_t>(number));
}

}  // namespace scrx16
