#pragma once
// Decoded frames as the log pane and the line monitor's frame list show them, one line each:
// the direction, the protocol and the command or function with its name, the address, the byte
// count, the status bytes of a HART reply with their texts, the values, the checksum's verdict.
//
//   TX  HART 1 Odczyt PV | adres 0x80 | 0 B danych | suma kontrolna poprawna
//   RX  HART 1 Odczyt PV | adres 0x80 | 7 B danych | status 00 00 | jednostka 32 (°C),
//       PV 23.5 | suma kontrolna poprawna

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kvtx/link/frame_decoder.h"
#include "kvtx/link/line_log.h"

namespace kvtx {

// The frame's line without the direction.
std::string frameText(const DecodedFrame& frame, std::span<const std::uint8_t> bytes);

// "TX  " or "RX  ".
std::string_view directionLabel(LineDirection direction);

// One line per entry of the log, in order: its frames decoded (in the entry's mode, else in the
// other protocol), or what it holds when it is no frame ("1 B: 0xFF", "7 B: nie ramka").
std::vector<std::string> decodedLogLines(const LineLog& log);

}  // namespace kvtx
