#pragma once
// A dialog of the model: a dialog window (or, for a WS_CHILD dialog such as a dialog bar, a child
// widget) in the template's font, painted in the dialog colour. Enter, Escape, Tab and the close
// box go to the model's dialog, which decides what they do; so do the mouse buttons over its
// client area (over a static text too, which takes none itself) and the user's moves and size
// changes.

#include <QWidget>

namespace w16 {
class Dialog;
}

namespace w16::qt {

class QtView;

class DialogWidget final : public QWidget {
 public:
  DialogWidget(Dialog& dialog, QtView& view, QWidget* parent);

  // Where a top-level dialog whose template puts it at `templatePosition` (pixels) opens: relative
  // to the client area of `owner` (its top-left corner, below a frame's menu bar), centred over
  // the owner for DS_CENTER, on the screen for DS_ABSALIGN or without an owner.
  QPoint placeFor(QPoint templatePosition, const QWidget* owner) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Tab moves the model's focus to the next WS_TABSTOP control; the view follows the model.
  bool focusNextPrevChild(bool next) override;

 private:
  Dialog& dialog_;
  QtView& view_;
};

}  // namespace w16::qt
