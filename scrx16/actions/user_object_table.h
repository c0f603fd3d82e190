#pragma once
// The objects a script has defined: 30 slots, each empty or holding one object. Names are kept
// upper-cased and every lookup upper-cases the name it is given, so names are case-insensitive.

#include <array>
#include <memory>
#include <string_view>

#include "scrx16/actions/user_object.h"
#include "scrx16/engine/interpreter.h"

namespace scrx16 {

class UserObjectTable : public RunState {
 public:
  static constexpr int kSlots = 30;

  // The first object of that name, or null.
  UserObject* Find(std::string_view name);
  // Removes the object of that name, then puts a new one of `kind` into the first empty slot;
  // null when every slot is taken (10031).
  UserObject* Create(ObjectKind kind, std::string_view name);
  void Remove(std::string_view name);
  void Clear();

 private:
  std::array<std::unique_ptr<UserObject>, kSlots> slots_;
};

}  // namespace scrx16
