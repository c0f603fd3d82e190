#include "kvtx/link/serial_port.h"

#include <algorithm>

#include "kvtx/link/comm_driver.h"
#include "kvtx/link/link_state.h"

namespace kvtx {

namespace {

constexpr unsigned kQueueSize = 500;

std::function<void()>& lineLogObserver() {
  static std::function<void()> observer;
  return observer;
}

void notifyLineLog() {
  if (lineLogObserver()) lineLogObserver()();
}

struct ErrorFlag {
  std::uint16_t bit;
  std::string_view text;
  std::string_view boxText;
};

constexpr ErrorFlag kErrorFlags[] = {
    {w16::CE_BREAK, "Error CE_BREAK,              ", "Error CE_BREAK"},
    {w16::CE_CTSTO, "Error CE_CTSTO,              ", "Error CE_CTSTO"},
    {w16::CE_DSRTO, "Error CE_DSRTO,              ", "Error CE_DSRTO"},
    {w16::CE_FRAME, "Error CE_FRAME,              ", "Error CE_FRAME"},
    {w16::CE_IOE, "Error CE_IOE,              ", "Error CE_IOE"},
    {w16::CE_MODE, "Error CE_MODE,              ", "Error CE_MODE"},
    {w16::CE_OOP, "Error CE_OOP,              ", "Error CE_OOP"},
    {w16::CE_OVERRUN, "Error CE_OVERRUN,              ", "Error CE_OVERRUN"},
    {w16::CE_PTO, "Error CE_PTO,              ", "Error CE_PTO"},
    {w16::CE_RLSDTO, "Error CE_RLSDTO,              ", "Error CERLSDTO"},
    {w16::CE_RXOVER, "Error CE_RXOVER,              ", "Error CE_RXOVER"},
    {w16::CE_RXPARITY, "Error CE_RXPARITY,              ", "Error CE_RXPARITY"},
    {w16::CE_TXFULL, "Error CE_TXFULL,              ", "Error CE_TXFULL"},
};

bool validPortIndex(int portIndex) { return portIndex >= 0 && portIndex < kPortCount; }

}  // namespace

std::string commDeviceName(int portIndex) {
  return "COM" + std::to_string(validPortIndex(portIndex) ? portIndex + 1 : 2);
}

std::string commSettingsString(int portIndex, const LinkSettings& settings) {
  static constexpr std::string_view kBaudTexts[kBaudIndexCount] = {":1200", ":4800", ":9600",
                                                                   ":19200", ":19200"};
  std::string text = commDeviceName(portIndex);
  const int baud =
      settings.baudIndex >= 0 && settings.baudIndex < kBaudIndexCount ? settings.baudIndex : 0;
  text += kBaudTexts[baud];
  text += settings.parity == ParityChoice::Odd ? ",o,8,1" : ",n,8,1";
  return text;
}

bool openPort(int portIndex) {
  CommDriver& driver = commDriver();
  const LinkSettings& settings = linkSettings();
  const int id = driver.openComm(commDeviceName(portIndex), kQueueSize, kQueueSize);
  if (id < 0) return false;
  w16::DCB dcb;
  (void)driver.buildCommDcb(commSettingsString(portIndex, settings), dcb);
  dcb.Id = id;
  // The settings string cannot name 38400; the driver constant is put in directly.
  if (settings.baudIndex == 4) dcb.BaudRate = w16::CBR_38400;
  dcb.fRtsDisable = true;
  dcb.fDtrDisable = false;
  dcb.fDtrflow = false;
  if (driver.escapeCommFunction(id, w16::SETDTR) < 0 || driver.setCommState(dcb) < 0) {
    driver.closeComm(id);
    return false;
  }
  driver.escapeCommFunction(id, w16::SETDTR);
  linkState().commId = id;
  return true;
}

void closePort(ClosingSteps steps) {
  LinkState& state = linkState();
  (void)readCommError();
  if (steps.closingByte) {
    state.frameBuffer[0] = 0xFF;
    writeFrame(1);
  }
  if (steps.receiveRts) setLineDirection(LineTurn::Receive);
  commDriver().closeComm(state.commId);
  state.portOpen = false;
}

int writeFrame(int count) {
  LinkState& state = linkState();
  count = std::clamp(count, 0, static_cast<int>(kFrameBufferSize));
  const int written = commDriver().writeComm(state.commId, state.frameBuffer.data(), count);
  state.lineLog.append(
      LineDirection::Transmitted, linkSettings().mode,
      std::span<const std::uint8_t>(state.frameBuffer.data(), static_cast<std::size_t>(count)));
  notifyLineLog();
  return written;
}

int readFrame(int maximum) {
  LinkState& state = linkState();
  maximum = std::clamp(maximum, 0, static_cast<int>(kFrameBufferSize));
  const int count = commDriver().readComm(state.commId, state.frameBuffer.data(), maximum);
  if (count <= 0) return 0;
  state.lineLog.append(
      LineDirection::Received, linkSettings().mode,
      std::span<const std::uint8_t>(state.frameBuffer.data(), static_cast<std::size_t>(count)));
  notifyLineLog();
  return static_cast<int>(
      normaliseHartPreamble(state.frameBuffer, static_cast<std::size_t>(count)));
}

std::size_t normaliseHartPreamble(std::span<std::uint8_t> buffer, std::size_t count) {
  constexpr std::size_t kWanted = 6;
  count = std::min(count, buffer.size());
  // Only bytes that were read are looked at: fewer than five cannot hold the preamble.
  if (count < 5) return count;
  for (std::size_t i = 0; i < 5; ++i)
    if (buffer[i] != 0xFF) return count;
  std::size_t leading = 0;
  while (leading < count && buffer[leading] == 0xFF) ++leading;
  if (leading == kWanted) return count;
  if (leading > kWanted) {
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(leading),
              buffer.begin() + static_cast<std::ptrdiff_t>(count), buffer.begin() + kWanted);
    return count - leading + kWanted;
  }
  // Five: everything moves up by one. A full buffer loses its last byte rather than overflow.
  const std::size_t kept = std::min(count, buffer.size() - 1);
  std::copy_backward(buffer.begin() + 5, buffer.begin() + static_cast<std::ptrdiff_t>(kept),
                     buffer.begin() + static_cast<std::ptrdiff_t>(kept) + 1);
  std::fill_n(buffer.begin(), kWanted, std::uint8_t{0xFF});
  return kept + 1;
}

