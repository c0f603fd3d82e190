// The host serial device: termios in raw mode, non-blocking, modem lines through the atomic
// TIOCMBIS / TIOCMBIC ioctls, error counts from TIOCGICOUNT where the driver keeps them.
#include "w16/core/comm_termios.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "w16/core/ansi_text.h"
#include "w16/core/comm_device.h"
#include "w16/core/port_owner.h"
#include "w16/core/transcript.h"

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

const char* parityName(tcflag_t flags) {
  if ((flags & PARENB) == 0) return "no";
  return (flags & PARODD) != 0 ? "odd" : "even";
}

int dataBits(tcflag_t flags) {
  switch (flags & CSIZE) {
    case CS5:
      return 5;
    case CS6:
      return 6;
    case CS7:
      return 7;
    default:
      return 8;
  }
}

std::string lineText(const termios& settings) {
  char text[64];
  std::snprintf(text, sizeof text, "%d data bits, %s parity, %d stop bit%s",
                dataBits(settings.c_cflag), parityName(settings.c_cflag),
                (settings.c_cflag & CSTOPB) != 0 ? 2 : 1,
                (settings.c_cflag & CSTOPB) != 0 ? "s" : "");
  return text;
}

class HostTermiosCalls final : public TermiosCalls {
 public:
  int getAttributes(int descriptor, termios& settings) override {
    return ::tcgetattr(descriptor, &settings);
  }
  int setAttributes(int descriptor, const termios& settings) override {
    return ::tcsetattr(descriptor, TCSANOW, &settings);
  }
  bool isPseudoTerminal(int descriptor) override {
    struct statfs system {};
    if (::fstatfs(descriptor, &system) == 0 && system.f_type == DEVPTS_SUPER_MAGIC) return true;
    // The pseudo-terminal slaves' device numbers, for a node made outside /dev/pts.
    struct stat node {};
    return ::fstat(descriptor, &node) == 0 && S_ISCHR(node.st_mode) &&
           ::major(node.st_rdev) >= 136 && ::major(node.st_rdev) <= 143;
  }
};

TermiosCalls* replacedCalls = nullptr;

class TermiosDevice final : public CommDevice {
 public:
  TermiosDevice(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
    countsKnown_ = readCounts(lastCounts_);
  }
  ~TermiosDevice() override {
    // The exclusive mode belongs to the terminal, not to this descriptor: it would outlast the
    // close while anyone else (txsim holds its pseudo-terminal) keeps the device open, and
    // every later open by a normal user would fail as busy.
    (void)::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
  }

  int configure(const DCB& dcb) override {
    std::string problem;
    const int result = configureTermios(fd_, dcb, termiosCalls(), problem);
    if (result < 0 && !problem.empty()) {
      // Said where a user and a test see it: the program itself only learns that the port
      // would not open.
      std::fprintf(stderr, "w16: %s: %s\n", name_.c_str(), problem.c_str());
      transcript::write("serial " + name_ + " settings refused: " + problem);
    }
    return result;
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
  std::string name_;
  std::uint16_t pending_ = 0;
  bool countsKnown_ = false;
  serial_icounter_struct lastCounts_{};
};

}  // namespace

TermiosCalls& hostTermiosCalls() {
  static HostTermiosCalls calls;
  return calls;
}

void setTermiosCalls(TermiosCalls* calls) { replacedCalls = calls; }

TermiosCalls& termiosCalls() {
  return replacedCalls != nullptr ? *replacedCalls : hostTermiosCalls();
}

int configureTermios(int descriptor, const DCB& dcb, TermiosCalls& calls, std::string& problem) {
  const speed_t speed = speedFor(baudRateOf(dcb.BaudRate));
  if (speed == B0) return IE_BAUDRATE;
  termios settings{};
  if (calls.getAttributes(descriptor, settings) != 0) return IE_HARDWARE;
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
  // A pseudo-terminal has no parity: it may refuse PARENB with EINVAL and apply the rest, and
  // it keeps eight data bits. Any other device must take the line as asked.
  const bool pseudoTerminal = calls.isPseudoTerminal(descriptor);
  if (calls.setAttributes(descriptor, settings) != 0 && !(pseudoTerminal && errno == EINVAL)) {
    problem = "the device refused " + lineText(settings);
    return IE_HARDWARE;
  }
  termios applied{};
  if (calls.getAttributes(descriptor, applied) != 0) return IE_HARDWARE;
  if (::cfgetospeed(&applied) != speed) {
    problem = "the device did not take " + std::to_string(baudRateOf(dcb.BaudRate)) + " bit/s";
    return IE_BAUDRATE;
  }
  if (pseudoTerminal) return 0;
  constexpr tcflag_t kLine = CSIZE | PARENB | PARODD | CSTOPB;
  if ((applied.c_cflag & kLine) != (settings.c_cflag & kLine)) {
    problem =
        "the device did not take " + lineText(settings) + " (it kept " + lineText(applied) + ")";
    return IE_HARDWARE;
  }
  return 0;
}

std::unique_ptr<CommDevice> openTermiosDevice(const std::filesystem::path& path, int& error) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) {
    error = IE_BADID;
    return nullptr;
  }
  if (const auto stale = stalePortLink(path)) {
    std::fprintf(stderr, "w16: %s\n", stale->c_str());
    transcript::write("serial refused: " + *stale);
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
  // The port's name as the transcript writes it: dosdevices/com1 is COM1.
  return std::make_unique<TermiosDevice>(fd, asciiUpper(path.filename().string()));
}

}  // namespace w16::detail
