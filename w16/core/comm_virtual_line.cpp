// The virtual line's device: a transmit queue that empties at the line rate, and the peer's
// replies held until their modelled arrival times on the process clock.
#include <algorithm>
#include <deque>

#include "w16/core/comm_device.h"

namespace w16::detail {

namespace {

std::int64_t nowMicroseconds() { return clock().now() * 1000; }

class VirtualDevice final : public CommDevice {
 public:
  explicit VirtualDevice(VirtualSerialPeer& peer) : peer_(peer), heardUntil_(nowMicroseconds()) {}

  int configure(const DCB& dcb) override {
    line_.baudRate = baudRateOf(dcb.BaudRate);
    line_.parity = dcb.Parity;
    line_.byteSize = dcb.ByteSize;
    line_.stopBits = dcb.StopBits;
    line_.characterMicroseconds = characterMicroseconds(dcb);
    return 0;
  }

  void setModemLine(int line, bool on) override {
    (line == SETRTS ? rts_ : dtr_) = on;
    peer_.lineControl(rts_, dtr_);
  }

  int write(const std::uint8_t* bytes, int size) override {
    releaseHeld();
    if (!held_.empty() || !peer_.clearToSend()) {
      held_.insert(held_.end(), bytes, bytes + size);
      return size;
    }
    transmit(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(size)));
    return size;
  }

  int read(std::uint8_t* bytes, int size) override {
    hearTraffic();
    const std::int64_t now = nowMicroseconds();
    int count = 0;
    while (count < size && !arrivals_.empty() && arrivals_.front().at <= now) {
      bytes[count++] = arrivals_.front().byte;
      arrivals_.pop_front();
    }
    return count;
  }

  std::uint16_t takeErrors(COMSTAT& stat) override {
    releaseHeld();
    hearTraffic();
    const std::int64_t now = nowMicroseconds();
    std::uint16_t flags = 0;
    std::erase_if(errors_, [&](const PendingError& error) {
      if (error.at > now) return false;
      flags |= error.flags;
      return true;
    });
    stat.cbInQue = static_cast<std::uint16_t>(arrivedCount(now));
    stat.cbOutQue = static_cast<std::uint16_t>(std::min<std::size_t>(queuedCount(now), 0xFFFF));
    return flags;
  }

  int waitForInput(Milliseconds timeout) override {
    hearTraffic();
    const Milliseconds deadline = clock().now() + timeout;
    if (arrivedCount(nowMicroseconds()) == 0) {
      Milliseconds until = deadline;
      if (!arrivals_.empty()) until = std::min(until, (arrivals_.front().at + 999) / 1000);
      clock().advanceTo(until);
    }
    return static_cast<int>(arrivedCount(nowMicroseconds()));
  }

  int drainOutput(std::int64_t characterMicroseconds, Milliseconds slack) override {
    releaseHeld();
    const std::int64_t now = nowMicroseconds();
    const std::int64_t deadline =
        now + static_cast<std::int64_t>(queuedCount(now)) * characterMicroseconds + slack * 1000;
    // Bytes the peer holds back never leave by themselves: the wait then ends at its limit.
    const std::int64_t empty = held_.empty() ? transmitBusyUntil_ : deadline;
    clock().advanceTo((std::min(empty, deadline) + 999) / 1000);
    releaseHeld();
    return static_cast<int>(queuedCount(nowMicroseconds()));
  }

 private:
  struct Arrival {
    std::int64_t at;
    std::uint8_t byte;
  };
  struct PendingError {
    std::int64_t at;
    std::uint16_t flags;
  };

  // Bytes leave at the line rate after what is still queued; the peer hears them when the last
  // one has left, and its replies arrive one character time per byte after its turnaround.
  void transmit(std::span<const std::uint8_t> bytes) {
    const std::int64_t start = std::max(nowMicroseconds(), transmitBusyUntil_);
    transmitBusyUntil_ =
        start + line_.characterMicroseconds * static_cast<std::int64_t>(bytes.size());
    auto replies = peer_.receive(bytes, transmitBusyUntil_, line_);
    std::int64_t replyStart = transmitBusyUntil_;
    for (auto& reply : replies) {
      replyStart = std::max(replyStart, transmitBusyUntil_ + reply.delay * 1000);
      std::int64_t at = replyStart;
      for (std::uint8_t byte : reply.bytes) {
        at += line_.characterMicroseconds;
        arrivals_.push_back({at, byte});
      }
      if (reply.errorFlags != 0) errors_.push_back({at, reply.errorFlags});
      replyStart = at;
    }
    // Arrivals are kept in time order: a reply to a later write never overtakes an earlier one.
    std::stable_sort(arrivals_.begin(), arrivals_.end(),
                     [](const Arrival& a, const Arrival& b) { return a.at < b.at; });
  }

  // What the peer put on the line by itself since the last look.
  void hearTraffic() {
    const std::int64_t now = nowMicroseconds();
    if (now <= heardUntil_) return;
    auto bursts = peer_.traffic(heardUntil_, now, line_);
    heardUntil_ = now;
    if (bursts.empty()) return;
    for (const LineBurst& burst : bursts) {
      std::int64_t at = burst.startMicroseconds;
      for (std::uint8_t byte : burst.bytes) {
        at += line_.characterMicroseconds;
        arrivals_.push_back({at, byte});
      }
    }
    std::stable_sort(arrivals_.begin(), arrivals_.end(),
                     [](const Arrival& a, const Arrival& b) { return a.at < b.at; });
  }

  // What the peer held back goes once it is clear to send again.
  void releaseHeld() {
    if (held_.empty() || !peer_.clearToSend()) return;
    const std::vector<std::uint8_t> bytes = std::move(held_);
    held_.clear();
    transmit(bytes);
  }

  std::size_t arrivedCount(std::int64_t now) const {
    std::size_t count = 0;
    while (count < arrivals_.size() && arrivals_[count].at <= now) ++count;
    return count;
  }

  // Bytes written and not yet on the line: held back, or still leaving.
  std::size_t queuedCount(std::int64_t now) const {
    std::size_t count = held_.size();
    const std::int64_t left = transmitBusyUntil_ - now;
    if (left > 0 && line_.characterMicroseconds > 0)
      count += static_cast<std::size_t>((left + line_.characterMicroseconds - 1) /
                                        line_.characterMicroseconds);
    return count;
  }

  VirtualSerialPeer& peer_;
  SerialLineSettings line_;
  bool rts_ = false;
  bool dtr_ = false;
  std::int64_t transmitBusyUntil_ = 0;
  std::int64_t heardUntil_;  // the peer's own traffic is known up to here
  std::vector<std::uint8_t> held_;
  std::deque<Arrival> arrivals_;
  std::vector<PendingError> errors_;
};

}  // namespace

std::unique_ptr<CommDevice> openVirtualDevice(VirtualSerialPeer& peer) {
  return std::make_unique<VirtualDevice>(peer);
}

}  // namespace w16::detail
