/*
 * Translates the constant tables of dialogs, menu and shortcuts into the framework's structures
 * and loads them, with strings and toolbar bitmap, into the shared resource table.
 * registerResources() drives it all and has to run before a resource is looked up there. Each
 * dialog passes through dialogTemplate(), which combines the style of a control's kind with its
 * extra flags; menus are converted recursively. Texts are copied into owned strings on the way.
 */
#include "resources/kvtx/kvtx_resources.h"

#include "resources/kvtx/kvtx_menu.h"
#include "resources/kvtx/kvtx_strings.h"
#include "resources/kvtx/toolbar_bitmap.h"
#include "w16/ui/constants.h"
#include "w16/ui/resources.h"

namespace kvtx::resources {
namespace {

// Only what the kind implies; dialogTemplate() adds the child and visible bits common to all
// controls.
struct ClassAndStyle {
  w16::ControlClass controlClass;
  std::uint32_t style;
};

ClassAndStyle classAndStyle(ControlKind kind) {
  using w16::ControlClass;
  switch (kind) {
    case ControlKind::Static:
      return {ControlClass::Static, w16::SS_LEFT};
    case ControlKind::StaticRight:
      return {ControlClass::Static, w16::SS_RIGHT};
    case ControlKind::StaticCenter:
      return {ControlClass::Static, w16::SS_CENTER};
    case ControlKind::Icon:
      return {ControlClass::Static, w16::SS_ICON};
    case ControlKind::GroupBox:
      return {ControlClass::Button, w16::BS_GROUPBOX};
    case ControlKind::PushButton:
      return {ControlClass::Button, w16::BS_PUSHBUTTON | w16::WS_TABSTOP};
    case ControlKind::DefPushButton:
      return {ControlClass::Button, w16::BS_DEFPUSHBUTTON | w16::WS_TABSTOP};
    case ControlKind::CheckBox:
      return {ControlClass::Button, w16::BS_AUTOCHECKBOX | w16::WS_TABSTOP};
    case ControlKind::ManualCheckBox:
      return {ControlClass::Button, w16::BS_CHECKBOX | w16::WS_TABSTOP};
    // No tab stop here: the first radio of a group gets it through kStyleGroup, and the arrow keys
    // move within the group.
    case ControlKind::RadioButton:
      return {ControlClass::Button, w16::BS_AUTORADIOBUTTON};
    case ControlKind::Edit:
      return {ControlClass::Edit,
              w16::ES_LEFT | w16::ES_AUTOHSCROLL | w16::WS_BORDER | w16::WS_TABSTOP};
    // Without ES_AUTOHSCROLL long lines wrap at the edge instead of scrolling sideways.
    case ControlKind::MultilineEdit:
      return {ControlClass::Edit, w16::ES_LEFT | w16::ES_MULTILINE | w16::ES_AUTOVSCROLL |
                                      w16::WS_VSCROLL | w16::WS_BORDER | w16::WS_TABSTOP};
    case ControlKind::ListBox:
      return {ControlClass::ListBox,
              w16::LBS_NOTIFY | w16::WS_VSCROLL | w16::WS_BORDER | w16::WS_TABSTOP};
    case ControlKind::ComboBox:
      return {ControlClass::ComboBox, w16::CBS_DROPDOWN | w16::WS_VSCROLL | w16::WS_TABSTOP};
    case ControlKind::DropList:
      return {ControlClass::ComboBox, w16::CBS_DROPDOWNLIST | w16::WS_VSCROLL | w16::WS_TABSTOP};
    case ControlKind::ScrollBarVertical:
      return {ControlClass::ScrollBar, w16::SBS_VERT};
    // Leaves the switch for the return below, which also catches a kind that has no case: it would
    // become a horizontal scroll bar.
    case ControlKind::ScrollBarHorizontal:
      break;
  }
  return {ControlClass::ScrollBar, w16::SBS_HORZ};
}

// The ES_ bits have their meaning only for edit controls, as the low style bits are read per
// window class; kStyleGroup suits other classes too.
std::uint32_t extraStyle(unsigned style) {
  std::uint32_t result = 0;
  if (style & kStyleReadOnly) result |= w16::ES_READONLY;
  if (style & kStylePassword) result |= w16::ES_PASSWORD;
  if (style & kStyleLowercase) result |= w16::ES_LOWERCASE;
  if (style & kStyleGroup) result |= w16::WS_GROUP | w16::WS_TABSTOP;
  return result;
}

// Appends to `out` in table order. The recursion ends at entries whose `items` is empty.
void addMenuItems(std::span<const MenuItem> items, std::vector<w16::MenuItemTemplate>& out) {
  for (const MenuItem& item : items) {
    w16::MenuItemTemplate entry;
    entry.text = std::string(item.text);
    entry.id = item.id;
    if (item.flags & kMenuChecked) entry.flags |= w16::MF_CHECKED;
    if (item.flags & kMenuGrayed) entry.flags |= w16::MF_GRAYED;
    if (item.flags & kMenuSeparator) entry.flags |= w16::MF_SEPARATOR;
    // A popup is recognised by its children alone, so one with an empty submenu would turn into a
    // plain command with id 0.
    if (!item.items.empty()) entry.flags |= w16::MF_POPUP;
    // Must come before the push_back, which moves `entry` away together with its children.
    addMenuItems(item.items, entry.items);
    out.push_back(std::move(entry));
  }
}

}  // namespace

w16::DialogTemplate dialogTemplate(const DialogData& dialog) {
  w16::DialogTemplate result;
  switch (dialog.kind) {
    case DialogKind::Modal:
      result.style = w16::WS_POPUP | w16::WS_VISIBLE | w16::WS_CAPTION | w16::WS_SYSMENU |
                     w16::DS_MODALFRAME | w16::DS_SETFONT;
      break;
    case DialogKind::Captionless:
      result.style = w16::WS_POPUP | w16::WS_VISIBLE | w16::DS_MODALFRAME | w16::DS_SETFONT;
      break;
    case DialogKind::Docked:
      // No WS_VISIBLE, unlike the other two kinds: the panel stays hidden until it is shown
      // explicitly.
      result.style = w16::WS_CHILD | w16::DS_SETFONT;
      break;
  }
  result.rect = {dialog.x, dialog.y, dialog.width, dialog.height};
  result.caption = std::string(dialog.caption);
  result.fontFace = std::string(kDialogFont);
  result.fontSize = kDialogFontPoints;
  // The order of the controls is kept, and it matters: it sets the tab order, and a group runs
  // from one WS_GROUP control to the next.
  for (const ControlData& control : dialog.controls) {
    const ClassAndStyle kind = classAndStyle(control.kind);
    result.items.push_back(
        {kind.controlClass,
         w16::WS_CHILD | w16::WS_VISIBLE | kind.style | extraStyle(control.style),
         control.id,
         {control.x, control.y, control.width, control.height},
         std::string(control.text)});
  }
  return result;
}

w16::MenuTemplate menuTemplate() {
  w16::MenuTemplate menu;
  addMenuItems(mainMenu(), menu.items);
  return menu;
}

w16::AcceleratorTable acceleratorTable() {
  w16::AcceleratorTable table;
  for (const Accelerator& entry : accelerators()) {
    // Control and Shift are honoured only for virtual-key entries, and F1 has no character code.
    unsigned flags = w16::FVIRTKEY;
    if (entry.modifier == AcceleratorModifier::Control) flags |= w16::FCONTROL;
    if (entry.modifier == AcceleratorModifier::Shift) flags |= w16::FSHIFT;
    // Any key text other than "F1" counts by its first character: "N" gives 78, the virtual key of
    // N. The text must not be empty, and another function key needs its own case, since "F2" would
    // yield the letter F.
    const int key = entry.key == "F1" ? w16::VK_F1 : static_cast<unsigned char>(entry.key[0]);
    table.push_back({flags, key, entry.command});
  }
  return table;
}

void registerResources() {
  w16::ResourceTable& table = w16::resources();
  for (const StringEntry& entry : stringTable()) table.addString(entry.id, std::string(entry.text));
  for (const DialogData& dialog : dialogs()) table.addDialog(dialog.id, dialogTemplate(dialog));
  table.addBitmap(kToolbarBitmapId, toolbarBitmap());
  // Menu and accelerators go in under the same id and differ by the type named in the call.
  table.add<w16::MenuTemplate>(kMainMenuId, menuTemplate());
  table.add<w16::AcceleratorTable>(kMainMenuId, acceleratorTable());
}

}  // namespace kvtx::resources
