#pragma once
// The pure pieces of the serial line: device names and the settings string, the HART preamble
// normalisation, RTS by mode, the closing sequence's steps, and the texts of comm-error flags.
// The transfers themselves go through a LinkContext (link_context.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kvtx/link/link_settings.h"

namespace kvtx {

// "COM1" ... "COM12"; "COM2" for an index outside 0-11.
std::string commDeviceName(int portIndex);
// "COM1:1200,o,8,1": device, baud text (":19200" also for index 4), parity text.
std::string commSettingsString(int portIndex, const LinkSettings& settings);

// Makes a reply that starts with at least five 0xFF start with exactly six; returns the count.
std::size_t normaliseHartPreamble(std::span<std::uint8_t> buffer, std::size_t count);

// RTS keys the line direction: HART raises it to transmit, RS485 the opposite.
enum class LineTurn { Transmit, Receive };
// Whose polarity: the mode's (the rule), HART's in both modes (the table dialog), or the
// mode's turned round (the register dialogs).
enum class LinePolarity { ByMode, Hart, Reversed };
// Whether RTS is raised for `turn`.
bool rtsRaised(LineTurn turn, LinkMode mode, LinePolarity polarity = LinePolarity::ByMode);

// The closing sequence: read and discard GetCommError, write one 0xFF byte, RTS to the receive
// state, CloseComm, clear the port-open flag. Dialogs leave out or change steps by these.
enum class ClosingByte {
  None,
  Logged,    // with writeFrame, into the line log
  Unlogged,  // straight through WriteComm (the memory read-out)
};
struct ClosingSteps {
  ClosingByte closingByte = ClosingByte::Logged;
  bool receiveRts = true;
};

// The names of the set flags in the fixed order, each "Error CE_BREAK," and 14 spaces: the
// comm-error line with the service code (without it the dialogs show one text of their own).
std::string commErrorFlagText(std::uint16_t flags);
// The message-box texts, one per set flag in the fixed order.
std::vector<std::string_view> commErrorBoxTexts(std::uint16_t flags);
void commErrorBoxes(std::uint16_t flags, const std::function<void(std::string_view)>& messageBox);

}  // namespace kvtx
