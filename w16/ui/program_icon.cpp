#include "w16/ui/program_icon.h"

namespace w16 {

namespace {

std::optional<ProgramIcon>& icon() {
  static std::optional<ProgramIcon> instance;
  return instance;
}

}  // namespace

void setProgramIcon(ProgramIcon programIcon) { icon() = programIcon; }
const std::optional<ProgramIcon>& programIcon() { return icon(); }

}  // namespace w16
