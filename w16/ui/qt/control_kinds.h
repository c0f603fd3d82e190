#pragma once
// How the view shows each class of control. A kind makes the widget of a control, wired so that
// the user's input on it becomes the model's user action (Control::click, type, choose, scroll,
// ...), and shows the control's state on that widget again after every change the model
// reports. control_factory.h picks the kind by the control's class.

class QWidget;

namespace w16 {
class Control;
}

namespace w16::qt {

class QtView;

struct ControlKind {
  QWidget* (*make)(Control& control, QtView& view, QWidget* parent);
  void (*sync)(Control& control, QWidget& widget);
};

ControlKind buttonKind();     // push buttons, check boxes, radio buttons, group boxes
ControlKind editKind();       // single-line and multi-line edits
ControlKind staticKind();     // texts, icons, rectangles and frames
ControlKind listBoxKind();    // list boxes
ControlKind comboBoxKind();   // combo boxes, drop-down lists
ControlKind scrollBarKind();  // scroll bars

}  // namespace w16::qt
