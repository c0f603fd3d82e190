#pragma once
// A request row: what one request of a step table puts on the line in HART and in MODBUS,
// stated once. The frame, its length and the length of the reply it accepts all follow from the
// command (hart_frame.h) and the register facts (modbus_frame.h) the row names, so a register
// count or a reply length is never written a second time.
//
//   constexpr RequestRow kFilterRow{hart::kReadFilter, modbus::readRegisters(reg::kRunningFilter,
//   2)}; constexpr RequestRow kRangeRow{hart::kReadRange, std::nullopt};   // HART only
//
// A row with only a HART form sends its HART frame in both modes (the trim commands, the y=f(x)
// table, the factory restore are HART on an RS485 line too); one with only a MODBUS form
// sends nothing in HART mode.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_settings.h"
#include "kvtx/link/modbus_frame.h"

namespace kvtx {

struct RequestRow {
  std::optional<hart::Command> hart;
  std::optional<modbus::Request> modbus;

  // The protocol the row speaks on a line of `mode` (HART or MODBUS, as a LinkMode), or nothing.
  constexpr std::optional<LinkMode> protocolIn(LinkMode mode) const {
    if (mode == LinkMode::Rs485 && modbus) return LinkMode::Rs485;
    if (hart) return LinkMode::Hart;
    return std::nullopt;
  }
  constexpr bool sends(LinkMode mode) const { return protocolIn(mode).has_value(); }
  // Whether a read of `count` bytes has the length of the reply on a line of `mode` (a HART
  // command of hart::kAnyLength takes any non-empty read).
  constexpr bool acceptsLength(LinkMode mode, std::size_t count) const {
    const auto protocol = protocolIn(mode);
    if (count == 0 || !protocol) return false;
    if (*protocol == LinkMode::Rs485) return count == modbus->replyLength();
    return hart->reply == hart::kAnyLength || count == hart->reply;
  }
  // Builds the frame for a line of `mode` at `address` at the start of `buffer`: a HART frame
  // with its ten 0xFF, or a MODBUS frame. `data` is the HART data field (of the command's
  // length), the register values or the vendor data. Returns the count to send; 0 when the row
  // has no form for the mode or the data does not fit it.
  std::size_t build(std::span<std::uint8_t> buffer, LinkMode mode, std::uint8_t address,
                    std::span<const std::uint8_t> data = {}) const;
};

// The identification request (HART command 0, MODBUS registers 312-317) of the read-out, the
// live display and the programming dialog's recognition.
inline constexpr RequestRow kIdentityRow{hart::kReadIdentity, modbus::kReadIdentity};

}  // namespace kvtx
