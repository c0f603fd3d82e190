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
  explicit CharacteristicTableDialog(w16::Window* owner = nullptr,
                                     LinkContext& link = programLink());

 protected:
  // The left button at client pixel (x, y): 21 < y < 153 and 32 < x < 240 choose the point of
  // that row.
  void onButtonDown(w16::MouseButton button, w16::Point point) override;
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
