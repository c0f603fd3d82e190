/*
 * Builds the main window around one view of the groups and connects the menu and the Enter key to
 * it. Both send the same command, which opens the selected item; other commands go on to the
 * frame. Destroying the window ends the message loop.
 */
#include "tools/progman/progman_window.h"

#include "w16/ui/accelerator.h"
#include "w16/ui/menu.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/resources.h"

namespace progman {

namespace {

constexpr int kMenuId = 1;
constexpr w16::Rect kPlacement{40, 40, 640, 480};

// Must run before createFrame, which is given kMenuId for the menu and for the accelerators.
void addResources() {
  w16::MenuTemplate menu;
  menu.items.push_back({"&File",
                        0,
                        w16::MF_POPUP,
                        {{"&Open\tEnter", ID_FILE_OPEN_ITEM, 0, {}},
                         {"", 0, w16::MF_SEPARATOR, {}},
                         {"E&xit", w16::ID_APP_EXIT, 0, {}}}});
  w16::resources().add<w16::MenuTemplate>(kMenuId, std::move(menu));
  w16::resources().add<w16::AcceleratorTable>(
      kMenuId, w16::AcceleratorTable{{w16::FVIRTKEY, w16::VK_RETURN, ID_FILE_OPEN_ITEM}});
}

}  // namespace

bool ProgmanWindow::createWindow() {
  addResources();
  handleCommands({ID_FILE_OPEN_ITEM});
  if (!createFrame("Program Manager", kPlacement, kMenuId, kMenuId)) return false;
  // Each step builds on the one before: the splitter provides the pane, and the view must exist
  // before it is put there.
  if (!createStaticSplitter(1) || !view_.createView(*this) || !setPane(0, view_)) return false;
  recalcLayout(defaultClientSize());
  setActiveView(&view_);
  view_.groupsChanged();
  return true;
}

void ProgmanWindow::onCommand(int id, int notify) {
  if (id == ID_FILE_OPEN_ITEM) {
    view_.openSelected();
    return;
  }
  Frame::onCommand(id, notify);
}

void ProgmanWindow::onUpdateCommand(int id, w16::CommandState& state) {
  // Open is greyed while no item is selected, and this is asked of the view each time.
  if (id == ID_FILE_OPEN_ITEM) state.enabled = view_.selection().has_value();
}

void ProgmanWindow::onSize(w16::Size size) {
  // The frame takes the new size first; the view is told afterwards.
  Frame::onSize(size);
  view_.groupsChanged();
}

void ProgmanWindow::onDestroy() {
  Frame::onDestroy();
  w16::postQuitMessage(0);
}

}  // namespace progman
