/*
 * Builds the sample's resources in code and the frame that is made from them. loadResources has to
 * run before SampleFrame::create, which finds the menu, accelerators, toolbar bitmap and status
 * panel by number. Commands then arrive in onCommand, which changes the document's counter or the
 * splitter, and onUpdateCommand reports the log row's state back for its menu item. The two views
 * paint from their own onDraw.
 */
#include "tests/samples/frame/sample_frame.h"

#include <cstdint>
#include <vector>

#include "w16/ui/constants.h"
#include "w16/ui/resources.h"

namespace sample {

using namespace w16;

namespace {

// Low byte first, as BMP fields are stored: 0x1234 becomes 34 12. Bits above the sixteenth are
// dropped.
void putU16(std::vector<std::uint8_t>& bytes, unsigned value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}
void putU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  putU16(bytes, value & 0xFFFF);
  putU16(bytes, value >> 16);
}

// The toolbar bitmap: three 50 x 50 images side by side, 16 colours. A red square, a green
// square and a blue one, each on the face colour with a black rim.
std::vector<std::uint8_t> toolbarBitmap() {
  constexpr int kWidth = 150;
  constexpr int kHeight = 50;
  // Colour indexes: 0 black, 1 face grey, 2 red, 3 green, 4 blue.
  const std::uint32_t palette[16] = {0x000000, 0xC0C0C0, 0xFF0000, 0x00FF00, 0x0000FF};
  // BMP rows are padded to whole 32-bit words: 150 pixels are 600 bits, (600 + 31) / 32 = 19
  // words, so 76 bytes, of which the pixels use 75.
  constexpr int kStride = ((kWidth * 4 + 31) / 32) * 4;
  std::vector<std::uint8_t> bytes{'B', 'M'};
  // The pixels follow the file header, the info header and all 16 palette entries, at 118; the
  // file size is then 118 + 76 * 50 = 3918.
  const std::uint32_t bitsOffset = 14 + 40 + 16 * 4;
  putU32(bytes, bitsOffset + kStride * kHeight);
  putU32(bytes, 0);
  putU32(bytes, bitsOffset);
  putU32(bytes, 40);
  putU32(bytes, kWidth);
  putU32(bytes, kHeight);
  putU16(bytes, 1);
  putU16(bytes, 4);
  // Compression, image size, two resolutions and two colour counts. Zero means uncompressed, with
  // the full palette of 16.
  for (int i = 0; i < 6; ++i) putU32(bytes, 0);
  // Entries are stored blue, green, red, zero. The unnamed ones after blue are black but must be
  // written too, since bitsOffset counts 16.
  for (const std::uint32_t colour : palette) {
    bytes.push_back(static_cast<std::uint8_t>(colour));
    bytes.push_back(static_cast<std::uint8_t>(colour >> 8));
    bytes.push_back(static_cast<std::uint8_t>(colour >> 16));
    bytes.push_back(0);
  }
  for (int row = kHeight - 1; row >= 0; --row) {  // bottom-up
    std::vector<std::uint8_t> line(kStride, 0);
    for (int x = 0; x < kWidth; ++x) {
      const int image = x / 50;
      const int ix = x % 50;
      int index = 1;
      // The square covers 8 to 41 in both directions, its outermost pixels black. At x = 75, row =
      // 25 the image is 1 and ix is 25, so the index is 3, green.
      if (ix >= 8 && ix < 42 && row >= 8 && row < 42)
        index = (ix == 8 || ix == 41 || row == 8 || row == 41) ? 0 : 2 + image;
      // Two pixels share a byte, the even x in the high half; the line starts zeroed so that OR
      // can join them.
      line[static_cast<std::size_t>(x / 2)] |=
          static_cast<std::uint8_t>(index << (x % 2 == 0 ? 4 : 0));
    }
    bytes.insert(bytes.end(), line.begin(), line.end());
  }
  return bytes;
}

DialogItemTemplate item(ControlClass controlClass, int id, std::uint32_t style, Rect rect,
                        std::string text) {
  return {controlClass, WS_CHILD | WS_VISIBLE | style, id, rect, std::move(text)};
}

}  // namespace

