#pragma once
// The progress bar of the file-copy window: a child window of its own, blue (done) up to
// position / total of its width and white after, with the percentage written over it so that it
// shows white on the blue part and blue on the white one. A painted child writes no transcript
// line of its own, so every change of position or total writes "gauge <path> <position>
// <total>".

#include <cstdint>

#include "w16/ui/dc_types.h"
#include "w16/ui/window.h"

namespace w16 {
class Dialog;
}

namespace scrx16 {

class Gauge : public w16::Window {
 public:
  static constexpr w16::COLORREF kDone = w16::RGB(0, 0, 255);
  static constexpr w16::COLORREF kRest = w16::RGB(255, 255, 255);

  // A child of `parent` with the id `id`, total and position 0.
  bool create(w16::Window& parent, int id);

  std::int32_t total() const { return total_; }
  std::int32_t position() const { return position_; }
  // The position stays within [.., total]; both repaint at once.
  void SetTotal(std::int32_t total);
  void SetPosition(std::int32_t position);
  // Onto the rectangle of a control of the dialog, one pixel larger each way.
  void MoveOver(w16::Dialog& dialog, int control);

  // Where the done part ends, in pixels of a client `width` wide, and the percentage shown
  // (nothing for a total of 0).
  int boundary(int width) const;
  bool percentage(int& percent) const;

 protected:
  void onPaint() override;

 private:
  // Repaints; a change of position or total also writes its transcript line.
  void changedValue(std::int32_t oldTotal, std::int32_t oldPosition);

  std::int32_t total_ = 0;
  std::int32_t position_ = 0;
};

}  // namespace scrx16
