#include "kvtx/shell/transmitter_recognition.h"

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_settings.h"
#include "kvtx/shell/transmitter_config.h"

namespace kvtx {

TransmitterRecognition::TransmitterRecognition(TimerHost& timers, ExchangeView& view,
                                               Callbacks callbacks)
    : timers_(timers),
      view_(view),
      callbacks_(std::move(callbacks)),
      engine_(
          timers, view,
          {ExchangeRequest{
              .status = {},
              .build =
                  [](FrameBuffer& buffer) {
                    return buildHartFrame(buffer,
                                          static_cast<std::uint8_t>(linkSettings().pollingAddress),
                                          hart::kReadIdentity);
                  },
              .accepts = replyOfLength(hart::kReadIdentity.reply),
              .onReply = [this](const FrameBuffer& reply, std::size_t) { return accepted(reply); },
              .onMissing = [this](std::size_t) { return missing(); },
          }},
          ExchangeOptions{
              .timerId = kRecognitionTimer,
              .firstTickDelay = kRecognitionFirstTickDelay,
              .openFailureText = "Błąd w otwarciu portu",
              // Recognition leaves RTS as it is when it closes the port.
              .closing = {.closingByte = true, .receiveRts = false},
          }) {}

bool TransmitterRecognition::start() {
  attempts_.reset();
  recognised_ = false;
  return engine_.start();
}

void TransmitterRecognition::onTimer(int id) { engine_.onTimer(id); }

void TransmitterRecognition::end() { engine_.end(); }

Outcome TransmitterRecognition::accepted(const FrameBuffer& reply) {
  timers_.killTimer(kRecognitionTimer);
  const auto data = hartIdentification(std::span(reply.data(), hart::kReadIdentity.reply));
  const IdentificationResult result = identifyTransmitter(*data);
  transmitterConfig().modelName = transmitterModel().name;
  engine_.stop();
  view_.setStatusLine(kRecognisedText);
  view_.setErrorLine("");
  recognised_ = true;
  if (callbacks_.recognised) callbacks_.recognised(result);
  return {Outcome::kEnd};
}

Outcome TransmitterRecognition::missing() {
  view_.setErrorLine(kNoReplyText);
  if (attempts_.failed()) return {0, kRecognitionRetryDelay};
  // No tick may come while the message box is up; the dialog's end closes the port.
  timers_.killTimer(kRecognitionTimer);
  if (callbacks_.notFound) callbacks_.notFound();
  return {Outcome::kEnd};
}

}  // namespace kvtx
