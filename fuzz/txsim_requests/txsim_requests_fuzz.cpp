// Whatever reaches the simulator from a line: split into requests and answered without reading
// out of bounds. The first byte picks how the input is cut into writes, the model and whether
// its memory has the older layout.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tools/txsim/simulator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  txsim::SimulatorOptions options;
  const auto models = txsim::models();
  options.transmitter.model = models[(data[0] >> 5) % models.size()];
  if ((data[0] & 0x10) != 0) options.transmitter.model.hardwareRevision |= 0x08;
  txsim::Simulator simulator{options};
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
