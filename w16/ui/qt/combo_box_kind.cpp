// Combo boxes: a QComboBox, editable when the combo has an edit field, one line high unless the
// list is always shown (CBS_SIMPLE). Choosing an item goes to
// the model (Control::choose), typing into the edit field too (Control::type).
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "w16/ui/constants.h"

#include "w16/ui/control.h"
#include "w16/ui/qt/control_kinds.h"
#include "w16/ui/qt/qt_text.h"
#include "w16/ui/qt/qt_view.h"

namespace w16::qt {

namespace {

QWidget* makeComboBox(Control& control, QtView& view, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(control.hasEditText());
  if ((control.style() & 0x3) != CBS_SIMPLE) {
    // The template's height is the dropped-down list's; closed, the box is one line high and the
    // rest of that height is for the list.
    const int closed = combo->sizeHint().height();
    combo->setFixedHeight(closed);
    const int itemHeight = std::max(1, combo->fontMetrics().height() + 2);
    combo->setMaxVisibleItems(std::max(1, (control.rect().height - closed) / itemHeight));
  }
  QObject::connect(combo, &QComboBox::activated, combo, [&control, &view](int index) {
    if (view.syncing()) return;
    view.noteInput();
    control.choose(index);
  });
  if (combo->lineEdit() != nullptr) {
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                     [&control, &view](const QString& text) {
                       if (view.syncing()) return;
                       view.noteInput();
                       control.type(modelText(text));
                     });
  }
  return combo;
}

void syncComboBox(Control& control, QWidget& widget) {
  auto* combo = qobject_cast<QComboBox*>(&widget);
  if (combo == nullptr) return;
  const QStringList items = itemTexts(control);
  if (!showsItems(items, combo->count(), [combo](int i) { return combo->itemText(i); })) {
    combo->clear();
    combo->addItems(items);
  }
  combo->setCurrentIndex(control.currentSelection());
  if (combo->isEditable() && combo->currentText() != qtText(control.text()))
    combo->setEditText(qtText(control.text()));
}

}  // namespace

ControlKind comboBoxKind() { return {makeComboBox, syncComboBox}; }

}  // namespace w16::qt
