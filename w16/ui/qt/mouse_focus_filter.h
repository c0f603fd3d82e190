#pragma once
// An event filter on the controls' widgets: a click that puts Qt's keyboard focus into a control
// moves the model's focus there, written as "input focus <control>" as a script's focus action
// is. Focus Qt gives by itself (a window shown, activated) does not reach the model.

#include <QObject>

namespace w16::qt {

class QtView;

class MouseFocusFilter final : public QObject {
 public:
  explicit MouseFocusFilter(QtView& view) : view_(view) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtView& view_;
};

}  // namespace w16::qt
