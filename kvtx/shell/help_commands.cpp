/*
 * Binds the help menu commands to WinHelp calls on one help file. Each handler is stored in the
 * dialog command table and runs later with the window that issued the command. The context number
 * is therefore worked out when the command runs, not at registration.
 */
#include "kvtx/shell/help_commands.h"

#include "kvtx/shell/command_table.h"
#include "resources/kvtx/kvtx_menu.h"
#include "resources/kvtx/kvtx_resources.h"
#include "resources/kvtx/kvtx_strings.h"
#include "w16/ui/dialog.h"
#include "w16/ui/frame.h"
#include "w16/ui/help.h"
#include "w16/ui/message_box.h"
#include "w16/ui/resources.h"
#include "w16/ui/ui.h"

namespace kvtx {

namespace {

using namespace resources::menu_id;

// The context of the window the user works in: a dialog's template, a message box's owner, else
// the main window (its resource id).
unsigned long activeContext() {
  w16::Window* window = w16::ui::activeWindow();
  // A message box has no page of its own, so the walk goes up through its owners, also when one
  // box owns another.
  while (window != nullptr && window->kind() == w16::WindowKind::MessageBox)
    window = window->owner();
  // A dialog without a template id has no page number to offer and falls through to the main
  // window's.
  if (auto* dialog = dynamic_cast<w16::Dialog*>(window); dialog != nullptr && dialog->templateId())
    return w16::HID_BASE_RESOURCE + static_cast<unsigned long>(dialog->templateId());
  return w16::HID_BASE_RESOURCE + static_cast<unsigned long>(resources::kMainMenuId);
}

void help(w16::Window& owner, unsigned command, unsigned long data = 0) {
  w16::WinHelp(&owner, kHelpFile, command, data);
}

}  // namespace

void registerHelpCommands() {
  setDialogCommand(kHelpIndex, [](w16::Window& owner) { help(owner, w16::HELP_INDEX); });
  setDialogCommand(kDefaultHelp, [](w16::Window& owner) { help(owner, w16::HELP_INDEX); });
  setDialogCommand(kHelpUsing, [](w16::Window& owner) { help(owner, w16::HELP_HELPONHELP); });
  setDialogCommand(kHelp,
                   [](w16::Window& owner) { help(owner, w16::HELP_CONTEXT, activeContext()); });
  setDialogCommand(kContextHelp, [](w16::Window& owner) {
    // Help mode belongs to a frame; for another kind of window the command does nothing.
    auto* frame = dynamic_cast<w16::Frame*>(&owner);
    if (frame == nullptr) return;
    frame->enterHelpMode(
        [frame](int command) {
          help(*frame, w16::HELP_CONTEXT,
               w16::HID_BASE_COMMAND + static_cast<unsigned long>(command));
        },
        w16::loadString(resources::string_id::kHelpModeMessage));
  });
}

}  // namespace kvtx
