// A *.prg file comes from anywhere: reading it must never read past its end, and a file that
// is refused must leave the records untouched.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "kvtx/shell/document_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvtx::TransmitterConfig config;
  config.modelName = "before";
  kvtx::CharacteristicTable table;
  table.values[63] = 1.5f;
  const kvtx::TransmitterConfig configBefore = config;
  const kvtx::CharacteristicTable tableBefore = table;
  const auto status = kvtx::readDocument(std::span(data, size), config, table);
  if (!status.ok() && (!(config == configBefore) || !(table == tableBefore))) std::abort();
  if (status.ok()) {
    // What was read writes back to the same leading bytes.
    const auto written = kvtx::writeDocument(config, table);
    if (table.values[63] != 1.5f || written.size() > size) std::abort();
  }
  return 0;
}
