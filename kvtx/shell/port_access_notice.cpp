/*
 * Registers an observer on the link that turns a device access problem into a message box; it
 * captures nothing and so depends on no window's lifetime.
 */
#include "kvtx/shell/port_access_notice.h"

#include "resources/kvtx/port_access_text.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {

void explainPortAccessProblems(LinkContext& link) {
  link.setAccessProblemObserver([](std::string_view port, const w16::DeviceAccessProblem& problem) {
    w16::frameworkMessageBox(resources::portAccessMessage(port, problem), w16::MB_ICONSTOP);
  });
}

}  // namespace kvtx
