#pragma once
// A reply as a read step hands it to its dialog: the bytes readFrame left in FrameBuffer, how
// many, and what became of them — accepted, or why not — with the decoders of its fields. A
// field a dialog reads in both modes is a ReplyField: its HART offset and its MODBUS offset.

#include <cstddef>
#include <cstdint>
#include <span>

#include "kvtx/link/frame_check.h"
#include "kvtx/link/link_settings.h"
#include "kvtx/link/value_encoding.h"

namespace kvtx {

enum class ReplyStatus {
  Accepted,
  Nothing,      // the read returned no byte
  WrongLength,  // not the length the request accepts
  Refused,      // the right length, but a frame check failed (FrameCheck says which)
  Rejected,     // the step's own test of the data failed
  NotAwaited,   // a request that awaits no reply, or whose reply is not examined
};

// The offset of one field in the reply of each mode: HART (after readFrame) and MODBUS (the low
// byte of its register, modbus::Request::offsetOf).
struct ReplyField {
  std::size_t hart;
  std::size_t modbus;
  constexpr std::size_t in(LinkMode mode) const { return mode == LinkMode::Rs485 ? modbus : hart; }
};

struct Reply {
  std::span<const std::uint8_t> bytes;  // all of FrameBuffer
  std::size_t count = 0;                // the bytes read
  ReplyStatus status = ReplyStatus::Nothing;
  LinkMode mode = LinkMode::Hart;  // the protocol of the request: HART also on an RS485 line
  FrameCheck check;                // what the frame checks found, for a refused reply

  bool accepted() const { return status == ReplyStatus::Accepted; }
  // Nothing usable came: no byte, or a reply the frame checks refused. (A reply of another
  // length is a reply, though not the one awaited: the live display counts only these.)
  bool missing() const { return status == ReplyStatus::Nothing || status == ReplyStatus::Refused; }

  // The byte at `offset` (0 beyond the buffer).
  std::uint8_t byte(std::size_t offset) const { return offset < bytes.size() ? bytes[offset] : 0; }
  std::uint8_t byte(ReplyField field) const { return byte(field.in(mode)); }
  // The HartFloat (IEEE, most significant byte first) at `offset`.
  DecodedFloat ieeeFloat(std::size_t offset) const;
  // The exponent-first float in the low bytes of four registers from `offset`.
  DecodedFloat registerFloat(std::size_t offset) const;
  // The float of `field` in the mode's layout: IEEE in HART, exponent-first in MODBUS.
  DecodedFloat floatValue(ReplyField field) const;
};

}  // namespace kvtx
