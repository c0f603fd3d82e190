#pragma once
// The copy of SETUP's own programs: an interpreter or de-installer already in place is replaced
// only by a newer one from the disk, and never while it runs.

#include <string_view>

namespace setup {

// 0 without copying when a program of the source's module name runs, or when the target exists
// and the source is not newer by DOS date, then time (a file that cannot be opened, or a date of
// 0, never counts as newer); otherwise ExpandCopy's result.
int CopyIfNewer(std::string_view source, std::string_view target);

}  // namespace setup
