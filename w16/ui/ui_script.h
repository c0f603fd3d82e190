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
  Key,          // key Enter | Escape | Tab
  Expect,       // expect <control> "<text>"
  End,          // end
};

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
  std::string text;     // Type, Expect, Select / DoubleClick by text, Key name, Close window
  long number = 0;      // Wait ms, Menu id, Answer button, Scroll code, Select index
  long position = 0;    // Scroll position
  bool byText = false;  // Select / DoubleClick name the item by its text
};

// Parses a whole script; the error names the line: "line 3: unknown action 'clik'".
Result<std::vector<ScriptAction>> parseUiScript(std::string_view text);

}  // namespace w16
