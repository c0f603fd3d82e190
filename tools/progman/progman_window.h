#pragma once
// The Program Manager's window: a frame titled "Program Manager" with a File menu (Open,
// Exit) whose one pane shows the groups and their icons (GroupsView).

#include "tools/progman/groups_view.h"
#include "tools/progman/program_manager.h"
#include "w16/ui/frame.h"

namespace progman {

// Menu commands.
inline constexpr int ID_FILE_OPEN_ITEM = 101;

class ProgmanWindow : public w16::Frame {
 public:
  explicit ProgmanWindow(ProgramManager& manager) : view_(manager) {}

  // Creates the frame and its view (the menu and accelerators are put into the program's
  // resources first).
  bool createWindow();
  void groupsChanged() { view_.groupsChanged(); }
  GroupsView& view() { return view_; }

  void onCommand(int id, int notify) override;
  void onUpdateCommand(int id, w16::CommandState& state) override;
  void onDestroy() override;
  void onSize(w16::Size size) override;

 private:
  GroupsView view_;
};

}  // namespace progman
