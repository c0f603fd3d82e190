/*
 * Builds dialog templates as plain values and files them under their ids in the program's resource
 * table. Small helpers turn an id, a text and a position into one item, dialog() wraps a list of
 * items in a common window style and font, and one function per dialog, or per family of dialogs,
 * arranges the items. The families compute their row positions and height from a count. Nothing is
 * kept here between calls: RegisterDialogs() builds each template and hands it over.
 */
#include "resources/scrx16/dialogs.h"

#include <string>
#include <vector>

#include "w16/ui/constants.h"
#include "w16/ui/dialog_template.h"
#include "w16/ui/resources.h"

namespace scrx16::resources {
namespace {

using w16::ControlClass;
using w16::DialogItemTemplate;
using w16::DialogTemplate;
namespace c = control_id;

// Shared by several items of one dialog, so it can't be used to look an item up.
constexpr int kUnnamed = -1;  // labels and frames nobody addresses
constexpr std::uint32_t kChild = w16::WS_CHILD | w16::WS_VISIBLE;

// The style is added to the child bits, so a caller passes only the alignment, as the path label
// does with SS_RIGHT.
DialogItemTemplate label(int id, std::string text, int x, int y, int width, int height,
                         std::uint32_t style = w16::SS_LEFT) {
  return {ControlClass::Static, kChild | style, id, {x, y, width, height}, std::move(text)};
}
DialogItemTemplate icon(int x, int y) {
  return {ControlClass::Static, kChild | w16::SS_ICON, kUnnamed, {x, y, 20, 20}, ""};
}
DialogItemTemplate frame(int id, int x, int y, int width, int height) {
  return {ControlClass::Button, kChild | w16::BS_GROUPBOX, id, {x, y, width, height}, ""};
}
// isDefault marks the button that Enter presses; each dialog here passes it for one button at
// most. The height is fixed at 14 units, which the row spacing of the dialogs below counts on.
DialogItemTemplate button(int id, std::string text, int x, int y, int width = 50,
                          bool isDefault = false) {
  const std::uint32_t kind = isDefault ? w16::BS_DEFPUSHBUTTON : w16::BS_PUSHBUTTON;
  return {ControlClass::Button,
          kChild | kind | w16::WS_TABSTOP,
          id,
          {x, y, width, 14},
          std::move(text)};
}
DialogItemTemplate edit(int id, int x, int y, int width, bool visible = true) {
  // A hidden edit loses only WS_VISIBLE and keeps its place and size, which is what the copy
  // window needs for its gauge.
  const std::uint32_t shown = visible ? kChild : w16::WS_CHILD;
  return {ControlClass::Edit,
          shown | w16::ES_LEFT | w16::ES_AUTOHSCROLL | w16::WS_BORDER | w16::WS_TABSTOP,
          id,
          {x, y, width, 12},
          ""};
}
DialogItemTemplate choice(int id, bool radio, bool first, int x, int y, int width) {
  std::uint32_t style = kChild | (radio ? w16::BS_AUTORADIOBUTTON : w16::BS_AUTOCHECKBOX);
  // Each check box is a tab stop of its own, but a set of radio buttons has one, on its first
  // button; the arrow keys move within the set.
  if (!radio || first) style |= w16::WS_TABSTOP;
  // WS_GROUP opens the set in which choosing one automatic radio button clears the others.
  if (radio && first) style |= w16::WS_GROUP;
  return {ControlClass::Button, style, id, {x, y, width, 12}, ""};
}

DialogTemplate dialog(std::string caption, int width, int height,
                      std::vector<DialogItemTemplate> items, bool systemMenu = true) {
  DialogTemplate result;
  // DS_SETFONT announces the font named below. Dialog units are derived from that font, so another
  // face or size would rescale every dialog built here. Without WS_SYSMENU the caption has no
  // close box.
  result.style = w16::WS_POPUP | w16::WS_VISIBLE | w16::WS_CAPTION | w16::DS_MODALFRAME |
                 w16::DS_SETFONT | (systemMenu ? w16::WS_SYSMENU : 0);
  result.rect = {0, 0, width, height};
  result.caption = std::move(caption);
  result.fontFace = "MS Sans Serif";
  result.fontSize = 8;
  result.items = std::move(items);
  return result;
}

DialogTemplate welcome() {
  // Three buttons of 55 units with gaps of 3 end at 177, flush with the right edge of the frame.
  return dialog(
      "Setup", 183, 98,
      {frame(kUnnamed, 6, 2, 171, 70), icon(14, 12), label(c::kFirstMessage, "", 40, 10, 130, 28),
       label(c::kFirstMessage + 1, "", 40, 40, 130, 28),
       button(c::kOk, "&Continue", 6, 78, 55, true), button(c::kCancel, "E&xit", 64, 78, 55),
       button(c::kAboutButton, "&About", 122, 78, 55)});
}

DialogTemplate askPath() {
  return dialog("Setup", 285, 98,
                {label(c::kFirstMessage, "", 10, 8, 265, 40),
                 label(c::kPathLabel, "Path:", 8, 56, 40, 8, w16::SS_RIGHT),
                 edit(c::kPathEdit, 52, 54, 225), button(c::kBrowseButton, "&Browse", 8, 76, 60),
                 button(c::kOk, "&Continue", 83, 76, 60, true),
                 button(c::kBack, "&Back", 150, 76, 60), button(c::kCancel, "E&xit", 217, 76, 60)});
}

DialogTemplate okBox() {
  return dialog(
      "Setup", 200, 81,
      {icon(10, 10), label(c::kFirstMessage, "", 40, 8, 152, 24),
       label(c::kFirstMessage + 1, "", 40, 34, 152, 24), button(c::kOk, "&Ok", 75, 60, 50, true)});
}

DialogTemplate copyWindow() {
  // The last argument leaves out the system menu, so Cancel is the one button this window offers.
  return dialog("Caption", 222, 144,
                {frame(c::kCopyGroup, 6, 4, 210, 110), label(c::kCopyText, "", 12, 14, 198, 16),
                 label(c::kSourceLabel, "Source File:", 12, 34, 198, 8),
                 label(c::kSourceFile, "", 12, 44, 198, 8),
                 label(c::kTargetLabel, "Destination File:", 12, 58, 198, 8),
                 label(c::kTargetFile, "", 12, 68, 198, 8),
                 edit(c::kGaugePlace, 12, 88, 198, false), button(c::kCancel, "Cancel", 86, 122)},
                false);
}

// A dialog 200 units wide of the given items with OK and Cancel below them at `buttons`.
DialogTemplate withOkAndCancel(std::vector<DialogItemTemplate> items, int buttons) {
  // Two 50-unit buttons with a gap of 12 stand centred in 200 units, at 44 and 106. The height
  // adds the button's 14 units and a margin of 8.
  items.push_back(button(c::kOk, "&Ok", 44, buttons, 50, true));
  items.push_back(button(c::kCancel, "&Cancel", 106, buttons));
  return dialog("Setup", 200, buttons + 22, std::move(items));
}

// CHECKBOXn and RADIOBn: n choices above OK and Cancel.
DialogTemplate choices(int count, bool radio) {
  // Ids run upward from here in row order, so choice i is reached as first + i.
  const int first = radio ? c::kFirstRadioButton : c::kFirstCheckBox;
  std::vector<DialogItemTemplate> items;
  for (int i = 0; i < count; ++i)
    items.push_back(choice(first + i, radio, i == 0, 10, 8 + 14 * i, 180));
  // Rows are 14 units apart: three choices stand at 8, 22 and 36, the buttons at 56, and the
  // dialog is 78 high.
  return withOkAndCancel(std::move(items), 14 + 14 * count);
}

// INPUTBOXn: n labels with an edit below each.
DialogTemplate inputs(int count) {
  std::vector<DialogItemTemplate> items;
  for (int i = 0; i < count; ++i) {
    // Label i and edit i belong together by index, each counted from its own first id. For two
    // inputs the labels are at 8 and 38, the edits at 18 and 48, and the buttons at 72.
    items.push_back(label(c::kFirstMessage + i, "", 10, 8 + 30 * i, 180, 8));
    items.push_back(edit(c::kFirstInputEdit + i, 10, 18 + 30 * i, 180));
  }
  return withOkAndCancel(std::move(items), 12 + 30 * count);
}

// PUSHBn: n push buttons, each with its text beside it, above Cancel.
DialogTemplate pushButtons(int count) {
  std::vector<DialogItemTemplate> items;
  for (int i = 0; i < count; ++i) {
    // The first button is the default one.
    items.push_back(button(c::kFirstPushButton + i, "", 10, 8 + 20 * i, 60, i == 0));
    // Three units below the button's top, which brings the text level with the button's caption.
    items.push_back(label(c::kFirstMessage + i, "", 78, 11 + 20 * i, 152, 10));
  }
  // For two buttons Cancel stands at 52 and the dialog is 74 high; 95 + 50 + 95 centres it in the
  // width of 240.
  const int cancel = 12 + 20 * count;
  items.push_back(button(c::kCancel, "&Cancel", 95, cancel));
  return dialog("Setup", 240, cancel + 22, std::move(items));
}

DialogTemplate deinstall() {
  // Install and De-Install have the consecutive ids 11 and 12, the same numbering that
  // pushButtons() gives its first two buttons.
  return dialog(
      "Setup", 260, 145,
      {frame(kUnnamed, 6, 2, 248, 112), icon(14, 12), label(c::kFirstMessage, "", 40, 12, 206, 28),
       label(c::kFirstMessage + 1, "", 40, 44, 206, 28),
       label(c::kFirstMessage + 2, "", 40, 76, 206, 28),
       button(c::kFirstPushButton, "&Install", 20, 122, 55, true),
       button(c::kDeinstallButton, "&De-Install", 103, 122, 55),
       button(c::kCancel, "&Cancel", 186, 122, 55)});
}

DialogTemplate about() {
  return dialog(
      "About Setup", 230, 157,
      {icon(12, 12), label(kUnnamed, "SCRX16", 44, 12, 174, 8),
       label(kUnnamed, "Setup script interpreter", 44, 24, 174, 8),
       label(kUnnamed, "Version 1.0", 44, 36, 174, 8),
       label(c::kFirstMessage + 2, "", 12, 60, 206, 64), button(c::kOk, "&Ok", 90, 136, 50, true)});
}

DialogTemplate waitMessage() {
  DialogItemTemplate text = label(c::kWaitText, "", 0, 0, 260, 55);
  // label() makes every item visible, so the bit is cleared afterwards; the text stays hidden
  // until it is shown explicitly.
  text.style &= ~w16::WS_VISIBLE;
  return dialog("Setup", 260, 55, {text}, false);
}

DialogTemplate browse() {
  // The drive list's height of 60 includes its dropped-down part, as is usual for a combo box, so
  // it may reach to 210 in a dialog only 170 high.
  return dialog("Browse", 182, 170,
                {label(c::kFirstMessage, "Current Directory:", 8, 6, 166, 8),
                 label(c::kCurrentDirectory, "", 8, 16, 166, 8),
                 label(c::kFirstMessage + 1, "Directories:", 8, 30, 110, 8),
                 {ControlClass::ListBox,
                  kChild | w16::LBS_NOTIFY | w16::WS_VSCROLL | w16::WS_BORDER | w16::WS_TABSTOP,
                  c::kDirectoryList,
                  {8, 40, 110, 96},
                  ""},
                 label(c::kFirstMessage + 2, "Drives:", 8, 140, 110, 8),
                 {ControlClass::ComboBox,
                  kChild | w16::CBS_DROPDOWNLIST | w16::WS_VSCROLL | w16::WS_TABSTOP,
                  c::kDriveList,
                  {8, 150, 110, 60},
                  ""},
                 button(c::kOk, "&Ok", 126, 40, 48, true),
                 button(c::kCancel, "&Cancel", 126, 58, 48)});
}

// The script debugger: resizable, its controls laid out again by the debugger at every size.
DialogTemplate debugger() {
  constexpr std::uint32_t kList =
      kChild | w16::WS_VSCROLL | w16::WS_HSCROLL | w16::WS_BORDER | w16::WS_TABSTOP;
  // LBS_HASSTRINGS makes the owner-drawn list keep its strings, so they can be read back while its
  // owner paints the rows. LBS_NOINTEGRALHEIGHT holds both lists at the exact height given instead
  // of trimming it to whole rows.
  DialogTemplate result = dialog("Debug", 364, 246,
                                 {frame(c::kDebugFrame, 5, 5, 353, 213),
                                  label(c::kScriptLabel, "Script", 11, 12, 156, 10),
                                  {ControlClass::ListBox,
                                   kList | w16::LBS_OWNERDRAWFIXED | w16::LBS_HASSTRINGS |
                                       w16::LBS_NOTIFY | w16::LBS_NOINTEGRALHEIGHT,
                                   c::kScriptList,
                                   {11, 22, 343, 89},
                                   ""},
                                  label(c::kCommandLabel, "Command Debugging", 11, 116, 156, 10),
                                  {ControlClass::ListBox,
                                   kList | w16::LBS_NOINTEGRALHEIGHT,
                                   c::kCommandList,
                                   {11, 126, 343, 89},
                                   ""},
                                  button(c::kStep, "&Step", 5, 225, 53, true),
                                  button(c::kRun, "&Run", 65, 225, 53),
                                  button(c::kSetNext, "Set &Next", 125, 225, 53),
                                  button(c::kBreakPoint, "&Break Point", 185, 225, 53),
                                  button(c::kClearAll, "Clear &All", 245, 225, 53),
                                  button(c::kCancel, "&Cancel", 305, 225, 53)});
  // dialog() places everything at 0, 0, so the rectangle is replaced to move the window; its size
  // must stay equal to the one passed above.
  result.rect = {10, 10, 364, 246};
  result.style |= w16::WS_THICKFRAME;
  return result;
}

}  // namespace

void RegisterDialogs() {
  // A reference, because the templates must land in the shared table and not in a copy.
  w16::ResourceTable& table = w16::resources();
  table.addDialog(dialog_id::kAbout, about());
  table.addDialog(dialog_id::kWelcome, welcome());
  table.addDialog(dialog_id::kAskPath, askPath());
  table.addDialog(dialog_id::kOkBox, okBox());
  table.addDialog(dialog_id::kCopy, copyWindow());
  // Sizes 2 to 6 fill the ids exactly: check boxes take 1105 to 1109 and radio buttons 1110 to
  // 1114, right up to the first input box at 1115. A further size would run into the next family
  // unless the ids are moved.
  for (int n = 2; n <= 6; ++n) {
    table.addDialog(dialog_id::kCheckBox2 + n - 2, choices(n, false));
    table.addDialog(dialog_id::kRadioButton2 + n - 2, choices(n, true));
  }
  table.addDialog(dialog_id::kInputBox1, inputs(1));
  table.addDialog(dialog_id::kInputBox1 + 1, inputs(2));
  // Two to five buttons take ids 1118 to 1121.
  for (int n = 2; n <= 5; ++n) table.addDialog(dialog_id::kPushButton2 + n - 2, pushButtons(n));
  table.addDialog(dialog_id::kDeinstall, deinstall());
  table.addDialog(dialog_id::kWaitMessage, waitMessage());
  table.addDialog(dialog_id::kBrowse, browse());
  table.addDialog(dialog_id::kDebugger, debugger());
}

}  // namespace scrx16::resources
