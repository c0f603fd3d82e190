#pragma once
// The program's icon (w16/ui/program_icon.h) as Qt shows it: the window icon of every top-level
// window and the picture of SS_ICON statics. Null when the program has none.

#include <QIcon>
#include <QPixmap>

namespace w16::qt {

QIcon programIconImage();
// At `size` x `size` pixels, as an icon static shows it.
QPixmap programIconPixmap(int size);

}  // namespace w16::qt
