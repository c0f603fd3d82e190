/*
 * Turns the groups into rectangles and finds the item under a point. Panels are stacked by a
 * running top edge, and each body grows until its lowest title fits. Text sizes come from the
 * caller's measure function, so no drawing context is needed here.
 */
#include "tools/progman/groups_layout.h"

#include <algorithm>

namespace progman {

namespace {

// Right and bottom edges lie outside: a rectangle from 8 to 40 holds x = 39 but not 40.
bool contains(const w16::RECT& rect, w16::POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

}  // namespace

const ItemPlace* GroupsLayout::itemAt(w16::POINT point) const {
  // Where places overlap, the earlier item wins. The pointer returned points into `items` and
  // lasts only as long as that vector is unchanged.
  for (const ItemPlace& place : items)
    if (contains(place.icon, point) || contains(place.title, point)) return &place;
  return nullptr;
}

GroupsLayout layOutGroups(const ProgramManager& manager, int width, const MeasureTitle& measure) {
  using L = GroupsLayout;
  GroupsLayout layout;
  // A view 640 wide gives panels of 624; a very narrow one still gets 4 * 74 = 296.
  const int panelWidth = std::max(width - 2 * L::kMargin, 4 * L::kTitleWidth);
  int top = L::kMargin;
  for (std::size_t g = 0; g < manager.groups().size(); ++g) {
    const Group& group = manager.groups()[g];
    GroupPanel panel;
    panel.group = g;
    panel.caption = {L::kMargin, top, L::kMargin + panelWidth, top + L::kCaptionHeight};
    const int bodyTop = panel.caption.bottom;
    int bodyHeight = L::kMinimumBody;
    for (std::size_t i = 0; i < group.content.items.size(); ++i) {
      const GroupItem& item = group.content.items[i];
      // Places outside the panel's width come back inside it.
      const int x = std::clamp<int>(item.x, 0, std::max(0, panelWidth - L::kTitleWidth)) +
                    (L::kTitleWidth - L::kIconSize) / 2;
      // Only negative heights are corrected; a large y makes the body taller instead.
      const int y = std::max<int>(item.y, 0);
      ItemPlace place;
      place.group = g;
      place.item = i;
      place.icon = {L::kMargin + x, bodyTop + y, L::kMargin + x + L::kIconSize,
                    bodyTop + y + L::kIconSize};
      const int centre = (place.icon.left + place.icon.right) / 2;
      const w16::SIZE name = measure(item.name, L::kTitleWrapWidth);
      const int half = name.cx / 2 + L::kTitlePadding;
      place.title = {centre - half, place.icon.bottom + L::kTitlePadding, centre + half,
                     place.icon.bottom + L::kTitlePadding + std::max<int>(name.cy, 1)};
      // With y = 60 and a name 13 high the body needs 60 + 32 + 2 + 13 + 8 = 115, above the
      // minimum of 72.
      bodyHeight = std::max(bodyHeight, place.title.bottom - bodyTop + L::kMargin);
      layout.items.push_back(place);
    }
    panel.body = {L::kMargin, bodyTop, L::kMargin + panelWidth, bodyTop + bodyHeight};
    panel.frame = {L::kMargin, top, L::kMargin + panelWidth, panel.body.bottom};
    layout.panels.push_back(panel);
    top = panel.frame.bottom + L::kMargin;
  }
  layout.total = {panelWidth + 2 * L::kMargin, top};
  return layout;
}

}  // namespace progman
