#include "tools/txsim/simulator.h"

#include <cmath>
#include <numbers>

#include <cstdio>

namespace txsim {

std::string hex(std::span<const std::uint8_t> bytes) {
  std::string text;
  char pair[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", bytes[i]);
    text += pair;
  }
  return text;
}

Simulator::Simulator(SimulatorOptions options)
    : options_(std::move(options)),
      transmitter_(options_.transmitter),
      noise_(options_.faults.seed) {}

void Simulator::log(std::string_view text) const {
  if (options_.log) options_.log(text);
}

std::optional<std::vector<std::uint8_t>> Simulator::answer(const Request& request,
                                                           std::string& reason) {
  const Faults& faults = options_.faults;
  std::string name;
  switch (request.kind) {
    case Request::Kind::Hart:
      name = "HART " + std::to_string(request.frame[2]);
      break;
    case Request::Kind::Modbus:
      name = "MODBUS " + std::to_string(request.frame[1]);
      break;
    case Request::Kind::Memory:
      name = std::string("memory ") + request.letter;
      break;
  }
  history_.push_back(name);
  log("heard " + name + ": " +
      (request.kind == Request::Kind::Memory ? std::string(1, request.letter)
                                             : hex(request.frame)));
  ++requests_;
  if (faults.silent) {
    reason = "silent";
    return std::nullopt;
  }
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
  // The checksum of a HART answer and the CRC of a MODBUS one end the frame; a memory dump has
  // none.
  if (faults.badChecksumEvery > 0 && answers_ % faults.badChecksumEvery == 0 &&
      request.kind != Request::Kind::Memory && !reply.empty()) {
    reply.back() ^= 0xFF;
    log("checksum spoilt");
  }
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
    const double phase = 2.0 * std::numbers::pi * static_cast<double>(now % options_.drift.period) /
                         static_cast<double>(options_.drift.period);
    transmitter_.setDrift(options_.drift.amplitude * static_cast<float>(std::sin(phase)));
  }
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

}  // namespace txsim
