/*
 * Builds a tree of menu items from a resource template and lets a running program change it by
 * command id. The changing methods find their item with a depth-first search, alter it and call
 * changed(), which tells the listener. Ids belong to commands alone: the search goes into popups
 * but does not match a popup's own id or a separator. Pointers to items point into the tree's
 * vectors, so replaceItem can leave earlier ones dangling.
 */
#include "w16/ui/menu.h"

#include "w16/core/transcript.h"

namespace w16 {

namespace {

Menu::Item fromTemplate(const MenuItemTemplate& resource) {
  Menu::Item item;
  item.text = resource.text;
  item.id = resource.id;
  item.checked = (resource.flags & MF_CHECKED) != 0;
  // Both flags end in one bool, and stateOf reports it as MF_GRAYED, so an item loaded with
  // MF_DISABLED (2) reads back as 1.
  item.grayed = (resource.flags & (MF_GRAYED | MF_DISABLED)) != 0;
  item.separator = (resource.flags & MF_SEPARATOR) != 0;
  item.popup = resource.isPopup();
  for (const auto& child : resource.items) item.items.push_back(fromTemplate(child));
  return item;
}

unsigned stateOf(const Menu::Item& item) {
  return (item.checked ? MF_CHECKED : 0) | (item.grayed ? MF_GRAYED : 0);
}

// Moves from `replacements` only when the id is found; on false both the menu and the vector are
// as they were.
bool replaceIn(std::vector<Menu::Item>& items, int id, std::vector<Menu::Item>& replacements) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    Menu::Item& item = items[i];
    if (item.popup) {
      if (replaceIn(item.items, id, replacements)) return true;
      continue;
    }
    if (item.separator || item.id != id) continue;
    // The erase leaves the reference `item` dangling, so nothing may use it from here on. The new
    // items take the same place: replacing X in A, X, B by P, Q gives A, P, Q, B.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(i),
                 std::make_move_iterator(replacements.begin()),
                 std::make_move_iterator(replacements.end()));
    return true;
  }
  return false;
}

}  // namespace

Menu::Menu(const MenuTemplate& resource) {
  for (const auto& item : resource.items) items_.push_back(fromTemplate(item));
}

Menu::Item* Menu::findItem(int id) {
  // A lambda cannot name itself, so it receives itself as `self` in order to recurse.
  const auto visit = [](std::vector<Item>& items, int wanted, const auto& self) -> Item* {
    for (auto& item : items) {
      if (item.popup) {
        if (Item* found = self(item.items, wanted, self)) return found;
      } else if (!item.separator && item.id == wanted) {
        return &item;
      }
    }
    return nullptr;
  };
  return visit(items_, id, visit);
}

const Menu::Item* Menu::find(int id) const { return const_cast<Menu*>(this)->findItem(id); }

const Menu::Item* Menu::popup(std::size_t index) const {
  // The index counts all entries of the bar, and one that is a plain command gives nullptr.
  return index < items_.size() && items_[index].popup ? &items_[index] : nullptr;
}

void Menu::changed() {
  if (listener_) listener_();
}

unsigned Menu::CheckMenuItem(int id, unsigned check) {
  Item* item = findItem(id);
  if (item == nullptr) return kNoMenuItem;
  // Read before the change below, since the caller gets the old state.
  const unsigned previous = stateOf(*item) & MF_CHECKED;
  const bool checked = (check & MF_CHECKED) != 0;
  // Setting the state an item already has writes no transcript line and does not call the
  // listener.
  if (item->checked != checked) {
    item->checked = checked;
    if (!windowPath_.empty())
      transcript::write("menu check " + windowPath_ + " " + std::to_string(id) + " " +
                        (checked ? "1" : "0"));
    changed();
  }
  return previous;
}

unsigned Menu::EnableMenuItem(int id, unsigned enable) {
  Item* item = findItem(id);
  if (item == nullptr) return kNoMenuItem;
  const unsigned previous = stateOf(*item) & MF_GRAYED;
  const bool grayed = (enable & (MF_GRAYED | MF_DISABLED)) != 0;
  if (item->grayed != grayed) {
    item->grayed = grayed;
    changed();
  }
  return previous;
}

unsigned Menu::GetMenuState(int id) const {
  const Item* item = find(id);
  return item == nullptr ? kNoMenuItem : stateOf(*item);
}

bool Menu::SetMenuItemText(int id, std::string_view text) {
  Item* item = findItem(id);
  if (item == nullptr) return false;
  item->text = std::string(text);
  changed();
  return true;
}

bool Menu::replaceItem(int id, std::vector<Item> replacements) {
  if (!replaceIn(items_, id, replacements)) return false;
  changed();
  return true;
}

std::string menuItemLabel(std::string_view text) {
  // Without a tab, find gives npos and substr takes the whole text. "&Nowe\tCtrl+N" gives "&Nowe",
  // with the '&' kept.
  return std::string(text.substr(0, text.find('\t')));
}

std::string menuItemShortcut(std::string_view text) {
  const auto tab = text.find('\t');
  return tab == std::string_view::npos ? std::string() : std::string(text.substr(tab + 1));
}

}  // namespace w16
