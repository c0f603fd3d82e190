#include "scrx16/engine/variable_table.h"

#include <utility>

#include "scrx16/engine/ansi_text.h"

namespace scrx16 {

VariableTable::VariableTable(EnvironmentLookup environment)
    : environment_(std::move(environment)) {}

void VariableTable::clear() {
  for (auto& slot : slots_) slot = {};
}

std::string VariableTable::GetVariable(std::string_view name) const {
  const std::string key = ansiUpper(name);
  for (const auto& slot : slots_)
    if (!slot.name.empty() && slot.name == key && !slot.value.empty()) return slot.value;
  return environment_ ? environment_(key) : std::string();
}

std::int32_t VariableTable::GetNumber(std::string_view name) const {
  return parseWrappingDecimal(GetVariable(name));
}

Code VariableTable::SetVariable(std::string_view name, std::string_view text) {
  const std::string key = ansiUpper(name);
  if (key.empty()) return kErrInvalidVariableName;
  for (auto& slot : slots_) {
    if (slot.name != key) continue;
    if (text.empty())
      slot = {};
    else
      slot.value = text;
    return kOk;
  }
  if (text.empty()) return kOk;
  for (auto& slot : slots_) {
    if (!slot.name.empty()) continue;
    slot.name = key;
    slot.value = text;
    return kOk;
  }
  return kErrOutOfVariableSpace;
}

Code VariableTable::SetNumber(std::string_view name, std::int32_t number) {
  return SetVariable(name, unsignedText(number));
}

std::int32_t parseWrappingDecimal(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::string unsignedText(std::int32_t number) {
  return std::to_string(static_cast<std::uint32_t>(number));
}

}  // namespace scrx16
