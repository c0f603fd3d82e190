/*
 * Supplies the de-installer's texts and its selection dialog to the program's resource table. The
 * message ids come from the header's constants, which code that reports an error shares, while the
 * dialog is assembled as a template with its controls listed in order. RegisterResources copies
 * both into the table and has to run before a string or the dialog is looked up.
 */
#include "resources/unsetup/unsetup_resources.h"

#include <string>
#include <string_view>
#include <utility>

#include "w16/ui/constants.h"
#include "w16/ui/dialog_template.h"
#include "w16/ui/resources.h"

namespace unsetup::resources {
namespace {

// The leading "!" is a marker for the icon and part of the stored text, so a new error message
// needs it as well.
constexpr std::pair<unsigned, std::string_view> kStrings[] = {
    {kNotInstalled,
     "!Error: Unable to de-install the '%1' software. It has not been installed correctly."},
    {kUnknownVersion,
     "!Error: Failed to recognise the de-install version number for this software.\nUnable to "
     "de-install the '%1' software!"},
    {kNoScriptEntry,
     "!Error: UNSETUP.INI is corrupt: cannot find 'UnsetupScript' entry for the '%1' "
     "application!"},
    {kScriptMissing, "!Error: The script file '%1' could not be found!"},
    {kNoInterpreterEntry,
     "!Error: UNSETUP.INI is corrupt: cannot find 'Cmd' entry for the '%1' application!"},
    {kInterpreterMissing, "!Error: Unable to find the script interpreter '%1' !"},
    {kInterpreterNotStarted, "!Error: WinExec('%1') failed with return code %2"},
    {57344, "Instaforge De-installer"},
};

// Common to the four controls: without WS_VISIBLE a control would exist but not be seen.
constexpr std::uint32_t kChild = w16::WS_CHILD | w16::WS_VISIBLE;

// The applications of UNSETUP.INI in a sorted list, inside a frame, with the two buttons below.
w16::DialogTemplate selectionDialog() {
  w16::DialogTemplate dialog;
  dialog.style = w16::WS_POPUP | w16::WS_VISIBLE | w16::WS_CAPTION | w16::WS_SYSMENU |
                 w16::DS_MODALFRAME | w16::DS_SETFONT;
  dialog.rect = {0, 0, 189, 134};
  dialog.caption = "Instaforge De-Installer";
  dialog.fontFace = "MS Sans Serif";
  dialog.fontSize = 8;
  // The order of the items is also the tab order. The frame takes no part in it, having no
  // WS_TABSTOP, and its id -1 marks a control that is not addressed later. LBS_SORT orders the
  // entries by text, so a position in the list says nothing about the order in which applications
  // were added.
  dialog.items = {
      {w16::ControlClass::Button,
       kChild | w16::BS_GROUPBOX,
       -1,
       {6, 4, 177, 102},
       "Installed Applications"},
      {w16::ControlClass::ListBox,
       kChild | w16::LBS_SORT | w16::LBS_NOTIFY | w16::WS_VSCROLL | w16::WS_BORDER |
           w16::WS_TABSTOP,
       kApplicationList,
       {14, 16, 161, 84},
       ""},
      {w16::ControlClass::Button,
       kChild | w16::BS_DEFPUSHBUTTON | w16::WS_TABSTOP,
       w16::IDOK,
       {30, 113, 60, 14},
       "&De-Install"},
      {w16::ControlClass::Button,
       kChild | w16::BS_PUSHBUTTON | w16::WS_TABSTOP,
       w16::IDCANCEL,
       {99, 113, 60, 14},
       "&Cancel"},
  };
  return dialog;
}

}  // namespace

void RegisterResources() {
  w16::ResourceTable& table = w16::resources();
  // The message constants are unsigned but the table's ids are int, hence the cast.
  for (const auto& [id, text] : kStrings) table.addString(static_cast<int>(id), std::string(text));
  table.addDialog(kSelectionDialog, selectionDialog());
}

}  // namespace unsetup::resources
