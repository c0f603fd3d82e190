#pragma once
// The serial driver the link talks to: by default the w16 comm service, replaceable by a test
// that wants to see or refuse the calls themselves.

#include <string_view>

#include "w16/core/comm.h"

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
};

CommDriver& commDriver();
// Installs a driver for the rest of the run; null goes back to the w16 comm service.
void setCommDriver(CommDriver* driver);

}  // namespace kvtx
