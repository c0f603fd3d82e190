#pragma once
// The widget of a control, made by the kind of its class (control_kinds.h), and the update of
// that widget from the model.

class QWidget;

namespace w16 {
class Control;
}

namespace w16::qt {

class QtView;

QWidget* makeControlWidget(Control& control, QtView& view, QWidget* parent);
void syncControlWidget(Control& control, QWidget& widget);

}  // namespace w16::qt
