/*
 * Answers Windows version questions and keeps a flag for the 3D control library, set by a file
 * check in Load3D and cleared by Unload3D.
 */
#include "setupsupport/environment_info.h"

#include "setupsupport/files.h"
#include "w16/core/environment.h"

namespace setupsupport {

namespace {

bool& loaded3D() {
  static bool loaded = false;
  return loaded;
}

}  // namespace

int WindowsVersion() {
  const std::uint32_t version = w16::GetVersion();
  // The low byte is the major version, the next one the minor: 0x0A03 gives 3 x 100 + 10 = 310.
  return static_cast<int>((version & 0xFF) * 100 + ((version >> 8) & 0xFF));
}

bool IsWindows95() { return WindowsVersion() == 395; }

bool IsWindowsNT() { return (w16::GetWinFlags() & w16::WF_WINNT) != 0; }

bool Load3D() {
  if (IsWindows95()) return false;
  loaded3D() = FileExists(AppendBackslash(SystemDirectory()) + "CTL3DV2.DLL");
  return loaded3D();
}

void Unload3D() { loaded3D() = false; }

bool Is3DLoaded() { return loaded3D(); }

}  // namespace setupsupport
