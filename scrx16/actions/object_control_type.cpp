/*
 * Holds one fixed table that describes the control types a script can name. A script's word is
 * looked up by FindControlType and a known type by InfoOf; both give out rows of the same table,
 * which lasts for the whole run, so callers never free them. AllowedIn then reads from such a row
 * whether the type fits a kind of object.
 */
#include "scrx16/actions/object_control_type.h"

#include <array>

#include "scrx16/engine/ansi_text.h"
#include "w16/ui/constants.h"

namespace scrx16 {
namespace {

using w16::ControlClass;
using T = ControlType;

// Joined to the styles of the controls a user can operate, so the Tab key stops at them; texts,
// group boxes, icons, bitmaps and colour blocks go without.
constexpr std::uint32_t kTab = w16::WS_TABSTOP;

// In the order of the type codes.
constexpr std::array<ControlTypeInfo, 12> kTypes = {{
    {"TEXT", T::Text, true, true, true, false, ControlClass::Static, 0, false},
    {"EDIT", T::Edit, false, true, false, true, ControlClass::Edit, w16::WS_BORDER | kTab, true},
    {"GROUPBOX", T::GroupBox, false, true, true, true, ControlClass::Button, w16::BS_GROUPBOX,
     false},
    {"ICON", T::Icon, true, true, true, true, ControlClass::Static, w16::SS_ICON, false},
    {"BITMAP", T::Bitmap, true, true, true, false, ControlClass::Static, 0, false},
    {"CHECKBOX", T::CheckBox, false, true, false, true, ControlClass::Button,
     w16::BS_AUTOCHECKBOX | kTab, true},
    {"RADIOBUTTON", T::RadioButton, false, true, false, true, ControlClass::Button,
     w16::BS_AUTORADIOBUTTON | kTab, true},
    {"BUTTON", T::Button, false, true, false, true, ControlClass::Button, kTab, false},
    {"COLOURBLOCK", T::ColourBlock, true, true, true, false, ControlClass::Static, 0, false},
    {"LISTBOX", T::ListBox, false, true, false, true, ControlClass::ListBox,
     w16::LBS_NOINTEGRALHEIGHT | w16::WS_VSCROLL | w16::WS_BORDER | kTab, true},
    {"COMBOBOX", T::ComboBox, false, true, false, true, ControlClass::ComboBox,
     w16::CBS_DROPDOWN | w16::WS_VSCROLL | kTab, true},
    {"DROPLIST", T::DropList, false, true, false, true, ControlClass::ComboBox,
     w16::CBS_DROPDOWNLIST | w16::WS_VSCROLL | kTab, true},
}};

}  // namespace

// The words in the table have to be in capitals, since only the word looked for is converted. The
// whole word must match; an unknown one gives null.
const ControlTypeInfo* FindControlType(std::string_view word) {
  const std::string upper = ansiUpper(word);
  for (const ControlTypeInfo& info : kTypes)
    if (info.word == upper) return &info;
  return nullptr;
}

// The type's value is the row number and is not checked, so a new type needs its row at the same
// place in the table as in the enumeration.
const ControlTypeInfo& InfoOf(ControlType type) { return kTypes[static_cast<std::size_t>(type)]; }

bool AllowedIn(const ControlTypeInfo& info, ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Backdrop:
      return info.inBackdrop;
    case ObjectKind::Dialog:
      return info.inDialog;
    case ObjectKind::CueCard:
      return info.inCueCard;
  }
  return false;
}

}  // namespace scrx16
