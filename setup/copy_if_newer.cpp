/*
 * Decides from the running modules and the DOS stamps of two files whether a program is expanded
 * over its target.
 */
#include "setup/copy_if_newer.h"

#include <cstdint>

#include "setupsupport/files.h"
#include "w16/core/files.h"
#include "w16/core/process.h"

namespace setup {

namespace {

// The DOS date and time of a file; 0 and 0 when it cannot be opened.
w16::DosDateTime stampOf(std::string_view path) {
  w16::DosDateTime stamp;
  const w16::HFILE file = w16::_lopen(path, w16::OF_READ | w16::OF_SHARE_DENY_NONE);
  if (file == w16::HFILE_ERROR) return stamp;
  // Whatever a failed read left goes back to 0, which CopyIfNewer treats as not newer.
  if (w16::_dos_getftime(file, &stamp.date, &stamp.time) != 0) stamp = {};
  w16::_lclose(file);
  return stamp;
}

}  // namespace

int CopyIfNewer(std::string_view source, std::string_view target) {
  if (w16::GetModuleHandle(source) != 0) return setupsupport::kCopyOk;
  if (!setupsupport::FileExists(target)) return setupsupport::ExpandCopy(source, target);
  const w16::DosDateTime installed = stampOf(target);
  const w16::DosDateTime offered = stampOf(source);
  // The time decides only between equal dates: date 10273 at time 5 is newer than 10273 at 4, and
  // 10274 is newer at any time. Equal stamps keep the installed file.
  const bool newer = installed.date != 0 && offered.date != 0 && offered.date >= installed.date &&
                     (offered.date > installed.date || offered.time > installed.time);
  return newer ? setupsupport::ExpandCopy(source, target) : setupsupport::kCopyOk;
}

}  // namespace setup
