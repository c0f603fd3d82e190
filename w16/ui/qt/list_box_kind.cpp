// List boxes: a QListWidget. Choosing a row or double-clicking an item goes to the model
// (Control::choose, doubleClick).
#include <QListWidget>

#include "w16/ui/control.h"
#include "w16/ui/qt/control_kinds.h"
#include "w16/ui/qt/qt_view.h"

namespace w16::qt {

namespace {

QWidget* makeListBox(Control& control, QtView& view, QWidget* parent) {
  auto* list = new QListWidget(parent);
  QObject::connect(list, &QListWidget::currentRowChanged, list, [&control, &view](int row) {
    if (view.syncing() || row < 0) return;
    view.noteInput();
    control.choose(row);
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                   [&control, &view, list](QListWidgetItem* item) {
                     if (view.syncing()) return;
                     view.noteInput();
                     control.doubleClick(list->row(item));
                   });
  return list;
}

void syncListBox(Control& control, QWidget& widget) {
  auto* list = qobject_cast<QListWidget*>(&widget);
  if (list == nullptr) return;
  const QStringList items = itemTexts(control);
  if (!showsItems(items, list->count(), [list](int i) { return list->item(i)->text(); })) {
    list->clear();
    list->addItems(items);
  }
  list->setCurrentRow(control.currentSelection());
}

}  // namespace

ControlKind listBoxKind() { return {makeListBox, syncListBox}; }

}  // namespace w16::qt
