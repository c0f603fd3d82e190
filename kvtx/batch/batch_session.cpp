/*
 * Prepares the program-wide link state for a run without a window and prints problems to standard
 * error. prepareBatchLink must succeed before a run starts: it merges the command line over the
 * stored settings, then routes port access problems to reportBatchProblem.
 */
#include "kvtx/batch/batch_session.h"

#include <cstdio>
#include <string>

#include "kvtx/link/link_context.h"
#include "kvtx/shell/kvtx_settings.h"
#include "kvtx/shell/transmitter_model.h"
#include "resources/kvtx/kvtx_resources.h"
#include "resources/kvtx/kvtx_strings.h"
#include "resources/kvtx/port_access_text.h"
#include "w16/ui/message_box.h"
#include "w16/ui/resources.h"

namespace kvtx {

// Gives every line of the text its own "kvtx: " prefix. An empty text still prints one bare
// prefix, and so does the end of a text that closes with a line break, because start may equal the
// size.
void reportBatchProblem(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // The precision is needed because a string_view piece does not end in a NUL.
    std::fprintf(stderr, "kvtx: %.*s\n", static_cast<int>(line.size()), line.data());
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

w16::Status prepareBatchLink(const BatchOptions& options) {
  resources::registerResources();
  w16::setProgramTitle(w16::loadString(resources::string_id::kApplicationTitle));
  LinkSettings& link = linkSettings();
  link.portIndex =
      static_cast<std::int16_t>(options.portIndex.value_or(settings::read(settings::kPort)));
  // A negative index means that neither the command line nor the profile names a port.
  if (link.portIndex < 0)
    return w16::Error{"no port chosen: give --port COMn, or choose one in the program"};
  link.mode = options.mode.value_or(settings::read(settings::kRs485) == 1 ? LinkMode::Rs485
                                                                          : LinkMode::Hart);
  link.pollingAddress = static_cast<std::int16_t>(
      options.address.value_or(settings::read(settings::kPollingAddress)));
  link.replyChecks = settings::replyChecksFromProfile(settings::read(settings::kReplyChecks));
  // The option can only switch echo handling on; without it the profile decides.
  link.adapterEcho = options.echo
                         ? AdapterEcho::On
                         : settings::adapterEchoFromProfile(settings::read(settings::kAdapterEcho));
  if (link.mode == LinkMode::Rs485) {
    link.baudIndex = static_cast<std::int16_t>(options.baudIndex.value_or(
        settings::baudIndexFromProfile(settings::read(settings::kBaud))));
    // Derived from the baud index, so it has to follow that assignment.
    link.turnaroundDelay = rs485TurnaroundDelay(link.baudIndex);
    transmitterModel().newerLayout = 1;
  } else {
    // HART runs at 1200 bit/s whatever the profile says.
    link.baudIndex = 0;
    link.turnaroundDelay = kHartTurnaroundDelay;
  }
  link.parity = options.parity.value_or(ParityChoice::Odd);
  programLink().setAccessProblemObserver(
      [](std::string_view port, const w16::DeviceAccessProblem& problem) {
        reportBatchProblem(resources::portAccessMessage(port, problem));
      });
  return w16::success();
}

}  // namespace kvtx
