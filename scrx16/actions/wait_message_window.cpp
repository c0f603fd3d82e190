/*
 * Shows a message in a modeless window that is created once and then updated. show() stores the
 * text in a child control, and onPaint reads it back from there, measures it line by line and
 * draws it as a centred block.
 */
#include "scrx16/actions/wait_message_window.h"

#include <algorithm>
#include <string>

#include "resources/scrx16/dialogs.h"
#include "setupsupport/window_position.h"
#include "w16/ui/dc_paint.h"
#include "w16/ui/ui.h"

namespace scrx16 {

namespace ids = resources::control_id;

WaitMessageWindow::WaitMessageWindow()
    : w16::Dialog(resources::dialog_id::kWaitMessage, w16::ui::mainWindow()) {}

void WaitMessageWindow::show(std::string_view caption, std::string_view text) {
  // Must come first, since the caption and text need an existing window.
  if (!isCreated()) createModeless();
  setText(caption);
  setItemText(ids::kWaitText, text);
  // onPaint draws the text itself, so a new text appears only after a repaint is requested.
  invalidate();
}

bool WaitMessageWindow::onInitDialog() {
  setupsupport::PositionWindow(*this, 3, 3);
  return false;
}

void WaitMessageWindow::onPaint() {
  w16::PaintDC paint(*this);
  w16::DC& dc = paint.dc();
  const w16::RECT client = {0, 0, rect().width + 1, rect().height + 1};
  dc.FillSolidRect(client, w16::RGB(192, 192, 192));

  // The block of lines, each measured alone (an empty one as "W"), centred in the window.
  const std::string text = itemText(ids::kWaitText);
  int widest = 0;
  int height = 0;
  std::size_t start = 0;
  // The <= gives the part after a final line break its own pass: "a\n" counts as two lines, and an
  // empty text as one.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    const w16::SIZE size = dc.GetTextExtent(line.empty() ? "W" : line);
    widest = std::max(widest, size.cx);
    height += size.cy;
    start = end + 1;
  }
  w16::RECT block;
  // A client width of 300 and a widest line of 100 put the block from 100 to 200.
  block.left = (client.right - widest) / 2;
  block.top = (client.bottom - height) / 2;
  block.right = block.left + widest;
  block.bottom = block.top + height;
  dc.SetBkMode(w16::BackgroundMode::Transparent);
  dc.DrawText(text, block, w16::DT_EXPANDTABS | w16::DT_CENTER);
}

}  // namespace scrx16
