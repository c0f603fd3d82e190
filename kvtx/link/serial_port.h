#pragma once
// Opening and closing the port, the two raw transfers with their line-log entries and the HART
// preamble normalisation, the RTS direction by mode, and the texts of comm-error flags.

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

// Opens the device and sets the line from linkSettings(). The caller sets the port-open flag.
bool openPort(int portIndex);

// The closing sequence: read and discard GetCommError, write one 0xFF byte (logged), RTS to
// the receive state, CloseComm, clear the port-open flag. Dialogs leave out steps by these.
struct ClosingSteps {
  bool closingByte = true;
  bool receiveRts = true;
};
void closePort(ClosingSteps steps = {});

// Writes `count` bytes from the start of FrameBuffer, logs them. Returns the count written.
int writeFrame(int count);
// Reads what has arrived (at most `maximum`, at most 100) into FrameBuffer; a non-empty read is
// logged and its HART preamble normalised. Returns the count now valid in FrameBuffer.
int readFrame(int maximum);

// Makes a reply that starts with at least five 0xFF start with exactly six; returns the count.
std::size_t normaliseHartPreamble(std::span<std::uint8_t> buffer, std::size_t count);

// RTS keys the line direction: HART raises it to transmit, RS485 the opposite.
enum class LineTurn { Transmit, Receive };
void setLineDirection(LineTurn turn, LinkMode mode);
inline void setLineDirection(LineTurn turn) { setLineDirection(turn, linkSettings().mode); }

// GetCommError on the open port; the status goes to linkState().comStat.
std::uint16_t readCommError();

// Called after every logged transfer (the log pane repaints); null for none.
void setLineLogObserver(std::function<void()> observer);

// Whether the service code was entered: only then do the flag names show.
enum class ServiceAccess { Without, WithServiceCode };
std::string commErrorText(std::uint16_t flags, ServiceAccess access);
// The message-box texts, one per set flag in the fixed order.
std::vector<std::string_view> commErrorBoxTexts(std::uint16_t flags);
void commErrorBoxes(std::uint16_t flags, const std::function<void(std::string_view)>& messageBox);

}  // namespace kvtx
