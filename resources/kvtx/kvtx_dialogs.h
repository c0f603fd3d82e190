#pragma once
// The dialog templates of kvtx that the shell and the read-out dialogs use: 100 (About),
// 104 (live display), 113 (initialization read-out), 116 (password entry), 117 (password
// change) and 122 (the status panel). The port dialog (107) keeps its template with the link;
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

struct DialogData {
  int id;
  std::string_view caption;  // empty for the status panel, which is docked without a caption
  int width, height;
  std::span<const ControlData> controls;
};

namespace dialog_id {
inline constexpr int kAbout = 100;
inline constexpr int kDisplay = 104;
inline constexpr int kInitialization = 113;
inline constexpr int kPasswordEntry = 116;
inline constexpr int kPasswordChange = 117;
inline constexpr int kStatusPanel = 122;
}  // namespace dialog_id

inline constexpr std::string_view kDialogFont = "MS Sans Serif";
inline constexpr int kDialogFontPoints = 8;

// The template of `id`, or nullptr for an id this table does not hold.
const DialogData* findDialog(int id);

}  // namespace kvtx::resources
