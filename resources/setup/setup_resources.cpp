/*
 * Fills the program's resource table with the message texts of a failed bootstrap and the template
 * of its window. The texts wait in a constant table and the template is built on request; both
 * become visible to lookups when RegisterResources runs, so it has to come before the first use of
 * either.
 */
#include "resources/setup/setup_resources.h"

#include <string_view>
#include <utility>

#include "w16/ui/constants.h"
#include "w16/ui/dialog_template.h"
#include "w16/ui/resources.h"

namespace setup::resources {
namespace {

// An id is kFirstMessage plus a step's result code, so result 4 finds 204; renumbering an entry
// breaks that sum.
constexpr std::pair<int, std::string_view> kStrings[] = {
    {201, "The Setup program file '%1'\ncould not be found on this diskette."},
    {202, "Failed to create a target file\nwhile copying '%1'"},
    {203, "There is not enough space on\nyour hard disk to install the\nfile '%1'."},
    {204, "The source and target location for\ncopying files must not be the same!"},
    {206, "An error occured while reading the file '%1'."},
    {207, "An error occured while writing the file '%1' to your hard disk."},
    {210,
     "Error: Failed to execute interpreter program command:\n\n%1\n\nWinExec() returned error "
     "code (%2)."},
    {211, "Error: This 32-bit installation cannot be run under Windows 3.x."},
    {212,
     "Error: This installation requires the file:\n\n%1\n\nwhich cannot be found on this "
     "machine.\nThe installation has been terminated."},
    {57344, "Setup"},
};

// A small grey window with a caption and no system menu; its text is painted, not a control.
w16::DialogTemplate bootstrapDialog() {
  w16::DialogTemplate dialog;
  // DS_SETFONT announces that the template carries a font, so it belongs together with fontFace
  // and fontSize below.
  dialog.style =
      w16::WS_POPUP | w16::WS_VISIBLE | w16::WS_CAPTION | w16::DS_MODALFRAME | w16::DS_SETFONT;
  dialog.rect = {0, 0, 222, 93};
  dialog.caption = "Setup";
  dialog.fontFace = "MS Sans Serif";
  dialog.fontSize = 8;
  return dialog;
}

}  // namespace

void RegisterResources() {
  w16::ResourceTable& table = w16::resources();
  for (const auto& [id, text] : kStrings) table.addString(id, std::string(text));
  table.addDialog(kBootstrapDialog, bootstrapDialog());
}

}  // namespace setup::resources
