// Buttons: QPushButton, QCheckBox, QRadioButton and QGroupBox. A click goes to the model, which
// decides the check state; the widget then shows what the model says.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/qt/control_kinds.h"
#include "w16/ui/qt/qt_text.h"
#include "w16/ui/qt/qt_view.h"

namespace w16::qt {

namespace {

QAbstractButton* makeClickable(Control& control, QWidget* parent) {
  const std::uint32_t type = control.style() & BS_TYPEMASK;
  if (control.isCheckBox()) {
    auto* box = new QCheckBox(qtText(control.text()), parent);
    box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
    return box;
  }
  if (control.isRadioButton()) {
    auto* radio = new QRadioButton(qtText(control.text()), parent);
    radio->setAutoExclusive(false);  // the model unchecks the group's other buttons
    return radio;
  }
  auto* push = new QPushButton(qtText(control.text()), parent);
  push->setAutoDefault(false);  // Enter goes to the model's dialog, which picks the button
  push->setDefault(control.isDefaultButton());
  return push;
}

QWidget* makeButton(Control& control, QtView& view, QWidget* parent) {
  if (control.isGroupBox()) return new QGroupBox(qtText(control.text()), parent);
  QAbstractButton* button = makeClickable(control, parent);
  QObject::connect(button, &QAbstractButton::clicked, button, [&control, &view, button] {
    if (view.syncing()) return;
    view.noteInput();
    control.click();
    // The model decides the check state; show what it says, whatever Qt toggled.
    if (view.widgetFor(control) == button) view.windowChanged(control, Change::Check);
  });
  return button;
}

void syncButton(Control& control, QWidget& widget) {
  const QString text = qtText(control.displayText());
  if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    group->setTitle(text);
    return;
  }
  auto* button = qobject_cast<QAbstractButton*>(&widget);
  if (button == nullptr) return;
  button->setText(text);
  if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
    box->setCheckState(control.check() == BST_CHECKED         ? Qt::Checked
                       : control.check() == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                              : Qt::Unchecked);
  } else if (auto* radio = qobject_cast<QRadioButton*>(&widget)) {
    radio->setChecked(control.check() == BST_CHECKED);
  }
}

}  // namespace

ControlKind buttonKind() { return {makeButton, syncButton}; }

}  // namespace w16::qt
