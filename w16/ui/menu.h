#pragma once
// Menus: the template a program keeps in its resources (popups and items with ids, checks and
// grays), and the menu a frame builds from it and changes while it runs (check marks, grays,
// items replaced, as the recent-file list does). Changes of checks and grays are written to the
// transcript once the menu belongs to a window.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

inline constexpr unsigned MF_ENABLED = 0x0000;
inline constexpr unsigned MF_UNCHECKED = 0x0000;
inline constexpr unsigned MF_BYCOMMAND = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_DISABLED = 0x0002;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_POPUP = 0x0010;
inline constexpr unsigned MF_SEPARATOR = 0x0800;
// What CheckMenuItem, EnableMenuItem and GetMenuState give for an id the menu does not have.
inline constexpr unsigned kNoMenuItem = 0xFFFFFFFF;

// An item of a menu resource: a command (id), a separator, or a popup with items of its own.
// The text keeps its '&' mnemonic and its "\t" accelerator column ("&Nowe\tCtrl+N").
struct MenuItemTemplate {
  std::string text;
  int id = 0;
  unsigned flags = 0;  // MF_CHECKED, MF_GRAYED, MF_SEPARATOR
  std::vector<MenuItemTemplate> items;
  bool isPopup() const { return !items.empty() || (flags & MF_POPUP) != 0; }
};

struct MenuTemplate {
  std::vector<MenuItemTemplate> items;  // the bar: popups
};

class Menu {
 public:
  struct Item {
    std::string text;
    int id = 0;
    bool checked = false;
    bool grayed = false;
    bool separator = false;
    bool popup = false;
    std::vector<Item> items;
  };

  Menu() = default;
  explicit Menu(const MenuTemplate& resource);

  const std::vector<Item>& items() const { return items_; }

  // Each returns the previous MF_CHECKED / MF_GRAYED state of the item, or kNoMenuItem.
  unsigned CheckMenuItem(int id, unsigned check);
  unsigned EnableMenuItem(int id, unsigned enable);
  unsigned GetMenuState(int id) const;
  bool SetMenuItemText(int id, std::string_view text);

  // Replaces the command item `id` by `replacements` (none removes it). False when not found.
  bool replaceItem(int id, std::vector<Item> replacements);
  // The items of the popup at `index` of the bar, or nullptr.
  const Item* popup(std::size_t index) const;
  const Item* find(int id) const;

  // Names the window the menu belongs to in transcript lines ("menu check <window> <id> 1").
  void attach(std::string windowPath) { windowPath_ = std::move(windowPath); }
  // Called after every change (the view redraws the menu).
  void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  Item* findItem(int id);
  void changed();

  std::vector<Item> items_;
  std::string windowPath_;
  std::function<void()> listener_;
};

// The text of an item without its accelerator column, and the column alone.
std::string menuItemLabel(std::string_view text);
std::string menuItemShortcut(std::string_view text);

}  // namespace w16
