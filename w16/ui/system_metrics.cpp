/*
 * Answers metric queries: the screen size comes from the environment, caption and border sizes are
 * fixed, others are 0.
 */
#include "w16/ui/system_metrics.h"

#include "w16/core/environment.h"

namespace w16 {

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return screenSize().width;
    case SM_CYSCREEN:
      return screenSize().height;
    case SM_CYCAPTION:
      return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    default:
      return 0;
  }
}

}  // namespace w16
