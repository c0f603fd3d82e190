// Edits: QLineEdit (password echo, read-only, text limit) and, for ES_MULTILINE, QPlainTextEdit.
// What the user types replaces the model's text as typed (Control::type).
#include <QLineEdit>
#include <QPlainTextEdit>

#include "w16/ui/control.h"
#include "w16/ui/qt/control_kinds.h"
#include "w16/ui/qt/qt_text.h"
#include "w16/ui/qt/qt_view.h"

namespace w16::qt {

namespace {

QWidget* makeEdit(Control& control, QtView& view, QWidget* parent) {
  if (control.isMultiLine()) {
    auto* edit = new QPlainTextEdit(parent);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&control, &view, edit] {
      if (view.syncing()) return;
      view.noteInput();
      control.type(modelText(edit->toPlainText()));
    });
    return edit;
  }
  auto* edit = new QLineEdit(parent);
  edit->setFrame(true);
  QObject::connect(edit, &QLineEdit::textEdited, edit,
                   [&control, &view, edit](const QString& text) {
                     if (view.syncing()) return;
                     view.noteInput();
                     control.type(modelText(text));
                     if (view.widgetFor(control) == edit) view.windowChanged(control, Change::Text);
                   });
  return edit;
}

void syncEdit(Control& control, QWidget& widget) {
  const QString text = qtText(control.text());
  if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
    if (line->text() != text) line->setText(text);
    line->setEchoMode(control.isPassword() ? QLineEdit::Password : QLineEdit::Normal);
    line->setReadOnly(control.isReadOnly());
    line->setMaxLength(control.textLimit() == 0 ? 32767 : static_cast<int>(control.textLimit()));
    // A selection the program made (the file dialog's name, selected for typing over it).
    const int length = control.selectionEnd() - control.selectionStart();
    if (length > 0 && (line->selectionStart() != control.selectionStart() ||
                       line->selectedText().size() != length))
      line->setSelection(control.selectionStart(), length);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) {
    if (plain->toPlainText() != text) plain->setPlainText(text);
    plain->setReadOnly(control.isReadOnly());
  }
}

}  // namespace

ControlKind editKind() { return {makeEdit, syncEdit}; }

}  // namespace w16::qt
