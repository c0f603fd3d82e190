#pragma once
// Qt's keys, modifiers and slider actions in the codes of the model: virtual keys for the
// accelerators, FSHIFT / FCONTROL / FALT, and the SB_ scroll codes.

#include <Qt>

namespace w16::qt {

// The virtual-key code of a Qt key, or 0 for a key the accelerators cannot name.
int virtualKey(int qtKey);
unsigned modifierFlags(Qt::KeyboardModifiers modifiers);
// The Windows scroll code of a QAbstractSlider action, or -1 for an action without one.
int scrollCode(int action);

}  // namespace w16::qt
