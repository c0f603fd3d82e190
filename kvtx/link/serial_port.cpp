/*
 * Works out what the serial line needs without touching the port: device and settings strings, the
 * HART preamble, the RTS level and the texts for communication errors. Port and baud indices out
 * of range fall back to a fixed choice instead of failing. The error functions walk one table, so
 * texts come out in table order whatever the bit values, and a bit outside the table yields no
 * text. normaliseHartPreamble rewrites the caller's buffer in place, so its returned count must
 * replace the old one.
 */
#include "kvtx/link/serial_port.h"

#include <algorithm>

#include "w16/core/comm.h"

namespace kvtx {

namespace {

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
  // An index outside the table counts as 0. Port index 2 with baud index 2 and a parity other than
  // Odd gives "COM3:9600,n,8,1".
  const int baud =
      settings.baudIndex >= 0 && settings.baudIndex < kBaudIndexCount ? settings.baudIndex : 0;
  text += kBaudTexts[baud];
  text += settings.parity == ParityChoice::Odd ? ",o,8,1" : ",n,8,1";
  return text;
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
    // With 8 leading 0xFF in 20 bytes, bytes 8-19 move down to 6 and 18 is returned. A forward
    // copy suits this overlap because the target lies before the source. Bytes past the new count
    // keep their old contents.
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(leading),
              buffer.begin() + static_cast<std::ptrdiff_t>(count), buffer.begin() + kWanted);
    return count - leading + kWanted;
  }
  // Five: everything moves up by one. A full buffer loses its last byte rather than overflow.
  const std::size_t kept = std::min(count, buffer.size() - 1);
  // Copied from the end because the target overlaps the source one place higher; a forward copy
  // could overwrite bytes not yet moved. With 20 bytes in a larger buffer, bytes 5-19 land on 6-20
  // and 21 is returned.
  std::copy_backward(buffer.begin() + 5, buffer.begin() + static_cast<std::ptrdiff_t>(kept),
                     buffer.begin() + static_cast<std::ptrdiff_t>(kept) + 1);
  std::fill_n(buffer.begin(), kWanted, std::uint8_t{0xFF});
  return kept + 1;
}

bool rtsRaised(LineTurn turn, LinkMode mode, LinePolarity polarity) {
  const bool hartPolarity = polarity == LinePolarity::Hart ||
                            (polarity == LinePolarity::ByMode && mode == LinkMode::Hart) ||
                            (polarity == LinePolarity::Reversed && mode == LinkMode::Rs485);
  // RTS is raised when both sides agree: to transmit under HART polarity, to receive under the
  // other. RS485 by mode while receiving compares false with false, so RTS is raised.
  return (turn == LineTurn::Transmit) == hartPolarity;
}

std::string commErrorFlagText(std::uint16_t flags) {
  std::string text;
  for (const auto& flag : kErrorFlags)
    if ((flags & flag.bit) != 0) text += flag.text;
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
