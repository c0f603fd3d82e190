// Edits: QLineEdit (password echo, read-only, text limit) and, for ES_MULTILINE, QPlainTextEdit.
// What the user types replaces the model's text as typed (Control::type).
//
// A multi-line edit behaves as in a Windows dialog: its lines end with CR LF in the model (one
// line break on the screen), Tab moves the focus, Enter presses the dialog's default button
// unless ES_WANTRETURN, long words break at the edge, and the caret the program sets (a text
// cut at its end, a log kept at its newest line) is where the screen shows it.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/qt/control_kinds.h"
#include "w16/ui/qt/qt_text.h"
#include "w16/ui/qt/qt_view.h"

namespace w16::qt {

namespace {

class MultiLineEdit final : public QPlainTextEdit {
 public:
  MultiLineEdit(Control& control, QWidget* parent) : QPlainTextEdit(parent), control_(control) {
    setTabChangesFocus(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  }
  // Set while the user's own typing reaches the model: its caret is the user's.
  bool typing = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (control_.style() & ES_WANTRETURN) == 0) {
      event->ignore();  // to the dialog: its default button
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }

 private:
  Control& control_;
};

// The model's CR LF line ends as the screen's single line breaks, and back.
QString screenText(std::string_view model) {
  QString text = qtText(model);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}
std::string modelTextOf(const QString& screen) {
  QString text = screen;
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return modelText(text);
}
// A caret position of the model (characters, CR LF two of them) on the screen.
int screenPosition(const QString& model, int position) {
  int screen = 0;
  for (int i = 0; i < model.size() && i < position; ++i)
    if (!(model[i] == u'\r' && i + 1 < model.size() && model[i + 1] == u'\n')) ++screen;
  return screen;
}

QWidget* makeEdit(Control& control, QtView& view, QWidget* parent) {
  if (control.isMultiLine()) {
    auto* edit = new MultiLineEdit(control, parent);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&control, &view, edit] {
      if (view.syncing()) return;
      view.noteInput();
      const std::string typed = modelTextOf(edit->toPlainText());
      edit->typing = true;
      control.type(typed);
      edit->typing = false;
      // A text the program changed as it came (a case conversion, a filter): its caret shows.
      if (view.widgetFor(control) == edit && control.text() != typed)
        view.windowChanged(control, Change::Caret);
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

void syncMultiLine(Control& control, MultiLineEdit& edit) {
  const QString screen = screenText(control.text());
  const bool changed = edit.toPlainText() != screen;
  if (changed) edit.setPlainText(screen);
  edit.setReadOnly(control.isReadOnly());
  // The user's own typing keeps the user's caret; a text or caret of the program's shows it.
  if (edit.typing && !changed) return;
  const QString model = qtText(control.text());
  const int start = screenPosition(model, control.selectionStart());
  const int end = screenPosition(model, control.selectionEnd());
  QTextCursor cursor = edit.textCursor();
  if (!changed && cursor.anchor() == start && cursor.position() == end) return;
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
  edit.ensureCursorVisible();
}

void syncEdit(Control& control, QWidget& widget) {
  if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
    const QString text = qtText(control.text());
    if (line->text() != text) line->setText(text);
    line->setEchoMode(control.isPassword() ? QLineEdit::Password : QLineEdit::Normal);
    line->setReadOnly(control.isReadOnly());
    line->setMaxLength(control.textLimit() == 0 ? 32767 : static_cast<int>(control.textLimit()));
    // A selection the program made (the file dialog's name, selected for typing over it).
    const int length = control.selectionEnd() - control.selectionStart();
    if (length > 0 && (line->selectionStart() != control.selectionStart() ||
                       line->selectedText().size() != length))
      line->setSelection(control.selectionStart(), length);
  } else if (auto* plain = dynamic_cast<MultiLineEdit*>(&widget)) {
    syncMultiLine(control, *plain);
  }
}

}  // namespace

ControlKind editKind() { return {makeEdit, syncEdit}; }

}  // namespace w16::qt
