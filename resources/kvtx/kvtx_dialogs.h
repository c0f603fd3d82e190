#pragma once
// The dialog templates of kvtx that the shell and the transmitter dialogs use: 100 (About),
// 104 (live display), 109 (output current), 111 and 112 (guided calibration and its settings),
// 113 (initialization read-out), 116 (password entry), 117 (password change), 122 (the status
// panel), 126 (factory restore), 127 (DELTA) and 134 (service calibration). The port dialog (107)
// keeps its template with the link; the document commands use the framework's common file dialogs.
// Positions and sizes are in dialog units.

#include <span>
#include <string_view>

namespace kvtx::resources {

enum class ControlKind {
  Static,  // left-aligned text
  Icon,    // the application icon
  GroupBox,
  PushButton,
  DefPushButton,
  CheckBox,        // automatic
  ManualCheckBox,  // not automatic: the program sets the mark
  RadioButton,     // automatic
  Edit,
  ScrollBar,  // vertical
};

enum ControlStyle : unsigned {
  kStyleNone = 0,
  kStyleReadOnly = 1u << 0,
  kStylePassword = 1u << 1,
  kStyleLowercase = 1u << 2,
  kStyleGroup = 1u << 3,  // first control of a group (radio buttons)
  kStyleRight = 1u << 4,  // right-aligned text (a static)
};

inline constexpr int kStaticId = -1;  // labels nobody addresses

struct ControlData {
  ControlKind kind;
  std::string_view text;
  int id;
  int x, y, width, height;
  unsigned style = kStyleNone;
};

// How a dialog is framed: a popup with its caption, a popup without one (the factory restore),
// or docked into the main window (the status panel).
enum class DialogFrame { Captioned, WithoutCaption, Docked };

struct DialogData {
  int id;
  std::string_view caption;
  int width, height;
  std::span<const ControlData> controls;
  DialogFrame frame = DialogFrame::Captioned;
};

namespace dialog_id {
inline constexpr int kAbout = 100;
inline constexpr int kDisplay = 104;
inline constexpr int kOutputCurrent = 109;
inline constexpr int kGuidedCalibration = 111;
inline constexpr int kCalibrationSettings = 112;
inline constexpr int kInitialization = 113;
inline constexpr int kPasswordEntry = 116;
inline constexpr int kPasswordChange = 117;
inline constexpr int kStatusPanel = 122;
inline constexpr int kFactoryRestore = 126;
inline constexpr int kDelta = 127;
inline constexpr int kServiceCalibration = 134;
}  // namespace dialog_id

inline constexpr std::string_view kDialogFont = "MS Sans Serif";
inline constexpr int kDialogFontPoints = 8;

// Every template of the table, and the one of `id` (nullptr for an id it does not hold).
std::span<const DialogData> dialogs();
const DialogData* findDialog(int id);

}  // namespace kvtx::resources
