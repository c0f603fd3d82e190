/*
 * Keeps the script's objects in a fixed set of slots that own them, so removing an object frees it
 * and ends the life of pointers from Find or Create.
 */
#include "scrx16/actions/user_object_table.h"

#include <string>

#include "scrx16/engine/ansi_text.h"

namespace scrx16 {

UserObject* UserObjectTable::Find(std::string_view name) {
  const std::string upper = ansiUpper(name);
  for (auto& slot : slots_)
    if (slot && slot->name == upper) return slot.get();
  return nullptr;
}

UserObject* UserObjectTable::Create(ObjectKind kind, std::string_view name) {
  // Removing first frees the old object's slot, so redefining a name succeeds even when all 30
  // slots are taken.
  Remove(name);
  for (auto& slot : slots_) {
    if (slot) continue;
    slot = std::make_unique<UserObject>();
    slot->kind = kind;
    slot->name = ansiUpper(name);
    return slot.get();
  }
  return nullptr;
}

void UserObjectTable::Remove(std::string_view name) {
  const std::string upper = ansiUpper(name);
  for (auto& slot : slots_) {
    if (slot && slot->name == upper) {
      slot.reset();
      return;
    }
  }
}

void UserObjectTable::Clear() {
  for (auto& slot : slots_) slot.reset();
}

}  // namespace scrx16
