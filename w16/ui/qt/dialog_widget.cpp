#include "w16/ui/qt/dialog_widget.h"
#include "w16/ui/qt/qt_fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "w16/ui/accelerator.h"
#include "w16/ui/constants.h"
#include "w16/ui/dialog.h"
#include "w16/ui/font.h"
#include "w16/ui/qt/bevel.h"
#include "w16/ui/qt/frame_client.h"
#include "w16/ui/qt/frame_widget.h"
#include "w16/ui/qt/mnemonic_keys.h"
#include "w16/ui/qt/qt_dc.h"
#include "w16/ui/qt/qt_text.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/title_bar.h"
#include "w16/ui/qt/window_input.h"
#include "w16/ui/qt/window_widget.h"

namespace w16::qt {

namespace {

bool hasCaption(const Dialog& dialog) { return (dialog.style() & WS_CAPTION) == WS_CAPTION; }

Qt::WindowFlags dialogFlags(const Dialog& dialog, const QWidget* parent) {
  if (parent != nullptr && (dialog.style() & WS_CHILD) != 0) return Qt::Widget;
  // SETUP's window, without a system menu, has a bare title bar.
  return titleBarFlags(dialog.style(), Qt::Dialog);
}

}  // namespace

DialogWidget::DialogWidget(Dialog& dialog, QtView& view, QWidget* parent)
    : QWidget(parent, dialogFlags(dialog, parent)), dialog_(dialog), view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  const DialogTemplate& resource = dialog.dialogTemplate();
  if (!resource.fontFace.empty()) {
    QFont font(installedFace(resource.fontFace));
    font.setPointSize(std::max(1, resource.fontSize));
    setFont(font);
  }
}

QPoint DialogWidget::placeFor(QPoint templatePosition, const QWidget* owner) const {
  const std::uint32_t style = dialog_.style();
  if ((style & DS_CENTER) != 0) {
    const QRect over = owner != nullptr ? owner->frameGeometry() : screen()->availableGeometry();
    return over.center() - QPoint(width() / 2, height() / 2);
  }
  if (owner == nullptr || (style & DS_ABSALIGN) != 0) return templatePosition;
  const auto* frame = dynamic_cast<const FrameWidget*>(owner);
  const QWidget* client = frame != nullptr ? frame->client() : owner;
  return client->mapToGlobal(QPoint(0, 0)) + templatePosition;
}

void DialogWidget::mousePressEvent(QMouseEvent* event) {
  deliverMouseButton(dialog_, view_, *event, true);
}

void DialogWidget::mouseReleaseEvent(QMouseEvent* event) {
  deliverMouseButton(dialog_, view_, *event, false);
}

void DialogWidget::moveEvent(QMoveEvent*) { deliverGeometry(dialog_, view_, *this); }

void DialogWidget::resizeEvent(QResizeEvent*) { deliverGeometry(dialog_, view_, *this); }

void DialogWidget::paintEvent(QPaintEvent*) {
  paintWindow(dialog_, *this, toQColor(Dialog::backgroundColor()));
  if (isWindow() && !hasCaption(dialog_)) {
    // The modal frame of a dialog without a caption: a black line, then a raised edge.
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.setPen(kLight);
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(kShadow);
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
  }
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      view_.noteInput();
      dialog_.pressEnter();
      return;
    case Qt::Key_Escape:
      view_.noteInput();
      dialog_.pressEscape();
      return;
    case Qt::Key_F1:
      view_.noteInput();
      dialog_.pressHelpKey((event->modifiers() & Qt::ShiftModifier) != 0 ? FSHIFT : 0);
      return;
    default:
      if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        const QString letter = mnemonicLetter(event->key(), event->text());
        if (!letter.isEmpty()) {
          view_.noteInput();
          dialog_.pressMnemonic(modelText(letter));
          return;
        }
      }
      QWidget::keyPressEvent(event);
  }
}

void DialogWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!offersClose(dialog_.style())) return;
  view_.noteInput();
  dialog_.close();
}

bool DialogWidget::focusNextPrevChild(bool next) {
  // Qt also moves the focus by itself (a box over the dialog closing, the dialog's controls
  // going): that is no Tab of the user's, and the model keeps its focus.
  if (dialog_.hasEnded() || !dialog_.isEnabled()) return true;
  // Qt moves the focus off a widget that goes out of sight (a control the program hides, the
  // controls of a window being destroyed): no Tab of the user's either.
  const QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && !focus->isVisible()) return true;
  view_.noteInput();
  if (next)
    dialog_.pressTab();
  else
    dialog_.pressShiftTab();
  return true;
}

}  // namespace w16::qt
