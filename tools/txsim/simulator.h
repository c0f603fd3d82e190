#pragma once
// The simulator: a transmitter behind a line, with faults. It takes the bytes the configurator
// sends, finds the requests, lets the transmitter answer and decides what reaches the line and
// when. It is the virtual line's peer for in-process runs; the txsim program serves it on a
// pseudo-terminal.

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/txsim/request_splitter.h"
#include "tools/txsim/transmitter.h"
#include "w16/core/comm_virtual_line.h"

namespace txsim {

struct Faults {
  bool silent = false;             // never answers
  int answerAfter = 0;             // the first k requests get no answer
  int loseEvery = 0;               // every n-th answer is lost on the line
  std::set<int> ignoredCommands;   // HART commands never answered
  std::set<int> ignoredFunctions;  // MODBUS functions never answered
  int lengthChange = 0;            // +n: n bytes 0x00 appended; -n: the last n bytes cut
  std::uint16_t commErrors = 0;    // CE_ flags reported with every answer (virtual line)
  w16::Milliseconds late = 0;      // added to the turnaround
  int badChecksumEvery = 0;        // every n-th answer carries a wrong checksum / CRC
  int bitErrorsOneIn = 0;          // each answer byte has one bit flipped with probability 1/n
  // HART commands whose answers carry their last data byte changed (bit 0 inverted, the
  // checksum made to match): a transmitter that kept something else than it was sent.
  std::set<int> alteredEchoes;
  std::uint32_t seed = 1;  // of the bit errors, so a run can be repeated
};

// A slow swing of the process value, so that a live display is seen to live: the value moves
// by up to `amplitude` (in the sensor's unit) around its setting, a sine of the line's clock with
// this period. Deterministic: the same clock gives the same values. Off while the amplitude is 0.
struct Drift {
  float amplitude = 0.0f;
  w16::Milliseconds period = 60000;
};

// Another master on the line (a control system, a handheld) that polls the transmitter's
// primary value every `period` ms: its requests and the transmitter's answers are what a
// listener such as the line monitor hears. HART: a secondary master's command 1 (address bit 7
// clear); MODBUS: function 3 of the four PV registers.
struct OtherMaster {
  w16::Milliseconds period = 0;  // 0: nobody else on the line
  bool modbus = false;
};

struct SimulatorOptions {
  TransmitterSetup transmitter;
  Faults faults;
  Drift drift;
  OtherMaster otherMaster;
  w16::Milliseconds turnaround = 20;  // the transmitter's own time before it answers
  unsigned expectedBaud = 0;          // virtual line: no answer at another rate (0 = any)
  // The adapter on the line echoes every byte it sends, before the answer comes (a two-wire
  // RS485 adapter that hears itself).
  bool echo = false;
  std::function<void(std::string_view)> log;  // one line per frame seen or sent
};

class Simulator final : public w16::VirtualSerialPeer {
 public:
  explicit Simulator(SimulatorOptions options);

  struct Answer {
    std::vector<std::uint8_t> bytes;
    w16::Milliseconds delay = 0;
    std::uint16_t errorFlags = 0;
  };
  // Bytes heard at `now`; returns what goes back, in order.
  std::vector<Answer> process(std::span<const std::uint8_t> bytes, w16::Milliseconds now);

  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t> bytes,
                                        std::int64_t sentAtMicroseconds,
                                        const w16::SerialLineSettings& line) override;
  void lineControl(bool rts, bool dtr) override;
  // The other master's exchanges that start in (fromMicroseconds, toMicroseconds]: each
  // request, and the answer after its line time (`characterMicroseconds` per byte) and the
  // turnaround.
  std::vector<w16::LineBurst> otherMasterTraffic(std::int64_t fromMicroseconds,
                                                 std::int64_t toMicroseconds,
                                                 std::int64_t characterMicroseconds);
  std::vector<w16::LineBurst> traffic(std::int64_t fromMicroseconds, std::int64_t toMicroseconds,
                                      const w16::SerialLineSettings& line) override;

  Transmitter& transmitter() { return transmitter_; }
  Faults& faults() { return options_.faults; }
  int requestsSeen() const { return requests_; }
  // Requests seen, in order, as "HART 0", "MODBUS 3", "memory E".
  const std::vector<std::string>& history() const { return history_; }

 private:
  std::optional<std::vector<std::uint8_t>> answer(const Request& request, std::string& reason);
  // The line faults of an answer on its way: a wrong checksum, flipped bits, another length.
  void damage(const Request& request, std::vector<std::uint8_t>& reply);
  void log(std::string_view text) const;

  SimulatorOptions options_;
  Transmitter transmitter_;
  RequestSplitter splitter_;
  int requests_ = 0;
  int answers_ = 0;
  std::vector<std::string> history_;
  std::mt19937 noise_;
};

std::string hex(std::span<const std::uint8_t> bytes);

}  // namespace txsim
