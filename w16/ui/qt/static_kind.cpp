// Statics: a QLabel for text (alignment, word wrap, the '&' letter underlined unless SS_NOPREFIX),
// the program's icon for SS_ICON (a standard one when it has none), a QFrame for the rectangle and
// frame kinds.
#include <QFrame>
#include <QLabel>
#include <QStyle>

#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/dc_text_layout.h"
#include "w16/ui/qt/control_kinds.h"
#include "w16/ui/qt/program_icon_image.h"
#include "w16/ui/qt/qt_text.h"

namespace w16::qt {

namespace {

constexpr int kIconSize = 32;  // an icon of the time

QWidget* makeRectangle(std::uint32_t kind, QWidget* parent) {
  auto* frame = new QFrame(parent);
  const bool filled = kind <= SS_WHITERECT;
  const QColor colours[] = {Qt::black, QColor(128, 128, 128), Qt::white};
  const QColor colour = colours[(kind - (filled ? SS_BLACKRECT : SS_BLACKFRAME)) % 3];
  frame->setAutoFillBackground(filled);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::WindowText, colour);
  frame->setPalette(palette);
  if (!filled) frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  return frame;
}

QWidget* makeStatic(Control& control, QtView&, QWidget* parent) {
  const std::uint32_t kind = control.style() & SS_TYPEMASK;
  if (kind == SS_ICON) {
    auto* label = new QLabel(parent);
    const QPixmap icon = programIconPixmap(kIconSize);
    label->setPixmap(!icon.isNull() ? icon
                                    : parent->style()
                                          ->standardIcon(QStyle::SP_MessageBoxInformation)
                                          .pixmap(kIconSize, kIconSize));
    return label;
  }
  if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) return makeRectangle(kind, parent);
  auto* label = new QLabel(parent);
  label->setAlignment(Qt::AlignTop | (kind == SS_CENTER  ? Qt::AlignHCenter
                                      : kind == SS_RIGHT ? Qt::AlignRight
                                                         : Qt::AlignLeft));
  label->setWordWrap(kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE);
  return label;
}

void syncStatic(Control& control, QWidget& widget) {
  auto* label = qobject_cast<QLabel*>(&widget);
  if (label == nullptr || !label->pixmap().isNull()) return;
  // Without a buddy a QLabel shows its text as it is; with one, Qt underlines the '&' letter
  // (and shows "&&" as '&'), as Windows does, and its shortcut goes to the model's dialog
  // (mnemonic_keys.h), not to the buddy.
  const bool underlined = !control.mnemonic().empty();
  label->setBuddy(underlined ? label : nullptr);
  if ((control.style() & SS_NOPREFIX) != 0)
    label->setText(qtText(control.displayText()));
  else
    label->setText(qtText(underlined ? control.text() : withoutPrefixes(control.text())));
}

}  // namespace

ControlKind staticKind() { return {makeStatic, syncStatic}; }

}  // namespace w16::qt
