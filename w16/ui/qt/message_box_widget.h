#pragma once
// A message box of the model as a QMessageBox with the box's buttons and icon; a click on a
// button answers the model's box.

class QWidget;

namespace w16 {
class MessageBox;
}

namespace w16::qt {

class QtView;

QWidget* makeMessageBoxWidget(MessageBox& box, QtView& view, QWidget* owner);

}  // namespace w16::qt
