// Commands that edit a variable in place, and GETDATETIME(.

#include <string>
#include <utility>

#include "scrx16/engine/ansi_text.h"
#include "scrx16/engine/handlers.h"
#include "scrx16/engine/interpreter.h"
#include "setupsupport/text.h"

namespace scrx16 {
namespace {

// Variable values are handled in 301-byte buffers: longer results are cut.
std::string fitted(std::string text) {
  if (text.size() > kMaxLineLength) text.resize(kMaxLineLength);
  return text;
}

std::string strip(std::string value, const std::string& pattern, char mode) {
  if (pattern.empty()) return value;
  auto fromFront = [&] {
    while (value.starts_with(pattern)) value.erase(0, pattern.size());
  };
  // A pattern of several characters is removed from the end as a whole, as from the front.
  auto fromBack = [&] {
    while (value.ends_with(pattern)) value.erase(value.size() - pattern.size());
  };
  switch (ansiUpper(mode)) {
    case 'L':
      fromFront();
      break;
    case 'R':
      fromBack();
      break;
    case 'B':
      fromFront();
      fromBack();
      break;
    case 'A':
      value = replaceAll(value, pattern, "");
      break;
    default:
      break;
  }
  return value;
}

}  // namespace

// ADDCHAR( %V% , suffix ): appends the suffix unless the value already ends with it.
Code HandleAddChar(Interpreter& run) {
  if (Code code = run.CheckArguments("Vs")) return code;
  const std::string name = run.TakeVariableName();
  const std::string value = run.GetVariable(name);
  const std::string suffix = run.TakeString(1);
  if (value.ends_with(suffix)) return kOk;
  return run.SetVariable(name, fitted(value + suffix));
}

// STRIP( %V% , pattern [, mode] ): mode L front, R end (default), B both, A everywhere.
Code HandleStrip(Interpreter& run) {
  if (Code code = run.CheckArguments("Vs")) return code;
  const std::string name = run.TakeVariableName();
  const std::string value = run.GetVariable(name);
  const std::string pattern = run.TakeString(1);
  char mode = 'R';
  const TokenCode third = run.context.argument(2);
  if (third == TK_STRING || third == TK_VARIABLE) {
    const std::string modeText = run.TakeString(2);
    mode = modeText.empty() ? '\0' : modeText[0];
  }
  return run.SetVariable(name, strip(value, pattern, mode));
}

// REPLACE( %V% , sought , replacement )
Code HandleReplace(Interpreter& run) {
  if (Code code = run.CheckArguments("Vss")) return code;
  const std::string name = run.TakeVariableName();
  std::string value = run.GetVariable(name);
  const std::string sought = run.TakeString(1);
  const std::string replacement = run.TakeString(2);
  if (sought.empty()) return kOk;
  setupsupport::ReplaceAll(value, sought, replacement);  // in place: no copy of the result
  return run.SetVariable(name, fitted(std::move(value)));
}

// GETDATETIME( %V% [, format] ), format default DD/MM/CCYY.
Code HandleGetDateTime(Interpreter& run) {
  StatementContext& c = run.context;
  if (Code code = run.CheckArguments("V")) return code;
  const std::string name = run.TakeVariableName();
  std::string format = "DD/MM/CCYY";
  if (c.tokenAt(c.argIndex + 1) == ',') {
    if (Code code = run.CheckArguments("Vs")) return code;
    format = run.TakeString(1);
  }
  return run.SetVariable(name, run.host.formatDateTime(format));
}

}  // namespace scrx16
