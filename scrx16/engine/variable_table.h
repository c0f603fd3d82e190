#pragma once
// The script's variables: 50 slots of name and text. A free slot has an empty name. Names are
// kept upper-cased; numbers are kept as their unsigned 32-bit decimal text, so -1 is stored as
// 4294967295 and reads back as -1. A variable that is missing or empty falls back to the
// environment variable of the same name.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "scrx16/engine/error_codes.h"

namespace scrx16 {

struct ScriptVariable {
  std::string name;
  std::string value;
};

class VariableTable {
 public:
  static constexpr std::size_t kSlots = 50;
  static constexpr std::size_t kMaxNameLength = 19;
  using EnvironmentLookup = std::function<std::string(std::string_view name)>;

  explicit VariableTable(EnvironmentLookup environment = {});

  void clear();
  std::string GetVariable(std::string_view name) const;
  // The same text without a copy when the variable is set; otherwise the environment's value,
  // kept in `scratch`. The view holds until the table or `scratch` changes.
  std::string_view ViewVariable(std::string_view name, std::string& scratch) const;
  std::int32_t GetNumber(std::string_view name) const;
  // 0, or 10017 when a new name finds no free slot. An empty text deletes the variable.
  Code SetVariable(std::string_view name, std::string_view text);
  Code SetNumber(std::string_view name, std::int32_t number);

  const std::array<ScriptVariable, kSlots>& slots() const { return slots_; }

 private:
  // The slot of the name, compared in upper case; nullptr when there is none.
  static std::uint32_t nameKey(std::string_view name);
  // The slot of the name, compared in upper case; kSlots when there is none.
  std::size_t find(std::string_view name) const;

  std::array<ScriptVariable, kSlots> slots_;
  std::array<std::uint32_t, kSlots> keys_{};  // nameKey of each slot's name, 0 when free
  std::size_t used_ = 0;  // slots from this one on have never held a variable since clear()
  EnvironmentLookup environment_;
};

// Decimal digits accumulated into a signed 32-bit value with wrap-around: an optional "-",
// then digits up to the first other character.
std::int32_t parseWrappingDecimal(std::string_view text);
// The "%lu" text of the number's unsigned 32-bit reading.
std::string unsignedText(std::int32_t number);

}  // namespace scrx16
