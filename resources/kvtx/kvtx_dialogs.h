#pragma once
// The dialog templates of kvtx, as a table of data: caption, kind, size and controls, in
// dialog units. The ids come from kvtx_ids.h, which the dialog classes use too. The document
// commands use the framework's common file dialogs.

#include <span>
#include <string_view>

#include "resources/kvtx/kvtx_ids.h"

namespace kvtx::resources {

enum class ControlKind {
  Static,        // left-aligned text
  StaticRight,   // right-aligned text
  StaticCenter,  // centred text
  Icon,          // the application icon
  GroupBox,
  PushButton,
  DefPushButton,
  CheckBox,        // automatic
  ManualCheckBox,  // checked by the program, not by the click
  RadioButton,     // automatic
  Edit,
  MultilineEdit,  // several lines, scrolled vertically
  ListBox,        // notifies its parent
  ComboBox,       // an edit with a list
  DropList,       // a list that drops down, without an edit
  ScrollBarVertical,
  ScrollBarHorizontal,
};

enum ControlStyle : unsigned {
  kStyleNone = 0,
  kStyleReadOnly = 1u << 0,
  kStylePassword = 1u << 1,
  kStyleLowercase = 1u << 2,
  kStyleGroup = 1u << 3,  // first control of a group (radio buttons)
};

inline constexpr int kStaticId = -1;  // labels nobody addresses

struct ControlData {
  ControlKind kind;
  std::string_view text;
  int id;
  int x, y, width, height;
  unsigned style = kStyleNone;
};

enum class DialogKind {
  Modal,        // a caption, a system menu and the modal frame
  Captionless,  // a popup with the modal frame and no caption (126)
  Docked,       // a child docked in the main window (the status panel)
};

struct DialogData {
  int id;
  std::string_view caption;
  DialogKind kind;
  int x, y, width, height;
  std::span<const ControlData> controls;
};

inline constexpr std::string_view kDialogFont = "MS Sans Serif";
inline constexpr int kDialogFontPoints = 8;

// Every template of the program.
std::span<const DialogData> dialogs();
// The template of `id`, or nullptr for an id this table does not hold.
const DialogData* findDialog(int id);

}  // namespace kvtx::resources
