/*
 * Presets a radio group from outputType in the transmitter configuration and stores the checked
 * choice on OK. The ids are consecutive, so id minus kFirstKind is the stored value.
 */
#include "kvtx/operations/rqns_output_dialog.h"

#include <algorithm>

#include "kvtx/shell/transmitter_config.h"
#include "w16/ui/constants.h"

namespace kvtx {

using namespace resources::rqns_output_id;

bool RqnsOutputDialog::onInitDialog() {
  // An out-of-range stored value selects the nearest end of the group.
  const int kind = std::clamp<int>(transmitterConfig().outputType, 0, kLastKind - kFirstKind);
  checkRadioButton(kFirstKind, kLastKind, kFirstKind + kind);
  return true;
}

void RqnsOutputDialog::onOK() {
  for (int id = kFirstKind; id <= kLastKind; ++id)
    if (isDlgButtonChecked(id))
      transmitterConfig().outputType = static_cast<std::int16_t>(id - kFirstKind);
  endDialog(w16::IDOK);
}

}  // namespace kvtx
