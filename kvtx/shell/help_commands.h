#pragma once
// The framework's help commands of the main window, on the help book of KVTX.HLP (w16/ui/help.h,
// the pages in docs/help/kvtx): "Skorowidz" (57666) and the default help (57670) the index,
// "Korzystanie z" (57667) the page on using help, F1 (57669) the page of the window the user
// works in (the dialog that runs, else the main window), Shift+F1 (57668) context help: the next
// menu command chosen shows its page instead of running.

namespace kvtx {

inline constexpr const char* kHelpFile = "KVTX.HLP";

void registerHelpCommands();

}  // namespace kvtx
