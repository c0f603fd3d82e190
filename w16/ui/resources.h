#pragma once
// The program's resources, looked up by id as on Windows (LoadString, dialog templates, menus,
// accelerator tables, bitmaps). Each program fills the table at start-up from its
// resources/<program>/ data. Strings, dialogs and bitmaps have their own lookups; any other kind
// of table (the frame's menus and accelerators) is stored by its own C++ type.

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "w16/ui/dialog_template.h"

namespace w16 {

class ResourceTable {
 public:
  void addString(int id, std::string text);
  void addDialog(int id, DialogTemplate dialog);
  // A bitmap as the bytes of a BMP file.
  void addBitmap(int id, std::vector<std::uint8_t> bytes);

  // LoadString: the text, or empty when there is none.
  std::string loadString(int id) const;
  bool hasString(int id) const;
  const DialogTemplate* dialog(int id) const;
  const std::vector<std::uint8_t>* bitmap(int id) const;

  // Any other table, by type: add<MenuTemplate>(128, menu); find<MenuTemplate>(128).
  template <class T>
  void add(int id, T value) {
    others_[std::type_index(typeid(T))][id] = std::move(value);
  }
  template <class T>
  const T* find(int id) const {
    const auto kind = others_.find(std::type_index(typeid(T)));
    if (kind == others_.end()) return nullptr;
    const auto entry = kind->second.find(id);
    return entry == kind->second.end() ? nullptr : std::any_cast<T>(&entry->second);
  }

  void clear();

 private:
  std::map<int, std::string> strings_;
  std::map<int, DialogTemplate> dialogs_;
  std::map<int, std::vector<std::uint8_t>> bitmaps_;
  std::map<std::type_index, std::map<int, std::any>> others_;
};

// The running program's table.
ResourceTable& resources();
inline std::string loadString(int id) { return resources().loadString(id); }

}  // namespace w16
