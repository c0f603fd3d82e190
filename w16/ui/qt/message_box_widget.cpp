/*
 * Builds a QMessageBox from a model message box and returns it without showing it. Each button
 * carries its model id into its click handler, which notes the input and then passes the id to the
 * box as its answer. The handlers refer to the box and the view directly, so both must outlive the
 * widget's last click.
 */
#include "w16/ui/qt/message_box_widget.h"

#include <QMessageBox>
#include <QPushButton>

#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"
#include "w16/ui/qt/qt_text.h"
#include "w16/ui/qt/qt_view.h"

namespace w16::qt {

namespace {

QMessageBox::StandardButton standardButton(int id) {
  switch (id) {
    case IDOK:
      return QMessageBox::Ok;
    case IDCANCEL:
      return QMessageBox::Cancel;
    case IDABORT:
      return QMessageBox::Abort;
    case IDRETRY:
      return QMessageBox::Retry;
    case IDIGNORE:
      return QMessageBox::Ignore;
    case IDYES:
      return QMessageBox::Yes;
    case IDNO:
      return QMessageBox::No;
    default:
      return QMessageBox::NoButton;
  }
}

// The style also carries bits for the buttons and the default button, so the icon bits are masked
// out before comparing.
QMessageBox::Icon messageIcon(unsigned style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

QWidget* makeMessageBoxWidget(MessageBox& box, QtView& view, QWidget* owner) {
  // Starts with no buttons, so that the loop below adds only those the model asks for.
  auto* widget = new QMessageBox(messageIcon(box.boxStyle()), windowTitleText(box.caption()),
                                 qtText(box.message()), QMessageBox::NoButton, owner);
  widget->setWindowModality(Qt::ApplicationModal);
  for (const int id : box.buttons()) {
    QAbstractButton* button = widget->addButton(standardButton(id));
    // Enter presses this button. The cast holds because QMessageBox makes its standard buttons as
    // QPushButton.
    if (id == box.defaultButton()) widget->setDefaultButton(static_cast<QPushButton*>(button));
    QObject::connect(button, &QAbstractButton::clicked, widget, [&box, &view, id] {
      view.noteInput();
      box.answer(id);
    });
    // The Escape key clicks this button, so it answers through the same handler as the mouse.
    if (id == box.escapeAnswer()) widget->setEscapeButton(button);
  }
  return widget;
}

}  // namespace w16::qt
