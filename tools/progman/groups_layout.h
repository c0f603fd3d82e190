#pragma once
// Where the window shows the groups: one panel per group, stacked from the top in window
// order, each a caption bar and a body in which the items stand at their places (the icon,
// its name centred below it, wrapped at blanks to the width of a cell). Pure geometry, in the
// pixels of the view's document.

#include <functional>
#include <string>
#include <vector>

#include "tools/progman/program_manager.h"
#include "w16/ui/dc_types.h"

namespace progman {

struct ItemPlace {
  std::size_t group = 0;
  std::size_t item = 0;
  w16::RECT icon;   // 32 x 32
  w16::RECT title;  // below the icon: the name's lines and a little room around them
  friend bool operator==(const ItemPlace&, const ItemPlace&) = default;
};

// The size of an item's name as the view draws it, wrapped at blanks to `width` pixels (a word
// wider than that stands whole on its line).
using MeasureTitle = std::function<w16::SIZE(const std::string& name, int width)>;

struct GroupPanel {
  std::size_t group = 0;
  w16::RECT frame;    // the whole panel
  w16::RECT caption;  // the caption bar
  w16::RECT body;
  friend bool operator==(const GroupPanel&, const GroupPanel&) = default;
};

struct GroupsLayout {
  static constexpr int kMargin = 8;
  static constexpr int kCaptionHeight = 18;
  static constexpr int kIconSize = 32;
  static constexpr int kTitleWidth = 74;
  static constexpr int kTitlePadding = 2;
  static constexpr int kTitleWrapWidth = kTitleWidth - 2 * kTitlePadding;
  static constexpr int kMinimumBody = 72;

  std::vector<GroupPanel> panels;
  std::vector<ItemPlace> items;
  w16::SIZE total;  // the document's size

  // The item at a point of the document, or null.
  const ItemPlace* itemAt(w16::POINT point) const;
  friend bool operator==(const GroupsLayout&, const GroupsLayout&) = default;
};

// The layout for a view `width` pixels wide.
GroupsLayout layOutGroups(const ProgramManager& manager, int width, const MeasureTitle& measure);

}  // namespace progman
