#pragma once
// Puts the resources of kvtx into the program's resource table: the string table, the dialog
// templates, the menu and accelerators (resource 2) and the toolbar bitmap (resource 2).

#include "resources/kvtx/kvtx_dialogs.h"
#include "w16/ui/accelerator.h"
#include "w16/ui/dialog_template.h"
#include "w16/ui/menu.h"

namespace kvtx::resources {

inline constexpr int kMainMenuId = 2;

void registerResources();

// The forms the w16 model takes them in.
w16::DialogTemplate dialogTemplate(const DialogData& dialog);
w16::MenuTemplate menuTemplate();
w16::AcceleratorTable acceleratorTable();

}  // namespace kvtx::resources
