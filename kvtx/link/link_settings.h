#pragma once
// The line settings of the run (one global record; the shell loads and saves them).

#include <cstdint>

namespace kvtx {

enum class LinkMode : std::int16_t { Hart = 0, Rs485 = 1 };
// 0 = odd; any other stored value means no parity.
enum class ParityChoice : std::int16_t { Odd = 0, None = 1 };

inline constexpr int kPortCount = 12;  // COM1 ... COM12
inline constexpr int kBaudIndexCount = 5;

// Whether a reply of the accepted length must also pass its frame checks (HART delimiter,
// address and command echo, checksum; MODBUS address and function echo, CRC). Off for a
// transmitter whose checksum is of its own kind: the length alone decides, as it once did.
enum class ReplyChecks : std::int16_t { Off = 0, On = 1 };

// Whether the adapter echoes every request it sends (many two-wire USB RS485 adapters hear
// themselves): then the echoed bytes are dropped from what is read before the reply.
enum class AdapterEcho : std::int16_t { Off = 0, On = 1 };

struct LinkSettings {
  std::int16_t portIndex = 1;  // 0-11 = COM1-COM12, -1 = none chosen
  LinkMode mode = LinkMode::Hart;
  std::int16_t baudIndex = 0;  // 0 = 1200, 1 = 4800, 2 = 9600, 3 = 19200, 4 = 38400
  ParityChoice parity = ParityChoice::Odd;
  std::int16_t pollingAddress = 0;     // 0-127
  std::int16_t turnaroundDelay = 300;  // ms from sending to switching the line
  ReplyChecks replyChecks = ReplyChecks::On;
  AdapterEcho adapterEcho = AdapterEcho::Off;
};

LinkSettings& linkSettings();

// Bit rate of a baud index (1200 for indexes out of range).
unsigned baudRate(int baudIndex);
// The RS485 turnaround delay of a baud index: 250, 50, 20, 5, 5 ms.
std::int16_t rs485TurnaroundDelay(int baudIndex);
inline constexpr std::int16_t kHartTurnaroundDelay = 300;

}  // namespace kvtx
