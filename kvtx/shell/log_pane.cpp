/*
 * Draws the line log twice in one scroll view: as byte columns, then as decoded lines beneath
 * them. Pure functions first turn the log into placed texts, and onDraw only paints these. The log
 * belongs to the link; the pane registers itself as observer on creation and must withdraw on
 * destruction.
 */
#include "kvtx/shell/log_pane.h"

#include <algorithm>
#include <cstdio>

#include "kvtx/shell/access_decision.h"
#include "kvtx/shell/frame_export.h"
#include "kvtx/shell/frame_text.h"
#include "w16/core/environment.h"
#include "w16/ui/constants.h"

namespace kvtx {
namespace {

constexpr std::uint8_t kReceived = static_cast<std::uint8_t>(LineDirection::Received);
constexpr std::uint8_t kTransmitted = static_cast<std::uint8_t>(LineDirection::Transmitted);
constexpr std::size_t kPreambleRun = 5;

// The last two characters of "%#2.2x": "ff", "06", "00".
std::string byteText(std::uint8_t byte) {
  char text[4];
  std::snprintf(text, sizeof text, "%02x", byte);
  return text;
}

// Bytes i ... i + 4 of the log are all 0xFF (only bytes the log holds count).
bool preambleStarts(std::span<const std::uint8_t> log, std::size_t i) {
  // Keeps the loop inside the log; four trailing 0xFF bytes open no column until a fifth arrives.
  if (i + kPreambleRun > log.size()) return false;
  for (std::size_t k = i; k < i + kPreambleRun; ++k)
    if (log[k] != 0xFF) return false;
  return true;
}

int lineY(int line) { return line * kLogLineHeight + kLogTop; }

}  // namespace

// Example with column width 50: a marker, five 0xFF and 0x06. The marker lands at (0, 10) and is
// then overwritten with spaces. The label goes to (50, 10), the preamble to y = 50 to 130 and 06
// to y = 150.
std::vector<PlacedText> logPaneTexts(std::span<const std::uint8_t> log, int columnWidth) {
  std::vector<PlacedText> texts;
  w16::COLORREF colour = kLogStartColour;
  int x = 0;
  int line = 0;
  bool inPreamble = false;
  for (std::size_t i = 0; i < log.size(); ++i) {
    // The flag keeps a longer run of 0xFF from opening a new column at each further byte.
    if (!inPreamble && preambleStarts(log, i)) {
      texts.push_back({x, lineY(line - 1), "     ", colour});
      x += columnWidth;
      inPreamble = true;
      line = 0;
      // A received marker also counts with one byte between it and the preamble; a transmitted
      // marker must stand directly before it.
      if ((i >= 1 && log[i - 1] == kReceived) || (i >= 2 && log[i - 2] == kReceived)) {
        colour = kReceivedLabelColour;
        texts.push_back({x, lineY(line++), "RX:  ", colour});
      }
      if (i >= 1 && log[i - 1] == kTransmitted) {
        colour = kTransmittedLabelColour;
        texts.push_back({x, lineY(line++), "TX:  ", colour});
      }
      ++line;  // an empty line under the label
      colour = kPreambleColour;
    }
    // The first other byte ends the preamble. Shorter runs of 0xFF later in the frame stay in the
    // column and keep the byte colour.
    if (log[i] != 0xFF) {
      inPreamble = false;
      colour = kLogByteColour;
    }
    texts.push_back({x, lineY(line++), byteText(log[i]), colour});
  }
  return texts;
}

std::vector<PlacedText> decodedPaneTexts(const LineLog& log, int top) {
  std::vector<PlacedText> texts;
  int y = top;
  // The returned vector lives until the loop ends, so its strings can be moved out instead of
  // copied.
  for (std::string& line : decodedLogLines(log)) {
    texts.push_back({0, y, std::move(line), kLogByteColour});
    y += kLogLineHeight;
  }
  return texts;
}

// Called here because, once the base destructor runs, virtual calls no longer reach this class's
// overrides.
CWykres::~CWykres() { destroy(); }

bool CWykres::createPane(w16::Window& frame) {
  if (!createChild(frame, kId, "log")) return false;
  const w16::ScreenSize screen = w16::screenSize();
  const int width = screen.width;
  const int half = screen.height / 2;
  SetScrollSizes(w16::MapMode::Text, {width, 15 * half}, {width / 3, half / 3},
                 {width / 30, half / 30});
  link_.state().lineLog.clear();
  link_.setLineLogObserver([this] { invalidate(); });
  return true;
}

void CWykres::onButtonDown(w16::MouseButton button, w16::Point point) {
  w16::ScrollView::onButtonDown(button, point);
  if (button == w16::MouseButton::Left) invalidate();
}

void CWykres::onButtonUp(w16::MouseButton button, w16::Point point) {
  w16::ScrollView::onButtonUp(button, point);
  if (button == w16::MouseButton::Right && accessDecision().logCode)
    exportCapture(capturedFrames(link_.state().lineLog), this);
}

void CWykres::onTimer(int id) {
  w16::ScrollView::onTimer(id);
  killTimer(1);
}

void CWykres::onDestroy() {
  // The observer holds a plain pointer to this pane; left in place, a later transfer would call
  // into a destroyed object.
  link_.setLineLogObserver({});
  w16::ScrollView::onDestroy();
}

void CWykres::onDraw(w16::DC& dc) {
  if (!accessDecision().logCode) return;
  const w16::Font previous = dc.SelectFont(w16::Font{"Arial CE", 12, w16::FW_NORMAL});
  const int columnWidth = dc.GetTextExtent("sample").cx;
  const auto columns = logPaneTexts(link_.state().lineLog.bytes(), columnWidth);
  drawPlacedTexts(dc, columns);
  int bottom = 0;
  for (const PlacedText& text : columns) bottom = std::max(bottom, text.y);
  // Two empty lines between the columns and the decoded frames.
  drawPlacedTexts(dc, decodedPaneTexts(link_.state().lineLog, bottom + 3 * kLogLineHeight));
  dc.SelectFont(previous);
}

}  // namespace kvtx
