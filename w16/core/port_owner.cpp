/*
 * Keeps a one-line text record (pid, start time, terminal path) in a dot file beside a serial port
 * link and judges from it whether the link was left behind. stalePortLink reads back what
 * recordPortOwner wrote and gives a reason only when every check passes, so a missing or malformed
 * record counts as not stale.
 */
#include "w16/core/port_owner.h"

#include <unistd.h>

#include <sstream>

#include "w16/core/atomic_file.h"
#include "w16/core/process_registry.h"

namespace w16 {

namespace fs = std::filesystem;

fs::path portOwnerRecord(const fs::path& link) {
  return link.parent_path() / ("." + link.filename().string() + ".owner");
}

Status recordPortOwner(const fs::path& link, const fs::path& terminal) {
  const int pid = static_cast<int>(::getpid());
  std::ostringstream text;
  // The terminal comes last because its path may hold blanks; the reader takes the rest of the
  // line.
  text << pid << ' ' << process::processStartTime(pid) << ' ' << terminal.string() << '\n';
  return replaceFileContents(portOwnerRecord(link), text.str());
}

void removePortOwner(const fs::path& link) {
  std::error_code ignored;
  fs::remove(portOwnerRecord(link), ignored);
}

std::optional<std::string> stalePortLink(const fs::path& link) {
  auto record = readWholeFile(portOwnerRecord(link));
  if (!record) return std::nullopt;
  std::istringstream fields(*record);
  int pid = 0;
  unsigned long long startTime = 0;
  std::string terminal;
  if (!(fields >> pid >> startTime) || pid <= 0) return std::nullopt;
  fields >> std::ws;
  std::getline(fields, terminal);
  std::error_code error;
  // Only the link's own text is compared, so the terminal need not exist.
  const fs::path target = fs::read_symlink(link, error);
  if (error || target != fs::path(terminal)) return std::nullopt;
  if (process::processAlive(pid, startTime)) return std::nullopt;
  return link.filename().string() + " links to " + terminal + ", whose simulator (process " +
         std::to_string(pid) +
         ") has ended; the terminal may belong to another program now. Start the simulator "
         "again, or remove the link";
}

}  // namespace w16
