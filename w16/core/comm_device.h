#pragma once
// One open serial port as the comm service drives it: the host's termios device or the virtual
// line. Internal to w16/core; programs use comm.h.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "w16/core/comm.h"
#include "w16/core/comm_virtual_line.h"

namespace w16::detail {

class CommDevice {
 public:
  virtual ~CommDevice() = default;
  virtual int configure(const DCB& dcb) = 0;         // 0 or a negative IE_ code
  virtual void setModemLine(int line, bool on) = 0;  // line: SETRTS or SETDTR
  virtual int write(const std::uint8_t* bytes, int size) = 0;
  virtual int read(std::uint8_t* bytes, int size) = 0;
  // Error flags since the last call; queue lengths into `stat`.
  virtual std::uint16_t takeErrors(COMSTAT& stat) = 0;
  virtual int waitForInput(Milliseconds timeout) = 0;
  // Until the output queue is empty, at most for its bytes' line time (at
  // `characterMicroseconds` each) plus `slack`; returns the count still queued.
  virtual int drainOutput(std::int64_t characterMicroseconds, Milliseconds slack) = 0;
};

// Opens the host device behind `path`; on failure returns null and sets `error` to an IE_ code.
std::unique_ptr<CommDevice> openTermiosDevice(const std::filesystem::path& path, int& error);
std::unique_ptr<CommDevice> openVirtualDevice(VirtualSerialPeer& peer);

}  // namespace w16::detail
