/*
 * Implements CommDriver on the w16 comm service. Calls pass straight through with their arguments
 * and results unchanged, so the link sees the service's own return codes; only the access question
 * adds a decision of its own. The object holds no state, and one instance serves all callers.
 */
#include "kvtx/link/comm_driver.h"

#include "w16/core/comm_virtual_line.h"
#include "w16/core/root_ports.h"

namespace kvtx {

namespace {

class W16CommDriver final : public CommDriver {
 public:
  int openComm(std::string_view device, unsigned inQueue, unsigned outQueue) override {
    return w16::OpenComm(device, inQueue, outQueue);
  }
  int buildCommDcb(std::string_view definition, w16::DCB& dcb) override {
    return w16::BuildCommDCB(definition, dcb);
  }
  int setCommState(const w16::DCB& dcb) override { return w16::SetCommState(dcb); }
  long escapeCommFunction(int id, int function) override {
    return w16::EscapeCommFunction(id, function);
  }
  int writeComm(int id, const void* buffer, int size) override {
    return w16::WriteComm(id, buffer, size);
  }
  int readComm(int id, void* buffer, int size) override { return w16::ReadComm(id, buffer, size); }
  int getCommError(int id, w16::COMSTAT* stat) override { return w16::GetCommError(id, stat); }
  int closeComm(int id) override { return w16::CloseComm(id); }
  int drainCommOutput(int id, w16::Milliseconds limit) override {
    return w16::drainCommOutput(id, limit);
  }
  std::optional<w16::DeviceAccessProblem> accessProblem(std::string_view device) override {
    // A device with a virtual peer is answered first: permissions are not the reason there, and
    // the root port is not looked up.
    if (w16::virtualSerialPeer(device) != nullptr) return std::nullopt;
    return w16::rootPortAccessProblem(w16::commPortNumber(device));
  }
};

}  // namespace

CommDriver& w16CommDriver() {
  // Built at the first call and kept until the program ends, so callers may hold the reference.
  static W16CommDriver driver;
  return driver;
}

}  // namespace kvtx
