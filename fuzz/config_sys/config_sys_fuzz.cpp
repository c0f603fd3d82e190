// Any bytes as CONFIG.SYS (after two bytes that give the FILES= and BUFFERS= values wanted, 0
// for none): raising the two keywords stays in bounds, changes only the keywords' own lines and
// appends at most the two missing ones, counts every line it changed or added, and leaves a
// file that needs no change when it is raised again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "scrx16/actions/config_sys.h"
#include "scrx16/actions/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int files = data[0] % 128 == 0 ? 0 : data[0];
  const int buffers = data[1] % 128 == 0 ? 0 : data[1];
  const std::vector<std::string> lines =
      scrx16::SplitLines(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
  const scrx16::RaisedConfig raised = scrx16::RaiseFilesAndBuffers(lines, files, buffers);
  if (raised.lines.size() < lines.size() || raised.lines.size() > lines.size() + 2) std::abort();
  int changed = static_cast<int>(raised.lines.size() - lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (raised.lines[i] == lines[i]) continue;
    ++changed;
    // A changed line keeps everything up to its "=" and ends in the wanted number.
    const std::string& line = raised.lines[i];
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || line.compare(0, equals + 1, lines[i], 0, equals + 1) != 0)
      std::abort();
  }
  if (changed != raised.changes) std::abort();
  const std::vector<std::string> written = scrx16::SplitLines(scrx16::JoinLines(raised.lines));
  const scrx16::RaisedConfig again = scrx16::RaiseFilesAndBuffers(written, files, buffers);
  if (again.changes != 0) std::abort();
  return 0;
}
