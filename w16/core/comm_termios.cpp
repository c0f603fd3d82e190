// The host serial device: termios in raw mode, non-blocking, modem lines through the atomic
// TIOCMBIS / TIOCMBIC ioctls, error counts from TIOCGICOUNT where the driver keeps them.
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "w16/core/comm_device.h"

namespace w16::detail {

namespace {

// How often a drain looks at the output queue.
constexpr Milliseconds kDrainPoll = 2;

speed_t speedFor(unsigned rate) {
  switch (rate) {
    case 110:
      return B110;
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return B0;
  }
}

tcflag_t sizeFlag(std::uint8_t byteSize) {
  switch (byteSize) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    default:
      return CS8;
  }
}

class TermiosDevice final : public CommDevice {
 public:
  explicit TermiosDevice(int fd) : fd_(fd) { countsKnown_ = readCounts(lastCounts_); }
  ~TermiosDevice() override {
    // The exclusive mode belongs to the terminal, not to this descriptor: it would outlast the
    // close while anyone else (txsim holds its pseudo-terminal) keeps the device open, and
    // every later open by a normal user would fail as busy.
    (void)::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
  }

  int configure(const DCB& dcb) override {
    const speed_t speed = speedFor(baudRateOf(dcb.BaudRate));
    if (speed == B0) return IE_BAUDRATE;
    termios settings{};
    if (::tcgetattr(fd_, &settings) != 0) return IE_HARDWARE;
    ::cfmakeraw(&settings);
    settings.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL);
    settings.c_cflag |= CLOCAL | CREAD | sizeFlag(dcb.ByteSize);
    if (dcb.Parity == ODDPARITY) settings.c_cflag |= PARENB | PARODD;
    if (dcb.Parity == EVENPARITY) settings.c_cflag |= PARENB;
    if (dcb.StopBits == TWOSTOPBITS) settings.c_cflag |= CSTOPB;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | PARMRK);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    ::cfsetispeed(&settings, speed);
    ::cfsetospeed(&settings, speed);
    // A pseudo-terminal has no parity: it refuses PARENB with EINVAL but applies the rest.
    // What the device accepted is what counts, so the result is read back, not trusted.
    if (::tcsetattr(fd_, TCSANOW, &settings) != 0 && errno != EINVAL) return IE_HARDWARE;
    termios applied{};
    if (::tcgetattr(fd_, &applied) != 0) return IE_HARDWARE;
    if (::cfgetospeed(&applied) != speed) return IE_BAUDRATE;
    return 0;
  }

  void setModemLine(int line, bool on) override {
    int bits = line == SETRTS ? TIOCM_RTS : TIOCM_DTR;
    // Fails with ENOTTY on a pseudo-terminal, which has no modem lines: nothing to drive.
    (void)::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits);
  }

  int write(const std::uint8_t* bytes, int size) override {
    const ssize_t written = ::write(fd_, bytes, static_cast<std::size_t>(size));
    if (written >= 0) return static_cast<int>(written);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pending_ |= CE_TXFULL;
      return 0;
    }
    pending_ |= CE_IOE;
    return -1;
  }

  int read(std::uint8_t* bytes, int size) override {
    const ssize_t count = ::read(fd_, bytes, static_cast<std::size_t>(size));
    if (count >= 0) return static_cast<int>(count);
    // EIO: the other end of a pseudo-terminal has gone; report it once per read as an I/O error.
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) pending_ |= CE_IOE;
    return 0;
  }

  std::uint16_t takeErrors(COMSTAT& stat) override {
    std::uint16_t flags = pending_;
    pending_ = 0;
    serial_icounter_struct counts{};
    if (countsKnown_ && readCounts(counts)) {
      if (counts.frame != lastCounts_.frame) flags |= CE_FRAME;
      if (counts.parity != lastCounts_.parity) flags |= CE_RXPARITY;
      if (counts.overrun != lastCounts_.overrun) flags |= CE_OVERRUN;
      if (counts.buf_overrun != lastCounts_.buf_overrun) flags |= CE_RXOVER;
      if (counts.brk != lastCounts_.brk) flags |= CE_BREAK;
      lastCounts_ = counts;
    }
    int waiting = 0;
    if (::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0)
      stat.cbInQue = static_cast<std::uint16_t>(waiting > 0xFFFF ? 0xFFFF : waiting);
    int unsent = 0;
    if (::ioctl(fd_, TIOCOUTQ, &unsent) == 0 && unsent > 0)
      stat.cbOutQue = static_cast<std::uint16_t>(unsent > 0xFFFF ? 0xFFFF : unsent);
    return flags;
  }

  int drainOutput(std::int64_t characterMicroseconds, Milliseconds slack) override {
    int unsent = 0;
    if (::ioctl(fd_, TIOCOUTQ, &unsent) != 0 || unsent <= 0) return 0;
    const Milliseconds deadline =
        clock().now() + (characterMicroseconds * unsent + 999) / 1000 + slack;
    for (;;) {
      const Milliseconds now = clock().now();
      if (now >= deadline) return unsent;
      clock().advanceTo(std::min(deadline, now + kDrainPoll));
      if (::ioctl(fd_, TIOCOUTQ, &unsent) != 0 || unsent <= 0) return 0;
    }
  }

  int waitForInput(Milliseconds timeout) override {
    pollfd waiting{fd_, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(timeout < 0 ? 0 : timeout));
    if (ready <= 0 || (waiting.revents & POLLIN) == 0) return 0;
    int count = 0;
    if (::ioctl(fd_, FIONREAD, &count) != 0) return 0;
    return count;
  }

 private:
  bool readCounts(serial_icounter_struct& counts) const {
    return ::ioctl(fd_, TIOCGICOUNT, &counts) == 0;
  }

  int fd_;
  std::uint16_t pending_ = 0;
  bool countsKnown_ = false;
  serial_icounter_struct lastCounts_{};
};

}  // namespace

std::unique_ptr<CommDevice> openTermiosDevice(const std::filesystem::path& path, int& error) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) {
    error = IE_BADID;
    return nullptr;
  }
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno == EBUSY ? IE_OPEN : IE_HARDWARE;
    return nullptr;
  }
  // Another program holding the port (or this one, through a second link) makes it busy.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    error = IE_OPEN;
    return nullptr;
  }
  termios probe{};
  if (::tcgetattr(fd, &probe) != 0) {
    ::close(fd);
    error = IE_HARDWARE;
    return nullptr;
  }
  (void)::ioctl(fd, TIOCEXCL);
  ::tcflush(fd, TCIOFLUSH);
  return std::make_unique<TermiosDevice>(fd);
}

}  // namespace w16::detail
