#pragma once
// Dialog 124, "y=f(x)": the user's linearisation table ten rows at a time, a point chosen by a
// click on its row and edited in the x and y fields, the number of points, and the table
// written to the transmitter and read back (HART commands 221 and 220, with HART's RTS
// polarity and the dialog's own waits in either mode), or cleared.

#include <cstdint>

#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

class CharacteristicTableDialog final : public TransmitterDialog {
 public:
  static constexpr int kTemplateId = 124;
  static constexpr int kX = 101;
  static constexpr int kY = 102;
  static constexpr int kCount = 103;
  static constexpr int kScrollBar = 123;
  static constexpr int kSelected = 206;
  static constexpr int kStatusLine = 142;
  static constexpr int kErrorLine = 143;
  static constexpr int kSend = 132;
  static constexpr int kRead = 133;
  static constexpr int kClear = 134;
  static constexpr int kRows = 10;
  // The row controls, row 0 first.
  static constexpr int kXRows[kRows] = {150, 151, 152, 153, 154, 155, 156, 157, 158, 169};
  static constexpr int kYRows[kRows] = {170, 171, 172, 173, 174, 175, 198, 199, 200, 201};
  static constexpr int kNumberRows[kRows] = {176, 177, 178, 179, 180, 181, 202, 203, 204, 205};
  static constexpr int kFirstPosition = 1;
  static constexpr int kLastPosition = 23;

  explicit CharacteristicTableDialog(w16::Window* owner = nullptr,
                                     LinkContext& link = programLink());

  // A click at client pixel (x, y): 21 < y < 153 and 32 < x < 240 choose the point of that row.
  void clickAt(int x, int y);

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;
  void onVScroll(int code, int position, w16::Control* scrollBar) override;

 private:
  std::vector<ExchangeRequest> requests();
  Outcome countWritten();
  Outcome pointWritten();
  Outcome countRead(const Reply& reply);
  Outcome pointRead(const Reply& reply);
  Outcome missing(int request, bool noReplyText);

  void showRows();
  void showFields();
  void select(int index);
  void takePoint(int id);
  void showCount();
  void takeCount();
  void clear();
  void start(int request);
  int decimals() const;

  int selected_ = 0;  // 0-based; the dialog opens on point 1
  int point_ = 0;     // the point being written or read, 0-based
  bool showingCount_ = false;
  ExchangeEngine& exchange_;
};

}  // namespace kvtx
