#include "kvtx/operations/dialog_exchange.h"

#include <string>

#include "kvtx/link/link_settings.h"
#include "kvtx/shell/access_decision.h"
#include "kvtx/shell/transmitter_config.h"

namespace kvtx {

ExchangeOptions dialogExchangeOptions() {
  return {.access = accessDecision().serviceCode ? ServiceAccess::WithServiceCode
                                                 : ServiceAccess::Without};
}

int takePollingAddress(w16::Dialog& dialog, int editId) {
  long address = dialog.itemInt(editId).value_or(0);
  if (address < 0 || address > 127) address = 0;
  linkSettings().pollingAddress = static_cast<std::int16_t>(address);
  transmitterConfig().pollingAddress = static_cast<std::int16_t>(address);
  // Written back only when it differs, so the edit's own change notice does not come back here.
  if (dialog.itemText(editId) != std::to_string(address)) dialog.setItemInt(editId, address);
  return static_cast<int>(address);
}

}  // namespace kvtx
