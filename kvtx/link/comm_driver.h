#pragma once
// The serial driver the link talks to: the w16 comm service, or a test's double that wants to
// see or refuse the calls themselves. It is handed to the link in its LinkContext.

#include <optional>
#include <string_view>

#include "w16/core/clock.h"
#include "w16/core/comm.h"
#include "w16/core/host_serial_devices.h"

namespace kvtx {

class CommDriver {
 public:
  virtual ~CommDriver() = default;
  virtual int openComm(std::string_view device, unsigned inQueue, unsigned outQueue) = 0;
  virtual int buildCommDcb(std::string_view definition, w16::DCB& dcb) = 0;
  virtual int setCommState(const w16::DCB& dcb) = 0;
  virtual long escapeCommFunction(int id, int function) = 0;
  virtual int writeComm(int id, const void* buffer, int size) = 0;
  virtual int readComm(int id, void* buffer, int size) = 0;
  virtual int getCommError(int id, w16::COMSTAT* stat) = 0;
  virtual int closeComm(int id) = 0;
  // Lets time pass until the output queue is empty or `limit` has passed; returns the bytes
  // still queued (negative for a port that is not open).
  virtual int drainCommOutput(int id, w16::Milliseconds limit) = 0;
  // Why this user may not open `device` ("COM1"), asked after an OpenComm that failed: nothing
  // when permissions are not the reason.
  virtual std::optional<w16::DeviceAccessProblem> accessProblem(std::string_view /*device*/) {
    return std::nullopt;
  }
};

// The w16 comm service.
CommDriver& w16CommDriver();

}  // namespace kvtx
