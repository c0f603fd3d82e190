// The memory page and the line log come from the line: whatever their bytes, the view's and the
// log pane's texts are made without reading outside them. The first byte chooses the page and
// the layout; the rest is the dump (and, whole, the log).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "kvtx/shell/log_pane.h"
#include "kvtx/shell/memory_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr char kLetters[] = {'R', 'S', 'E', 'F'};
  kvtx::MemoryDump dump;
  dump.bytes.fill(0xFF);
  dump.choose(kLetters[data[0] & 3]);
  const auto page = std::span(data + 1, size - 1);
  std::copy_n(page.begin(), std::min(page.size(), kvtx::MemoryDump::kLargestReply),
              dump.bytes.begin());
  dump.received(page.size());
  const auto layout = (data[0] & 4) != 0 ? kvtx::MemoryLayout::Older : kvtx::MemoryLayout::Newer;
  // The table is always 16 headers and 16 rows of a label and 16 bytes.
  if (kvtx::memoryViewTexts(dump, layout, 14).size() < 16 + 16 * 17) std::abort();
  const auto log = std::span(data, std::min(size, kvtx::LineLog::kCapacity));
  // One text per byte, at most one blank and one label before each column.
  if (kvtx::logPaneTexts(log, 40).size() > 3 * log.size()) std::abort();
  return 0;
}
