#include "scrx16/actions/debugger_dialog.h"

#include <cstdio>

#include "resources/scrx16/dialogs.h"
#include "scrx16/actions/debugger.h"
#include "w16/core/profile.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/dc_paint.h"
#include "w16/ui/text_encoding.h"
#include "w16/ui/ui.h"

namespace scrx16 {
namespace {

namespace ids = resources::control_id;

constexpr const char* kWindowSection = "Window";
constexpr int kHorizontalExtent = 3000;

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

DebuggerDialog::DebuggerDialog(Interpreter& run)
    : w16::Dialog(resources::dialog_id::kDebugger, w16::ui::mainWindow()), run_(run) {}

DebuggerDialog::~DebuggerDialog() { destroy(); }

bool DebuggerDialog::onInitDialog() {
  setText(w16::ansiToUtf8("Debug - " + run_.scripts.CurrentName()));
  for (int list : {ids::kScriptList, ids::kCommandList})
    if (w16::Control* control = item(list)) control->setHorizontalExtent(kHorizontalExtent);
  fillScript();
  fillArguments();
  placeFromFile();
  layOut(rect().width, rect().height);
  tracking_ = true;
  return true;
}

// One item per line of the current file, the current line selected.
void DebuggerDialog::fillScript() {
  w16::Control* list = item(ids::kScriptList);
  if (list == nullptr) return;
  const std::int32_t lines = run_.scripts.lineCount();
  for (std::int32_t line = 1; line <= lines; ++line)
    list->addString(w16::ansiToUtf8(run_.scripts.ListLine(line)));
  list->setCurrentSelection(run_.scripts.lineNo() - 1);
}

// "Parameters" and the line's variables, texts and numbers; "Variables" and every variable. The
// queues are read where they stand, so the line still finds its arguments when it runs.
void DebuggerDialog::fillArguments() {
  w16::Control* list = item(ids::kCommandList);
  if (list == nullptr) return;
  auto add = [list](const std::string& text) { list->addString(w16::ansiToUtf8(text)); };
  const TokenizedLine& line = run_.line;
  std::size_t text = line.strings.readIndex();
  std::size_t number = line.numbers.readIndex();
  add("Parameters");
  for (std::size_t i = 0; i < line.tokens.size() && line.tokens[i] != TK_END; ++i) {
    switch (line.tokens[i]) {
      case TK_VARIABLE:
        if (text < line.strings.size()) {
          const std::string& name = line.strings.at(text++);
          add("  " + name + " = " + quoted(run_.GetVariable(name)));
        }
        break;
      case TK_STRING:
        if (text < line.strings.size()) add("  " + quoted(line.strings.at(text++)));
        break;
      case TK_LABEL:
        ++text;
        break;
      case TK_NUMBER:
        if (number < line.numbers.size()) {
          char digits[16];
          std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(line.numbers.at(number++)));
          add(std::string("  ") + digits);
        }
        break;
      default:
        break;
    }
  }
  add("Variables");
  for (const ScriptVariable& variable : run_.variables.slots())
    if (!variable.name.empty()) add("  " + variable.name + " = " + quoted(variable.value));
}

// The rectangle the debugger file keeps, each side defaulting to the dialog's own.
void DebuggerDialog::placeFromFile() {
  const std::string& file = run_.debuggerFile;
  const w16::Rect& now = rect();
  const int top = w16::GetPrivateProfileInt(kWindowSection, "Top", now.y, file);
  const int left = w16::GetPrivateProfileInt(kWindowSection, "Left", now.x, file);
  const int bottom = w16::GetPrivateProfileInt(kWindowSection, "Bottom", now.bottom(), file);
  const int right = w16::GetPrivateProfileInt(kWindowSection, "Right", now.right(), file);
  move({left, top, right - left, bottom - top});
}

void DebuggerDialog::saveRectangle() {
  const std::string& file = run_.debuggerFile;
  const w16::Rect& now = rect();
  w16::WritePrivateProfileString(kWindowSection, "Top", std::to_string(now.y), file);
  w16::WritePrivateProfileString(kWindowSection, "Left", std::to_string(now.x), file);
  w16::WritePrivateProfileString(kWindowSection, "Bottom", std::to_string(now.bottom()), file);
  w16::WritePrivateProfileString(kWindowSection, "Right", std::to_string(now.right()), file);
}

void DebuggerDialog::onMove(w16::Point) {
  if (tracking_) saveRectangle();
}

void DebuggerDialog::onSize(w16::Size size) {
  if (tracking_ && (style() & w16::WS_MINIMIZE) == 0) saveRectangle();
  layOut(size.width, size.height);
}

// Two lists of equal height above each other, the buttons in a row at the bottom.
void DebuggerDialog::layOut(int width, int height) {
  auto place = [this](int id, int x, int y, int w, int h) {
    if (w16::Control* control = item(id)) control->move({x, y, w, h});
  };
  const int list = (height - 112) / 2;
  place(ids::kDebugFrame, 8, 8, width - 16, height - 53);
  place(ids::kScriptLabel, 16, 20, 234, 16);
  place(ids::kScriptList, 16, 36, width - 32, list);
  place(ids::kCommandLabel, 16, 36 + list + 8, 234, 16);
  place(ids::kCommandList, 16, 36 + list + 24, width - 32, list);
  int x = 8;
  for (int id :
       {ids::kStep, ids::kRun, ids::kSetNext, ids::kBreakPoint, ids::kClearAll, ids::kCancel}) {
    place(id, x, height - 35, 80, 25);
    x += 90;
  }
}

void DebuggerDialog::onDrawItem(const w16::DrawItemInfo& drawn) {
  if (drawn.control == nullptr || drawn.control->id() != ids::kScriptList) return;
  w16::PaintDC paint(*drawn.control);
  w16::DC& dc = paint.dc();
  const w16::RECT r = {drawn.rect.x, drawn.rect.y, drawn.rect.right(), drawn.rect.bottom()};
  // The dialog's own font, 8 point MS Sans Serif (11 pixels high on a 96 dpi screen).
  w16::Font font;
  font.face = "MS Sans Serif";
  font.height = -11;
  font.family = w16::FontFamily::Swiss;
  dc.SelectFont(font);
  if (drawn.itemIndex >= 0) {
    const std::int32_t line = drawn.itemIndex + 1;
    w16::COLORREF background = w16::RGB(255, 255, 255);
    w16::COLORREF text = w16::RGB(0, 0, 0);
    if (HasBreakPoint(run_, line)) {
      background = w16::RGB(255, 0, 0);
      text = w16::RGB(255, 255, 255);
    } else if (line == run_.scripts.lineNo()) {
      background = w16::RGB(255, 255, 0);
    }
    dc.FillSolidRect(r, background);
    dc.SetBkMode(w16::BackgroundMode::Transparent);
    dc.SetTextColor(text);
    w16::RECT textRect = r;
    dc.DrawText(drawn.control->itemText(drawn.itemIndex), textRect,
                w16::DT_EXPANDTABS | w16::DT_SINGLELINE | w16::DT_NOPREFIX | w16::DT_NOCLIP);
  }
  if (drawn.focused) {
    // The focus rectangle: a dotted frame.
    const w16::Pen previousPen = dc.SelectPen(w16::Pen{w16::PenStyle::Dot, 1, w16::RGB(0, 0, 0)});
    const w16::Brush previousBrush = dc.SelectBrush(w16::Brush{w16::BrushStyle::Null});
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
  }
}

void DebuggerDialog::redrawScript() {
  if (w16::Control* list = item(ids::kScriptList)) list->invalidate();
}

// Line (selected item + 1) of the current file: its breakpoint removed when it has one, else set.
void DebuggerDialog::toggleBreakPoint() {
  const w16::Control* list = item(ids::kScriptList);
  if (list == nullptr || list->currentSelection() < 0) return;
  const std::int32_t line = list->currentSelection() + 1;
  const std::string key = BreakPointKey(run_, line);
  w16::WritePrivateProfileString(
      kBreakPointsSection, key,
      HasBreakPoint(run_, line) ? w16::NullableText(nullptr) : w16::NullableText("1"),
      run_.debuggerFile);
  redrawScript();
}

// The selected line becomes the current one: the file goes on after it, and it is tokenized so
// that Step or Run runs it (a line that fails to tokenize keeps its error in the argument error
// cell and runs with the tokens made so far).
void DebuggerDialog::setNextLine() {
  const w16::Control* list = item(ids::kScriptList);
  if (list == nullptr || list->currentSelection() < 0) return;
  run_.scripts.GotoLine(list->currentSelection() + 1);
  run_.context.lastArgumentError = run_.Tokenize(run_.scripts.line());
  redrawScript();
}

void DebuggerDialog::onCommand(int id, int notify) {
  switch (id) {
    case ids::kStep:
    case ids::kRun:
    case ids::kCancel:
      if (notify == w16::BN_CLICKED) endDialog(id);
      return;
    case ids::kSetNext:
      if (notify == w16::BN_CLICKED) setNextLine();
      return;
    case ids::kBreakPoint:
      if (notify == w16::BN_CLICKED) toggleBreakPoint();
      return;
    case ids::kClearAll:
      if (notify == w16::BN_CLICKED) {
        w16::WritePrivateProfileString(kBreakPointsSection, nullptr, nullptr, run_.debuggerFile);
        redrawScript();
      }
      return;
    case ids::kScriptList:
      if (notify == w16::LBN_DBLCLK) toggleBreakPoint();
      return;
    default:
      return;
  }
}

}  // namespace scrx16
