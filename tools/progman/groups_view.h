#pragma once
// The view of the Program Manager's window: the groups as panels with their icons (see
// groups_layout.h). A click on an icon selects it; a second click on it within the double-click
// time, or openSelected (Enter, File > Open), starts its item.

#include <optional>

#include "tools/progman/groups_layout.h"
#include "tools/progman/program_manager.h"
#include "w16/ui/scrollview.h"

namespace progman {

class GroupsView : public w16::ScrollView {
 public:
  static constexpr w16::Milliseconds kDoubleClickTime = 500;

  explicit GroupsView(ProgramManager& manager) : manager_(manager) {}

  bool createView(w16::Window& frame);
  // The groups changed: lay them out and paint them again.
  void groupsChanged();
  // Starts the selected item; false when none is selected.
  bool openSelected();
  // The selected item (group and item index), if any.
  std::optional<std::pair<std::size_t, std::size_t>> selection() const { return selected_; }

 protected:
  void onDraw(w16::DC& dc) override;
  void onButtonDown(w16::MouseButton button, w16::Point point) override;
  void onSize(w16::Size size) override;

 private:
  void relayout();
  // Lays the groups out with the names measured on `dc`; true when that changed the layout.
  bool layOutOn(w16::DC& dc);
  void start(const GroupItem& item);

  ProgramManager& manager_;
  GroupsLayout layout_;
  std::optional<std::pair<std::size_t, std::size_t>> selected_;
  std::optional<w16::Milliseconds> lastClick_;
};

}  // namespace progman
