#pragma once
// The UI script of a headless run (W16_UI_SCRIPT): one user action per line, performed in order
// whenever the program waits for input. The format is described in docs/headless.md.

#include <string>
#include <string_view>
#include <vector>

#include "w16/core/result.h"

namespace w16 {

enum class ScriptVerb {
  Wait,         // wait <ms>
  Menu,         // menu <command id>
  Click,        // click <control>
  Type,         // type <control> "<text>"
  Focus,        // focus <control>
  Scroll,       // scroll <control> <code> [<position>]
  Select,       // select <control> <index> | "<item text>"
  DoubleClick,  // dblclick <control> <index> | "<item text>"
  Answer,       // answer <button>
  Close,        // close [<window>]
  Key,          // key Enter | Escape | Tab | Shift+Tab | Alt+<letter>
  Expect,       // expect <control> "<text>"
  Mouse,        // mouse <window> left|right|middle [down|up] <x> <y>
  Move,         // move <window> <x> <y>
  Size,         // size <window> <width> <height>
  Await,        // await <window>
  End,          // end
};

// The transitions of a mouse action: down and up (a click), or one of them.
inline constexpr long kMouseDownAndUp = 0;
inline constexpr long kMouseDown = 1;
inline constexpr long kMouseUp = 2;

// A control: "<id>" in the active window, or "<window>/<id>".
struct ScriptTarget {
  std::string window;  // empty: the active window
  int id = 0;
};

struct ScriptAction {
  int line = 0;        // 1-based line of the script
  std::string source;  // the line as written, for messages
  ScriptVerb verb = ScriptVerb::Wait;
  ScriptTarget target;
  std::string text;   // Type, Expect, Select / DoubleClick by text, Key name, the window of
                      // Close, Mouse, Move, Size, Await
  long number = 0;    // Wait ms, Menu id, Answer button, Scroll code, Select index, Mouse
                      // button (the value of MouseButton)
  long position = 0;  // Scroll position, Mouse transitions
  long x = 0;         // Mouse, Move: the point; Size: the width and height
  long y = 0;
  bool byText = false;  // Select / DoubleClick name the item by its text
};

// The key of a mnemonic: "Alt+" and one character (UTF-8), as `key Alt+B` writes it.
inline constexpr std::string_view kAltPrefix = "Alt+";
bool isMnemonicKey(std::string_view key);

// Parses a whole script; the error names the line: "line 3: unknown action 'clik'".
Result<std::vector<ScriptAction>> parseUiScript(std::string_view text);

}  // namespace w16
