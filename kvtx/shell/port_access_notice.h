#pragma once
// A port that fails to open because this user may not open its device is explained in a
// message box (who owns the device, and how to get the permission), before the dialog shows
// its own "Bład w otwarciu portu".

#include "kvtx/link/link_context.h"

namespace kvtx {

void explainPortAccessProblems(LinkContext& link);

}  // namespace kvtx