void setLineDirection(LineTurn turn, LinkMode mode) {
  const bool raise = (turn == LineTurn::Transmit) == (mode == LinkMode::Hart);
  commDriver().escapeCommFunction(linkState().commId, raise ? w16::SETRTS : w16::CLRRTS);
}

std::uint16_t readCommError() {
  LinkState& state = linkState();
  state.comStat = {};
  return static_cast<std::uint16_t>(commDriver().getCommError(state.commId, &state.comStat));
}

void setLineLogObserver(std::function<void()> observer) { lineLogObserver() = std::move(observer); }

std::string commErrorText(std::uint16_t flags, ServiceAccess access) {
  std::string text;
  for (const auto& flag : kErrorFlags)
    if ((flags & flag.bit) != 0) text += flag.text;
  if (access != ServiceAccess::WithServiceCode) return "Błąd komunikacji";
  return text;
}

std::vector<std::string_view> commErrorBoxTexts(std::uint16_t flags) {
  std::vector<std::string_view> texts;
  for (const auto& flag : kErrorFlags)
    if ((flags & flag.bit) != 0) texts.push_back(flag.boxText);
  return texts;
}

void commErrorBoxes(std::uint16_t flags, const std::function<void(std::string_view)>& messageBox) {
  for (std::string_view text : commErrorBoxTexts(flags)) messageBox(text);
}

}  // namespace kvtx
