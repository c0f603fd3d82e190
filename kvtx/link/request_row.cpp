/*
 * Turns a request row into a frame ready to send, in the protocol that protocolIn picks; that
 * choice also guarantees that the optional form dereferenced for it is present.
 */
#include "kvtx/link/request_row.h"

namespace kvtx {

std::size_t RequestRow::build(std::span<std::uint8_t> buffer, LinkMode mode, std::uint8_t address,
                              std::span<const std::uint8_t> data) const {
  const auto protocol = protocolIn(mode);
  if (!protocol) return 0;
  if (*protocol == LinkMode::Rs485) return buildModbusRequest(buffer, address, *modbus, data);
  if (hart->requestData != hart::kVariableLength && data.size() != hart->requestData) return 0;
  return buildHartFrame(buffer, address, *hart, data);
}

}  // namespace kvtx
