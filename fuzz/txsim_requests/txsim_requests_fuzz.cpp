// Whatever reaches the simulator from a line: split into requests and answered without reading
// out of bounds. The first byte picks how the input is cut into writes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tools/txsim/simulator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  txsim::Simulator simulator{txsim::SimulatorOptions{}};
  const std::size_t piece = 1 + data[0] % 32;
  std::span<const std::uint8_t> rest(data + 1, size - 1);
  w16::Milliseconds now = 0;
  while (!rest.empty()) {
    const std::size_t take = rest.size() < piece ? rest.size() : piece;
    simulator.process(rest.first(take), now);
    now += (rest[0] & 0x80) != 0 ? 100 : 1;  // sometimes a silence that resets a partial frame
    rest = rest.subspan(take);
  }
  for (char letter : {'R', 'S', 'E', 'F', 'X'}) (void)simulator.transmitter().answerMemory(letter);
  return 0;
}
