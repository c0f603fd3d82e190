#include "w16/ui/qt/control_factory.h"

#include <QWidget>
#include <array>
#include <utility>

#include "w16/ui/control.h"
#include "w16/ui/qt/control_kinds.h"
#include "w16/ui/qt/qt_text.h"

namespace w16::qt {

namespace {

const ControlKind* kindOf(ControlClass controlClass) {
  static const std::array<std::pair<ControlClass, ControlKind>, 6> kinds = {{
      {ControlClass::Button, buttonKind()},
      {ControlClass::Edit, editKind()},
      {ControlClass::Static, staticKind()},
      {ControlClass::ListBox, listBoxKind()},
      {ControlClass::ComboBox, comboBoxKind()},
      {ControlClass::ScrollBar, scrollBarKind()},
  }};
  for (const auto& [each, kind] : kinds)
    if (each == controlClass) return &kind;
  return nullptr;
}

}  // namespace

QStringList itemTexts(const Control& control) {
  QStringList items;
  for (const auto& item : control.items()) items << qtText(item);
  return items;
}

bool showsItems(const QStringList& items, int count, const std::function<QString(int)>& textAt) {
  if (count != items.size()) return false;
  for (int i = 0; i < count; ++i)
    if (textAt(i) != items[i]) return false;
  return true;
}

QWidget* makeControlWidget(Control& control, QtView& view, QWidget* parent) {
  const ControlKind* kind = kindOf(control.controlClass());
  return kind != nullptr ? kind->make(control, view, parent) : new QWidget(parent);
}

void syncControlWidget(Control& control, QWidget& widget) {
  if (const ControlKind* kind = kindOf(control.controlClass())) kind->sync(control, widget);
}

}  // namespace w16::qt
