#pragma once
// The program's icon: a part of one of its bitmap resources. The view shows it as the icon of
// every window and in SS_ICON statics (the About box); without one, statics show a standard
// information sign.

#include <optional>

#include "w16/ui/geometry.h"

namespace w16 {

struct ProgramIcon {
  int bitmapId = 0;  // a bitmap of the resource table
  Rect part;         // the pixels of that bitmap that make the icon
};

void setProgramIcon(ProgramIcon icon);
const std::optional<ProgramIcon>& programIcon();

}  // namespace w16
