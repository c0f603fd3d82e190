/*
 * Carries a dialog's serial exchanges from start to end. Engines are added through addExchange,
 * window timer ticks are handed to them by timer id, and what they report comes back through Host
 * into the dialog's controls. The port is opened on demand, and the window's end halts the engines
 * before it releases the port.
 */
#include "kvtx/operations/transmitter_dialog.h"

#include <string>

#include "kvtx/shell/access_decision.h"
#include "kvtx/shell/transmitter_config.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/message_box.h"

namespace kvtx {

std::string commErrorText(std::uint16_t flags, ServiceAccess access) {
  if (access != ServiceAccess::WithServiceCode)
    return std::string(resources::text::kCommunicationError);
  return commErrorFlagText(flags);
}

// Only a reference to *this is stored in host_, which is declared before engines_ and so outlives
// the engines that refer to it.
TransmitterDialog::TransmitterDialog(int templateId, ExchangeLines lines, w16::Window* owner,
                                     LinkContext& link)
    : w16::Dialog(templateId, owner), link_(link), host_(*this, lines) {}

// The engines end with the window, which goes first.
TransmitterDialog::~TransmitterDialog() { destroy(); }

ExchangeEngine& TransmitterDialog::addExchange(std::vector<ExchangeRequest> requests,
                                               ExchangeOptions options) {
  // Each engine is held by pointer, so the returned reference stays valid when a later addExchange
  // makes the vector grow. host_ is passed twice, once as timer host and once as view.
  engines_.push_back(
      std::make_unique<ExchangeEngine>(link_, host_, host_, std::move(requests), options));
  return *engines_.back();
}

bool TransmitterDialog::exchangesRunning() const {
  for (const auto& engine : engines_)
    if (engine->running()) return true;
  return false;
}

bool TransmitterDialog::openPort() {
  if (link_.portOpen()) return true;
  if (!link_.openPort()) return false;
  link_.state().portOpen = true;
  return true;
}

void TransmitterDialog::closeDeviceNow() {
  link_.closeDevice();
  // Makes onDestroy skip closePort, so the closing sequence does not run on a device that is
  // already closed.
  deviceClosed_ = true;
}

int TransmitterDialog::takePollingAddress(int editId) {
  long address = itemInt(editId).value_or(0);
  // The range is checked before the casts to 16 bits. An entry of 200 is stored as 0 in both
  // places, and since "200" differs from "0" the edit is rewritten.
  if (address < 0 || address > 127) address = 0;
  link_.settings().pollingAddress = static_cast<std::int16_t>(address);
  transmitterConfig().pollingAddress = static_cast<std::int16_t>(address);
  // Written back only when it differs, so the edit's own change notice does not come back here.
  if (itemText(editId) != std::to_string(address)) setItemInt(editId, address);
  return static_cast<int>(address);
}

std::uint16_t TransmitterDialog::reportCommErrors() {
  const std::uint16_t flags = link_.readCommError();
  if (flags != 0) host_.showCommErrors(flags);
  return flags;
}

void TransmitterDialog::onTimer(int id) {
  for (const auto& engine : engines_)
    if (engine->timerId() == id) engine->onTimer(id);
}

void TransmitterDialog::onDestroy() {
  // Halting comes first, so that no engine is still running when the port is closed below.
  for (const auto& engine : engines_) engine->halt();
  if (!leavePortAlone_ && link_.portOpen()) {
    if (deviceClosed_)
      link_.state().portOpen = false;
    else
      link_.closePort(closing_);
  }
  w16::Dialog::onDestroy();
}

void TransmitterDialog::Host::setTimer(int id, int milliseconds) {
  dialog_.w16::Window::setTimer(id, milliseconds);
}

void TransmitterDialog::Host::killTimer(int id) { dialog_.w16::Window::killTimer(id); }

void TransmitterDialog::Host::setStatusLine(std::string_view text) {
  if (lines_.status != kNoLine) dialog_.setItemText(lines_.status, text);
}

void TransmitterDialog::Host::setErrorLine(std::string_view text) {
  if (lines_.error != kNoLine) dialog_.setItemText(lines_.error, text);
}

void TransmitterDialog::Host::showCommErrors(std::uint16_t flags) {
  // In this form the error line is left untouched.
  if (dialog_.commErrorForm_ == CommErrorForm::MessageBoxes) {
    commErrorBoxes(flags, [](std::string_view text) { w16::frameworkMessageBox(text); });
    return;
  }
  setErrorLine(commErrorText(flags, accessDecision().serviceCode ? ServiceAccess::WithServiceCode
                                                                 : ServiceAccess::Without));
}

}  // namespace kvtx
