#pragma once
// How the view shows each class of control. A kind makes the widget of a control, wired so that
// the user's input on it becomes the model's user action (Control::click, type, choose, scroll,
// ...), and shows the control's state on that widget again after every change the model
// reports. control_factory.h picks the kind by the control's class.

#include <QStringList>
#include <functional>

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

// The control's items as Qt texts, and whether a widget with `count` items (the text of each from
// `textAt`) shows exactly those: lists and combos are filled again only when their items change,
// so that the user's scroll position survives other changes.
QStringList itemTexts(const Control& control);
bool showsItems(const QStringList& items, int count, const std::function<QString(int)>& textAt);

ControlKind buttonKind();     // push buttons, check boxes, radio buttons, group boxes
ControlKind editKind();       // single-line and multi-line edits
ControlKind staticKind();     // texts, icons, rectangles and frames
ControlKind listBoxKind();    // list boxes
ControlKind comboBoxKind();   // combo boxes, drop-down lists
ControlKind scrollBarKind();  // scroll bars

}  // namespace w16::qt
