/*
 * Keeps a short list of file paths, newest first, and moves it between the profile, memory and a
 * menu. An entry's position decides its profile key, its command id and its menu number. Changes
 * touch memory alone, so the caller must follow add or remove with save and updateMenu.
 */
#include "w16/ui/frame_recent_files.h"

#include <algorithm>

#include "w16/core/ansi_text.h"
#include "w16/core/profile.h"

namespace w16 {

namespace {

constexpr std::string_view kSection = "Recent File List";

std::string keyOf(int index) { return "File" + std::to_string(index + 1); }

}  // namespace

// At least one slot is kept, even when the size given is zero or negative.
RecentFileList::RecentFileList(std::string profile, int size, int firstCommand)
    : profile_(std::move(profile)), size_(std::max(1, size)), firstCommand_(firstCommand) {}

void RecentFileList::load() {
  entries_.clear();
  for (int i = 0; i < size_; ++i) {
    std::string path = GetPrivateProfileString(kSection, keyOf(i), "", 260, profile_);
    // Gaps close up: with File1 and File3 set, the entries get positions 0 and 1, and the next
    // save writes them as File1 and File2.
    if (!path.empty()) entries_.push_back(std::move(path));
  }
}

void RecentFileList::save() const {
  // Goes through all slots, not just the used ones; a null value deletes the key, so a removed
  // file does not return at the next load.
  for (int i = 0; i < size_; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (index < entries_.size())
      WritePrivateProfileString(kSection, keyOf(i), entries_[index], profile_);
    else
      WritePrivateProfileString(kSection, keyOf(i), nullptr, profile_);
  }
}

void RecentFileList::add(std::string_view path) {
  if (path.empty()) return;
  // The old entry goes before the new one is inserted, so path must not be a view into entries_.
  // With A, B, C, D, adding "c" gives c, A, B, D.
  std::erase_if(entries_, [&](const std::string& entry) { return equalsNoCase(entry, path); });
  entries_.insert(entries_.begin(), std::string(path));
  if (entries_.size() > static_cast<std::size_t>(size_))
    entries_.resize(static_cast<std::size_t>(size_));
}

void RecentFileList::remove(std::size_t index) {
  if (index < entries_.size())
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::optional<std::string> RecentFileList::fileForCommand(int command) const {
  const int index = command - firstCommand_;
  // With two entries and first command 57616, 57617 gives the second file and 57618 gives nothing.
  if (index < 0 || index >= static_cast<int>(entries_.size())) return std::nullopt;
  return entries_[static_cast<std::size_t>(index)];
}

void RecentFileList::updateMenu(Menu& menu) {
  // The placeholder's text is taken once, before the first replacement overwrites it; a menu
  // without that item is left alone.
  if (!emptyText_) {
    const Menu::Item* placeholder = menu.find(firstCommand_);
    if (placeholder == nullptr) return;
    emptyText_ = placeholder->text;
  }
  // Clears the items of the earlier list but not the first, which marks the place where the new
  // items go. That id must stay in the menu, hence the grayed item for an empty list.
  for (int i = 1; i < size_; ++i) menu.replaceItem(firstCommand_ + i, {});
  std::vector<Menu::Item> items;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Menu::Item item;
    item.text = "&" + std::to_string(i + 1) + " " + displayName(entries_[i]);
    item.id = firstCommand_ + static_cast<int>(i);
    items.push_back(std::move(item));
  }
  if (items.empty()) {
    Menu::Item item;
    item.text = *emptyText_;
    item.id = firstCommand_;
    item.grayed = true;
    items.push_back(std::move(item));
  }
  menu.replaceItem(firstCommand_, std::move(items));
}

std::string RecentFileList::displayName(std::string_view path) {
  if (path.size() <= kDisplayLength) return std::string(path);
  const auto slash = path.find_last_of('\\');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::string_view drive = path.size() >= 3 && path[1] == ':' ? path.substr(0, 3) : "";
  // "...\" takes 4 characters, so after a 3-character drive a name of up to 23 fits. A
  // 32-character path such as "C:\DANE\PROJEKTY\1993\RAPORT.PRG" becomes "C:\...\RAPORT.PRG"; a
  // longer name stands alone, uncut.
  if (drive.size() + 4 + name.size() > kDisplayLength) return std::string(name);
  return std::string(drive) + "...\\" + std::string(name);
}

}  // namespace w16
