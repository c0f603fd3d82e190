/*
 * Turns the bytes heard on a line into a transmitter's answers, spoilt as the configured faults
 * ask. process() sets the drift, has the splitter cut the bytes into requests and passes each to
 * answer(), which applies the faults that suppress a reply, asks the transmitter and hands the
 * reply to damage(); receive() wraps this for the virtual line. otherMasterTraffic() asks the
 * transmitter directly, so its exchanges neither advance the request and answer counters nor get
 * damaged. process() counts in milliseconds, the burst functions in microseconds.
 */
#include "tools/txsim/simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/txsim/wire.h"

namespace txsim {

std::string hex(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Room for a space, two digits and the terminating zero.
  char pair[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", bytes[i]);
    text += pair;
  }
  return text;
}

// transmitter_ and noise_ are built from options_, not from the moved-from parameter, so options_
// must stay declared before them.
Simulator::Simulator(SimulatorOptions options)
    : options_(std::move(options)),
      transmitter_(options_.transmitter),
      noise_(options_.faults.seed) {}

void Simulator::log(std::string_view text) const {
  if (options_.log) options_.log(text);
}

// Whenever this returns nothing, `reason` says why, and process() logs it.
std::optional<std::vector<std::uint8_t>> Simulator::answer(const Request& request,
                                                           std::string& reason) {
  const Faults& faults = options_.faults;
  std::string name;
  switch (request.kind) {
    case Request::Kind::Hart:
      // The command follows delimiter and address. The splitter passes on no HART frame under 5
      // bytes and no MODBUS frame under 4, so these indexes need no check.
      name = "HART " + std::to_string(request.frame[2]);
      break;
    case Request::Kind::Modbus:
      name = "MODBUS " + std::to_string(request.frame[1]);
      break;
    case Request::Kind::Memory:
      name = std::string("memory ") + request.letter;
      break;
  }
  // Recorded before the faults are looked at, so the history also holds requests that get no
  // answer.
  history_.push_back(name);
  log("heard " + name + ": " +
      (request.kind == Request::Kind::Memory ? std::string(1, request.letter)
                                             : hex(request.frame)));
  ++requests_;
  if (faults.silent) {
    reason = "silent";
    return std::nullopt;
  }
  // The request is already counted here: with answerAfter 2, requests 1 and 2 stay unanswered and
  // the third is answered.
  if (requests_ <= faults.answerAfter) {
    reason = "answers only after " + std::to_string(faults.answerAfter) + " requests";
    return std::nullopt;
  }
  if (request.kind == Request::Kind::Hart && faults.ignoredCommands.contains(request.frame[2])) {
    reason = "command never answered";
    return std::nullopt;
  }
  if (request.kind == Request::Kind::Modbus && faults.ignoredFunctions.contains(request.frame[1])) {
    reason = "function never answered";
    return std::nullopt;
  }
  std::optional<std::vector<std::uint8_t>> reply;
  switch (request.kind) {
    case Request::Kind::Hart:
      reply = transmitter_.answerHart(request.frame);
      break;
    case Request::Kind::Modbus:
      reply = transmitter_.answerModbus(request.frame);
      break;
    case Request::Kind::Memory:
      reply = transmitter_.answerMemory(request.letter);
      break;
  }
  if (!reply) {
    reason = "not for this transmitter";
    return std::nullopt;
  }
  // Counts only replies the transmitter gave, lost ones included. The lost and bad-checksum faults
  // share this counter: with both set to 3, every third answer is lost and none is left to carry a
  // bad checksum.
  ++answers_;
  if (faults.loseEvery > 0 && answers_ % faults.loseEvery == 0) {
    reason = "answer lost (every " + std::to_string(faults.loseEvery) + ")";
    return std::nullopt;
  }
  damage(request, *reply);
  return reply;
}

void Simulator::damage(const Request& request, std::vector<std::uint8_t>& reply) {
  const Faults& faults = options_.faults;
  // A HART answer ends with its last data byte and the checksum; with two status bytes before
  // them it has data when its byte count is above 2.
  if (request.kind == Request::Kind::Hart && faults.alteredEchoes.contains(request.frame[2]) &&
      reply.size() >= 2) {
    // The search steps over the preamble; the byte count stands three bytes after the delimiter.
    const auto delimiter = std::find(reply.begin(), reply.end(), std::uint8_t{0x06});
    if (delimiter != reply.end() && reply.end() - delimiter > 4 && delimiter[3] > 2) {
      // The checksum is the XOR of the frame's bytes, so flipping the same bit in both keeps the
      // frame valid: data 0x41 becomes 0x40 and the receiver sees no line error.
      reply[reply.size() - 2] ^= 0x01;
      reply.back() ^= 0x01;
      log("echo altered");
    }
  }
  // The checksum of a HART answer and the CRC of a MODBUS one end the frame; a memory dump has
  // none.
  if (faults.badChecksumEvery > 0 && answers_ % faults.badChecksumEvery == 0 &&
      request.kind != Request::Kind::Memory && !reply.empty()) {
    reply.back() ^= 0xFF;
    log("checksum spoilt");
  }
  // Memory dumps are hit too, unlike by the checksum fault. With a value of 1 every byte gets one
  // flipped bit.
  if (faults.bitErrorsOneIn > 0) {
    int flipped = 0;
    for (std::uint8_t& byte : reply) {
      // The raw generator's numbers, not a distribution's: the same seed gives the same errors
      // with every standard library.
      if (noise_() % static_cast<std::uint32_t>(faults.bitErrorsOneIn) != 0) continue;
      byte ^= static_cast<std::uint8_t>(1u << (noise_() % 8));
      ++flipped;
    }
    if (flipped > 0) log(std::to_string(flipped) + " bit(s) flipped");
  }
  // The length changes last, so appended zeros never suffer bit errors, and a cut takes the
  // checksum first. Cutting 3 bytes from a 2-byte reply leaves it empty.
  if (faults.lengthChange > 0)
    reply.insert(reply.end(), static_cast<std::size_t>(faults.lengthChange), 0x00);
  if (faults.lengthChange < 0)
    reply.resize(reply.size() > static_cast<std::size_t>(-faults.lengthChange)
                     ? reply.size() - static_cast<std::size_t>(-faults.lengthChange)
                     : 0);
}

std::vector<Simulator::Answer> Simulator::process(std::span<const std::uint8_t> bytes,
                                                  w16::Milliseconds now) {
  std::vector<Answer> answers;
  // The echo is the adapter's: it comes whatever the transmitter makes of the bytes.
  if (options_.echo && !bytes.empty()) answers.push_back({{bytes.begin(), bytes.end()}, 0, 0});
  if (options_.drift.amplitude != 0.0f && options_.drift.period > 0) {
    // With a period of 60000, a clock of 15000 gives a quarter turn, where the sine is 1 and the
    // drift equals the full amplitude. It is set before the requests are answered, so their
    // replies already show it.
    const double phase = 2.0 * std::numbers::pi * static_cast<double>(now % options_.drift.period) /
                         static_cast<double>(options_.drift.period);
    transmitter_.setDrift(options_.drift.amplitude * static_cast<float>(std::sin(phase)));
  }
  // An incomplete frame stays in the splitter and may be completed by a later call.
  const auto requests = splitter_.feed(bytes, now, transmitter_.pollingAddress());
  if (auto noise = splitter_.takeDiscarded(); !noise.empty()) log("ignored: " + hex(noise));
  for (const Request& request : requests) {
    std::string reason;
    auto reply = answer(request, reason);
    if (!reply) {
      log("no answer (" + reason + ")");
      continue;
    }
    log("answer: " + hex(*reply));
    answers.push_back({std::move(*reply), options_.turnaround + options_.faults.late,
                       options_.faults.commErrors});
  }
  return answers;
}

std::vector<w16::SerialReply> Simulator::receive(std::span<const std::uint8_t> bytes,
                                                 std::int64_t sentAtMicroseconds,
                                                 const w16::SerialLineSettings& line) {
  std::vector<w16::SerialReply> replies;
  // At the wrong rate the bytes never reach process(): no echo, no count and no history entry.
  if (options_.expectedBaud != 0 && line.baudRate != options_.expectedBaud) {
    log("line at " + std::to_string(line.baudRate) + " bit/s, transmitter at " +
        std::to_string(options_.expectedBaud) + ": nothing understood");
    return replies;
  }
  for (auto& answer : process(bytes, sentAtMicroseconds / 1000))
    replies.push_back({std::move(answer.bytes), answer.delay, answer.errorFlags});
  return replies;
}

void Simulator::lineControl(bool /*rts*/, bool /*dtr*/) {}

std::vector<w16::LineBurst> Simulator::otherMasterTraffic(std::int64_t fromMicroseconds,
                                                          std::int64_t toMicroseconds,
                                                          std::int64_t characterMicroseconds) {
  std::vector<w16::LineBurst> bursts;
  const std::int64_t period = options_.otherMaster.period * 1000;
  if (period <= 0 || toMicroseconds <= fromMicroseconds) return bursts;
  const std::uint8_t address = transmitter_.pollingAddress();
  // Starts lie on multiples of the period, strictly after the window's beginning: with a period of
  // 1000 ms, a window from 2500000 starts at 3000000, and one from 3000000 at 4000000. Adjacent
  // windows therefore neither repeat nor skip an exchange.
  for (std::int64_t start = (fromMicroseconds / period + 1) * period; start <= toMicroseconds;
       start += period) {
    std::vector<std::uint8_t> request;
    std::optional<std::vector<std::uint8_t>> answer;
    if (options_.otherMaster.modbus) {
      // Function 3 for four registers from 0x00DC; the CRC follows with its low byte first.
      request = {address, 3, 0x00, 0xDC, 0x00, 0x04};
      const std::uint16_t crc = crc16(request);
      request.push_back(static_cast<std::uint8_t>(crc & 0xFF));
      request.push_back(static_cast<std::uint8_t>(crc >> 8));
      answer = transmitter_.answerModbus(request);
    } else {
      const std::vector<std::uint8_t> frame = {0x02, address, 1, 0,
                                               static_cast<std::uint8_t>(0x02 ^ address ^ 1)};
      // The preamble belongs to the line only; the transmitter is given the bare frame.
      request.assign(5, 0xFF);
      request.insert(request.end(), frame.begin(), frame.end());
      answer = transmitter_.answerHart(frame);
    }
    log("other master: " + hex(request));
    // Worked out before the request is moved into its burst, while its size is still known.
    const std::int64_t requestEnd =
        start + characterMicroseconds * static_cast<std::int64_t>(request.size());
    bursts.push_back({start, std::move(request)});
    // A silent transmitter still leaves the other master's request on the line.
    if (!answer || options_.faults.silent) continue;
    log("answer: " + hex(*answer));
    bursts.push_back({requestEnd + options_.turnaround * 1000, std::move(*answer)});
  }
  return bursts;
}

std::vector<w16::LineBurst> Simulator::traffic(std::int64_t fromMicroseconds,
                                               std::int64_t toMicroseconds,
                                               const w16::SerialLineSettings& line) {
  return otherMasterTraffic(fromMicroseconds, toMicroseconds, line.characterMicroseconds);
}

}  // namespace txsim
