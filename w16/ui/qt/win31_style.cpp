/*
 * Builds the application's look from a proxy over Qt's "Windows" style, a palette and a font.
 * installWin31Look() sets all three on the application; after that Qt calls styleHint() and
 * polish() on the style as widgets need them. Menus get their own colours in polish(), because the
 * shared palette gives windows the grey face colour.
 */
#include "w16/ui/qt/win31_style.h"
#include "w16/ui/qt/qt_fonts.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>

#include "w16/ui/font.h"
#include "w16/ui/qt/bevel.h"

namespace w16::qt {

namespace {

const QColor kNavy(0, 0, 128);

}  // namespace

// The proxy takes ownership of the base style it is given.
Win31Style::Win31Style() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

QPalette Win31Style::standardPalette() const {
  QPalette palette(Qt::black, kFace, kLight, kShadow, kShadow, Qt::black, kLight, Qt::white, kFace);
  palette.setColor(QPalette::Highlight, kNavy);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Midlight, kFace);
  palette.setColor(QPalette::Shadow, Qt::black);
  palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  palette.setColor(QPalette::ToolTipText, Qt::black);
  // Disabled text is the shadow grey; the style etches it with the white light.
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    // The constructor above filled all colour groups alike, so the disabled group is changed
    // afterwards.
    palette.setColor(QPalette::Disabled, role, kShadow);
  }
  palette.setColor(QPalette::Disabled, QPalette::Light, kLight);
  // Disabled fields take the face colour instead of the white of enabled ones.
  palette.setColor(QPalette::Disabled, QPalette::Base, kFace);
  return palette;
}

int Win31Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_EtchDisabledText:
      return 1;
    case SH_DialogButtonBox_ButtonsHaveIcons:
      return 0;
    case SH_GroupBox_TextLabelVerticalAlignment:
      return Qt::AlignVCenter;
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

void Win31Style::polish(QWidget* widget) {
  // The base style polishes first, so that the white set below is not overwritten by it. Only
  // Window and Button change; the navy highlight stays as the palette has it.
  QProxyStyle::polish(widget);
  // The 3.1 menu bar and popups are white, as the window background of menus was.
  if (qobject_cast<QMenuBar*>(widget) != nullptr || qobject_cast<QMenu*>(widget) != nullptr) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Button, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
  }
}

QFont dialogFont() {
  QFont font(installedFace("MS Sans Serif"));
  font.setPointSize(8);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

void installWin31Look() {
  auto* style = new Win31Style;
  // QApplication takes ownership of the style, so it is not deleted here.
  QApplication::setStyle(style);
  QApplication::setPalette(style->standardPalette());
  QApplication::setFont(dialogFont());
}

}  // namespace w16::qt
