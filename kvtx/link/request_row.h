#pragma once
// A request row: what one request of a step table puts on the line in HART and in MODBUS,
// stated once. The frame, its length and the length of the reply it accepts all follow from the
// command (hart_frame.h) and the register facts (modbus_frame.h) the row names, so a register
// count or a reply length is never written a second time.
//
//   inline constexpr RequestRow kIdentityRow{hart::kReadIdentity, modbus::kReadIdentity};
//   inline constexpr RequestRow kRangeRow{hart::kReadRange, std::nullopt};   // HART only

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

  // Whether the row has a form for `mode`.
  constexpr bool sends(LinkMode mode) const {
    return mode == LinkMode::Rs485 ? modbus.has_value() : hart.has_value();
  }
  // Whether a read of `count` bytes has the length of the reply in `mode` (a HART command of
  // hart::kAnyLength takes any non-empty read).
  constexpr bool acceptsLength(LinkMode mode, std::size_t count) const {
    if (count == 0 || !sends(mode)) return false;
    if (mode == LinkMode::Rs485) return count == modbus->replyLength();
    return hart->reply == hart::kAnyLength || count == hart->reply;
  }
  // Builds the frame of `mode` at `address` at the start of `buffer`: a HART frame with its
  // ten 0xFF, or a MODBUS frame. `data` is the HART data field (of the command's length), the
  // register values or the vendor data. Returns the count to send; 0 when the row has no form
  // for the mode or the data does not fit it.
  std::size_t build(std::span<std::uint8_t> buffer, LinkMode mode, std::uint8_t address,
                    std::span<const std::uint8_t> data = {}) const;
};

}  // namespace kvtx
