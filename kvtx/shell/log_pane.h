#pragma once
// CWykres, the communication-log pane in the lower row of the main window: a scroll view that
// draws the whole line log as columns of hexadecimal bytes, one column per frame sent or
// received, labelled "TX:  " or "RX:  ", and below them the same entries decoded, one line each.
// It draws only for the holder of the log code, for whom releasing the right mouse button over
// it exports the frames as a capture file. Every logged transfer repaints it (it is the line
// log's observer).

#include <cstdint>
#include <span>
#include <vector>

#include "kvtx/link/link_context.h"
#include "kvtx/shell/placed_text.h"
#include "w16/ui/scrollview.h"

namespace kvtx {

// Colours of the pane.
inline constexpr w16::COLORREF kLogStartColour = w16::RGB(255, 0, 0);  // before the first column
inline constexpr w16::COLORREF kReceivedLabelColour = w16::RGB(250, 100, 100);
inline constexpr w16::COLORREF kTransmittedLabelColour = w16::RGB(100, 100, 250);
inline constexpr w16::COLORREF kPreambleColour = w16::RGB(168, 50, 22);
inline constexpr w16::COLORREF kLogByteColour = w16::RGB(0, 0, 0);
inline constexpr int kLogLineHeight = 20;
inline constexpr int kLogTop = 10;

// The texts of the pane for the bytes of the log, with the width of one column. A column starts
// wherever five 0xFF follow a byte that is not part of a preamble; its label comes from the
// marker byte before it. The marker itself is drawn as the last entry of the column before and
// covered by five spaces.
std::vector<PlacedText> logPaneTexts(std::span<const std::uint8_t> log, int columnWidth);

// Below the columns (from `top`), the log's entries decoded, one line each, in black.
std::vector<PlacedText> decodedPaneTexts(const LineLog& log, int top);

class CWykres : public w16::ScrollView {
 public:
  static constexpr int kId = 0xE910;

  explicit CWykres(LinkContext& link = programLink()) : link_(link) {}
  ~CWykres() override;

  // Creates the pane as a child of `frame`: its sizes from the screen, the line log emptied,
  // and the pane repainted after every logged transfer from then on.
  bool createPane(w16::Window& frame);

  void onButtonDown(w16::MouseButton button, w16::Point point) override;
  void onButtonUp(w16::MouseButton button, w16::Point point) override;
  void onTimer(int id) override;
  void onDestroy() override;

 protected:
  void onDraw(w16::DC& dc) override;

 private:
  LinkContext& link_;
};

}  // namespace kvtx
