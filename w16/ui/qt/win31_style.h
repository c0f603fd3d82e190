#pragma once
// The look of the Qt view: Windows 3.1's, whatever the desktop's. A proxy of Qt's plain Windows
// style with the 3.1 colours (grey 3-D faces, white fields and menus, navy selection), disabled
// text in grey etched with white, no icons on buttons, group titles on the frame line, and one
// font for everything: the dialog font's look-alike. installWin31Look() puts it on the
// application.

#include <QProxyStyle>

namespace w16::qt {

class Win31Style final : public QProxyStyle {
 public:
  Win31Style();

  QPalette standardPalette() const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  void polish(QWidget* widget) override;
  using QProxyStyle::polish;
};

// The font of dialogs, menus, message boxes and bars: "MS Sans Serif" 8 pt's look-alike.
QFont dialogFont();

void installWin31Look();

}  // namespace w16::qt
