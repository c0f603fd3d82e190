#pragma once
// Mnemonics (Alt and a letter) go to the model's dialog, which picks the control as the dialog
// manager does (Dialog::pressMnemonic), instead of Qt's own choice: Qt would focus a button whose
// letter another control shares without the model hearing of it. The filter takes the shortcut
// Qt raises for a button's or group box's '&' letter, and Alt and a letter no widget holds as it
// reaches a control (an edit would type it); one that reaches the dialog's widget itself, which
// passes it on with `mnemonicLetter`.

#include <QObject>
#include <QString>

namespace w16::qt {

class QtView;

// The letter of Alt+`key` (the key's text when it is no A-Z or 0-9 key), "" for another key.
QString mnemonicLetter(int key, const QString& text);

class MnemonicFilter final : public QObject {
 public:
  explicit MnemonicFilter(QtView& view) : view_(view) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtView& view_;
};

}  // namespace w16::qt
