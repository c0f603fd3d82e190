/*
 * Translates Qt's key, modifier and slider codes into Windows ones by plain lookups that keep no
 * state. Input without a counterpart gives a value that callers must test for: 0 for a key, -1 for
 * a slider action.
 */
#include "w16/ui/qt/input_codes.h"

#include <QAbstractSlider>

#include "w16/ui/accelerator.h"
#include "w16/ui/constants.h"

namespace w16::qt {

int virtualKey(int qtKey) {
  // Letters, digits and function keys are consecutive in both code sets, so the offset carries
  // over: Key_C is 2 past Key_A and gives 'A' + 2, 'C'.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Tab:
      return VK_TAB;
    case Qt::Key_Backspace:
      return VK_BACK;
    default:
      return 0;
  }
}

unsigned modifierFlags(Qt::KeyboardModifiers modifiers) {
  // Flags add up, so Ctrl+Shift gives FCONTROL | FSHIFT; other modifiers, such as the keypad's,
  // are dropped.
  unsigned flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= FSHIFT;
  if (modifiers & Qt::ControlModifier) flags |= FCONTROL;
  if (modifiers & Qt::AltModifier) flags |= FALT;
  return flags;
}

int scrollCode(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
      return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
      return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
      return SB_THUMBTRACK;
    default:
      // Not 0, because SB_LINEUP is 0 and a valid code.
      return -1;
  }
}

}  // namespace w16::qt
