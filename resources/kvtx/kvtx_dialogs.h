#pragma once
// The dialog templates of kvtx: 100 (About), 104 (live display), 105 (programming), 113
// (initialization read-out), 116 (password entry), 117 (password change), 122 (the status
// panel), 124 (the y=f(x) table), 128 (RS485 settings), 129 and 130 (register read and write)
// and 133 (the RQNS output kind). The port dialog (107) keeps its template with the link;
// the document commands use the framework's common file dialogs. Positions and sizes are in
// dialog units.

#include <span>
#include <string_view>

namespace kvtx::resources {

enum class ControlKind {
  Static,  // left-aligned text
  Icon,    // the application icon
  GroupBox,
  PushButton,
  DefPushButton,
  CheckBox,     // automatic
  RadioButton,  // automatic
  Edit,
  ScrollBar,  // horizontal unless kStyleVertical
};

enum ControlStyle : unsigned {
  kStyleNone = 0,
  kStyleReadOnly = 1u << 0,
  kStylePassword = 1u << 1,
  kStyleLowercase = 1u << 2,
  kStyleGroup = 1u << 3,      // first control of a group (radio buttons)
  kStyleMultiLine = 1u << 4,  // an edit of several lines, scrolled vertically
  kStyleVertical = 1u << 5,   // a vertical scroll bar
};

inline constexpr int kStaticId = -1;  // labels nobody addresses

struct ControlData {
  ControlKind kind;
  std::string_view text;
  int id;
  int x, y, width, height;
  unsigned style = kStyleNone;
};

struct DialogData {
  int id;
  std::string_view caption;  // empty for the status panel, which is docked without a caption
  int width, height;
  std::span<const ControlData> controls;
};

namespace dialog_id {
inline constexpr int kAbout = 100;
inline constexpr int kDisplay = 104;
inline constexpr int kProgramming = 105;
inline constexpr int kInitialization = 113;
inline constexpr int kPasswordEntry = 116;
inline constexpr int kPasswordChange = 117;
inline constexpr int kStatusPanel = 122;
inline constexpr int kCharacteristicTable = 124;
inline constexpr int kRs485Settings = 128;
inline constexpr int kRegistersRead = 129;
inline constexpr int kRegistersWrite = 130;
inline constexpr int kRqnsOutput = 133;
}  // namespace dialog_id

inline constexpr std::string_view kDialogFont = "MS Sans Serif";
inline constexpr int kDialogFontPoints = 8;

// The template of `id`, or nullptr for an id this table does not hold.
const DialogData* findDialog(int id);
// Every template of the table.
std::span<const DialogData> dialogs();

}  // namespace kvtx::resources
