/*
 * Turns Alt and a letter on a control's widget into a mnemonic press on the model's dialog. The
 * filter looks up the control behind the widget, takes its parent as the dialog and works out the
 * letter. It then calls noteInput before pressMnemonic and returns true, so Qt does not act on the
 * event as well.
 */
#include "w16/ui/qt/mnemonic_keys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QWidget>

#include "w16/ui/control.h"
#include "w16/ui/dialog.h"
#include "w16/ui/qt/qt_text.h"
#include "w16/ui/qt/qt_view.h"

namespace w16::qt {

QString mnemonicLetter(int key, const QString& text) {
  // Qt's codes for these keys equal their ASCII codes, so Key_A (0x41) gives "A" whatever `text`
  // holds.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return QString(QChar(key));
  if (text.size() == 1 && text.at(0).isPrint()) return text;
  return {};
}

bool MnemonicFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Shortcut && event->type() != QEvent::KeyPress) return false;
  auto* control = dynamic_cast<Control*>(view_.windowFor(qobject_cast<QWidget*>(watched)));
  auto* dialog = control != nullptr ? dynamic_cast<Dialog*>(control->parent()) : nullptr;
  if (dialog == nullptr) return false;
  QString letter;
  if (event->type() == QEvent::KeyPress) {
    // Alt and a letter no Qt shortcut holds: an edit would type the letter, which on Windows
    // goes to the dialog manager whatever control has the focus.
    const auto* press = static_cast<QKeyEvent*>(event);
    // The keypad flag is ignored, but Ctrl+Alt or Shift+Alt goes on to Qt.
    if ((press->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
    letter = mnemonicLetter(press->key(), press->text());
  } else {
    const QKeySequence keys = static_cast<QShortcutEvent*>(event)->key();
    if (keys.isEmpty()) return false;
    const int key = keys[0].key();
    letter = mnemonicLetter(key, QKeySequence(key).toString());
  }
  if (letter.isEmpty()) return false;
  view_.noteInput();
  dialog->pressMnemonic(modelText(letter));
  return true;
}

}  // namespace w16::qt
