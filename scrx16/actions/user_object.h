#pragma once
// The screens a script defines for itself: a dialog (shown with DIALOGBOX(), a backdrop (drawn
// on the main window) or a cue card (a small panel over the backdrop), each a named object with
// its controls and painted elements in definition order.

#include <cstdint>
#include <string>
#include <vector>

#include "w16/ui/color.h"

namespace scrx16 {

enum class ObjectKind : std::uint16_t { Backdrop = 1, Dialog = 2, CueCard = 3 };

// The type codes of CREATECONTROL( (object_control_type.h has their words and rules).
enum class ControlType : std::uint16_t {
  Text = 0,
  Edit = 1,
  GroupBox = 2,
  Icon = 3,
  Bitmap = 4,
  CheckBox = 5,
  RadioButton = 6,
  Button = 7,
  ColourBlock = 8,
  ListBox = 9,
  ComboBox = 10,
  DropList = 11,
};

// Layout flags in the high word of a painted element's style, and the bold bit of a text.
inline constexpr std::uint32_t kAlignBottom = 0x00010000;
inline constexpr std::uint32_t kCentreVertically = 0x00020000;
inline constexpr std::uint32_t kAlignRight = 0x00040000;
inline constexpr std::uint32_t kCentreHorizontally = 0x00080000;
inline constexpr std::uint32_t kTileBitmap = 0x00100000;
inline constexpr std::uint32_t kFrameText = 0x00800000;
inline constexpr std::uint32_t kBoldText = 0x00000080;

inline constexpr int kDefaultTextLimit = 128;

struct ObjectControl {
  ControlType type = ControlType::Text;
  int id = 0;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units in a dialog, pixels elsewhere
  std::uint32_t style = 0;
  int limit = kDefaultTextLimit;
  int fontHeight = 0;
  int shadowOffset = 0;
  w16::ColorRef colour = 0;  // text colour, or a colour block's fill
  w16::ColorRef shadowColour = 0;
  // Caption, list items ("|" or line breaks between them), icon name or bitmap file, ANSI, as
  // written in the script: placeholders are expanded where the text is shown.
  std::string text;
  std::string variable;  // the bound script variable, empty when none
  std::string fontFace;
};

struct UserObject {
  ObjectKind kind = ObjectKind::Dialog;
  std::string name;     // upper-cased
  std::string caption;  // a dialog's, placeholders already expanded
  int x = 0, y = 0, width = 0, height = 0;
  int focusId = 0;  // a dialog's control that gets the focus, 0 = the first tab stop
  int border = 0;   // a cue card's frame style, 0-3
  int xMode = 0, yMode = 0;
  std::vector<ObjectControl> controls;
};

}  // namespace scrx16
