/*
 * Finds out which transmitter is connected by repeating one identity request until a reply is
 * accepted or the attempts run out. The exchange engine drives the request from the timer ticks
 * and calls accepted or missing, which update the shared model and configuration, the dialog's
 * lines and the callbacks. holdsPort_ records whether the port is still to be closed by end.
 */
#include "kvtx/shell/transmitter_recognition.h"

#include "kvtx/link/hart_frame.h"
#include "kvtx/shell/transmitter_config.h"
#include "resources/kvtx/kvtx_texts.h"

namespace kvtx {

TransmitterRecognition::TransmitterRecognition(LinkContext& link, TimerHost& timers,
                                               ExchangeView& view, Callbacks callbacks)
    : link_(link),
      timers_(timers),
      view_(view),
      callbacks_(std::move(callbacks)),
      engine_(link, timers, view,
              {ExchangeRequest{
                  .row = kIdentityRow,  // HART only: in RS485 mode a dialog starts recognised
                  .onReply = [this](const Reply& reply) { return accepted(reply); },
                  .onMissing = [this](const Reply&) { return missing(); },
              }},
              ExchangeOptions{
                  .timerId = kRecognitionTimer,
                  .firstTickDelay = kRecognitionFirstTickDelay,
                  .openFailureText = resources::text::kOpenFailureAccented,
                  // Recognition leaves RTS as it is when it closes the port.
                  .stopClosing = {.closingByte = ClosingByte::Logged, .receiveRts = false},
              }) {}

bool TransmitterRecognition::start() {
  // A new start gets the full number of attempts, whatever an earlier run used up.
  attempts_.reset();
  recognised_ = false;
  holdsPort_ = engine_.start();
  return holdsPort_;
}

void TransmitterRecognition::onTimer(int id) { engine_.onTimer(id); }

void TransmitterRecognition::end() {
  // The engine is halted before the port is closed under it.
  engine_.halt();
  if (holdsPort_ && link_.portOpen())
    link_.closePort({.closingByte = ClosingByte::Logged, .receiveRts = false});
  holdsPort_ = false;
}

Outcome TransmitterRecognition::accepted(const Reply& reply) {
  timers_.killTimer(kRecognitionTimer);
  // The span is cut to exactly the length hartIdentification demands, so the optional always holds
  // a value when it is dereferenced below.
  const auto data = hartIdentification(reply.bytes.first(hart::kReadIdentity.reply));
  const IdentificationResult result = identifyTransmitter(*data);
  transmitterConfig().modelName = transmitterModel().name;
  engine_.stop();
  // The port went with the engine's stop, so end() must not close it again.
  holdsPort_ = false;
  view_.setStatusLine(kRecognisedText);
  view_.setErrorLine("");
  recognised_ = true;
  if (callbacks_.recognised) callbacks_.recognised(result);
  return endSequence();
}

Outcome TransmitterRecognition::missing() {
  view_.setErrorLine(resources::text::kNoReply);
  // While attempts remain, the same request, the only one in the list, is sent again after the
  // retry delay.
  if (attempts_.failed()) return nextRequest(0, kRecognitionRetryDelay);
  // No tick may come while the message box is up; the dialog's end closes the port.
  timers_.killTimer(kRecognitionTimer);
  if (callbacks_.notFound) callbacks_.notFound();
  return endSequence();
}

}  // namespace kvtx
