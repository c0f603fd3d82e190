#pragma once
// Starting an item as its icon does: WinExec of its command line on the root, from its working
// directory, minimised when the item says so.

#include "tools/progman/group_file.h"

namespace progman {

// The WinExec result: an instance handle of 32 or more, or the Windows error (2, 11).
unsigned startItem(const GroupItem& item);

}  // namespace progman