void loadResources() {
  ResourceTable& table = resources();
  table.addString(AFX_IDS_IDLEMESSAGE, "Wciśnij F1, aby uzyskać pomoc ");
  // The part before the newline is the prompt the status bar shows for the command.
  table.addString(ID_FILE_NEW, "Otwórz nowy dokument\nNowy");
  table.addString(ID_FILE_PRINT, "Drukuje ustawienia przetwornika");
  table.addString(ID_INDICATOR_CAPS, "CAPS");
  table.addString(ID_INDICATOR_NUM, "NUM");
  table.addString(ID_INDICATOR_SCRL, "SCR");
  table.add<MenuTemplate>(kMenuId,
                          MenuTemplate{{
                              {"&Dane konfiguracyjne",
                               0,
                               MF_POPUP,
                               {{"&Nowe\tCtrl+N", ID_FILE_NEW, 0},
                                {"&Drukuj", ID_FILE_PRINT, 0},
                                {"", 0, MF_SEPARATOR},
                                {"Poprzednie", 57616, MF_GRAYED},
                                {"", 0, MF_SEPARATOR},
                                {"&Wyjście", ID_APP_EXIT, 0}}},
                              {"&Widok",
                               0,
                               MF_POPUP,
                               {{"&Dziennik", ID_VIEW_LOG, 0}, {"Nieobsłużone", ID_UNHANDLED, 0}}},
                          }});
  table.add<AcceleratorTable>(kAcceleratorsId,
                              AcceleratorTable{{FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW}});
  table.addBitmap(kToolbarBitmapId, toolbarBitmap());
  DialogTemplate panel;
  panel.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
  panel.rect = {0, 0, 70, 120};
  panel.fontFace = "MS Sans Serif";
  panel.fontSize = 8;
  panel.items = {item(ControlClass::Button, 0, BS_GROUPBOX, {4, 4, 62, 40}, "Błędy kom."),
                 item(ControlClass::Static, 149, SS_LEFT, {10, 16, 50, 10}, "."),
                 item(ControlClass::Button, 0, BS_GROUPBOX, {4, 50, 62, 40}, "Status"),
                 item(ControlClass::Static, 153, SS_LEFT, {10, 62, 50, 10}, ".")};
  table.addDialog(kStatusPanelId, panel);
}

// Stops at the first part that fails, except for the toolbar, without which the frame goes on.
// ID_UNHANDLED is left out of handleCommands, which is what makes its button and menu item
// unavailable.
bool SampleFrame::create() {
  if (!createFrame("Sample", Rect{50, 100, 550, 400}, kMenuId, kAcceleratorsId)) return false;
  handleCommands({ID_FILE_NEW, ID_FILE_PRINT, ID_VIEW_LOG});
  if (createToolbar() && loadToolbarBitmap(kToolbarBitmapId)) {
    toolbar()->SetButtons({ID_FILE_NEW, ID_UNHANDLED, ID_FILE_PRINT});
    // Buttons of 60 x 60 around images of 50 x 50; the image size has to match the squares
    // toolbarBitmap draws, one for each button in order.
    toolbar()->SetSizes({60, 60}, {50, 50});
    toolbar()->SetHeight(65);
  }
  if (!createStatusBar({0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL})) return false;
  if (!createDialogBar(kStatusPanelId, kStatusPanelId)) return false;
  if (!createStaticSplitter(2)) return false;
  WindowDescription pane;
  pane.style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
  pane.id = 0xE900;
  if (!document_.create(pane, this)) return false;
  pane.id = 0xE910;
  if (!log_.create(pane, this)) return false;
  // The upper row as high as the whole screen: the lower row starts closed.
  splitter()->SetRowInfo(0, 768, 10);
  // This row keeps its ideal height of 0; onCommand opens it by making row 0 lower.
  splitter()->SetRowInfo(1, 0, 10);
  setPane(0, document_);
  setPane(1, log_);
  setActiveView(&document_);
  document_.SetScrollSizes(MapMode::Text, {640, 480}, {320, 240}, {10, 10});
  // LogView::onDraw fills exactly this area, so a change here needs one there.
  log_.SetScrollSizes(MapMode::Text, {640, 2000});
  idleUpdate();
  return true;
}

void SampleFrame::onCommand(int id, int notify) {
  switch (id) {
    case ID_FILE_NEW:
      ++document_.newDocuments;
      // The view prints the counter, so it has to be painted again to show the new number.
      document_.invalidate();
      return;
    case ID_VIEW_LOG:
      logOpen_ = !logOpen_;
      // 150 leaves room below in a frame 400 high, 768 leaves none. The new height reaches the
      // panes through relayout.
      splitter()->SetRowInfo(0, logOpen_ ? 150 : 768, 10);
      relayout();
      return;
    default:
      Frame::onCommand(id, notify);
  }
}

void SampleFrame::onUpdateCommand(int id, CommandState& state) {
  if (id == ID_VIEW_LOG) state.checked = logOpen_;
}

void DocumentView::onDraw(DC& dc) {
  dc.SelectFont(Font{"Arial CE", 12});
  dc.SetTextColor(RGB(255, 0, 0));
  dc.TextOut(50, 10, "00 01 02 03");
  dc.SetTextColor(RGB(0, 0, 0));
  dc.TextOut(50, 30, "Nowe dokumenty: " + std::to_string(newDocuments));
}

void LogView::onDraw(DC& dc) {
  dc.FillSolidRect(RECT{0, 0, 640, 2000}, RGB(0, 0, 128));
  dc.SetTextColor(RGB(255, 255, 255));
  // Keeps the text's background from covering the blue fill.
  dc.SetBkMode(BackgroundMode::Transparent);
  dc.TextOut(0, 10, "TX:  ");
}

}  // namespace sample
