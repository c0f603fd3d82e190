#pragma once
// The colours and edges of the Windows 3.1 three-dimensional look: the grey button face, its
// white light and grey shadow, and the raised and sunken boxes drawn with them.

#include <QColor>
#include <QRect>

class QPainter;

namespace w16::qt {

inline const QColor kFace(192, 192, 192);
inline const QColor kShadow(128, 128, 128);
inline const QColor kLight(255, 255, 255);

// The face and edges of a raised box as the Windows 3.1 controls drew it (pressed: sunk in).
void paintRaisedBox(QPainter& painter, const QRect& rect, bool pressed);
void paintSunkenBox(QPainter& painter, const QRect& rect);

}  // namespace w16::qt
