/*
 * Carries bytes between a Simulator and a pseudo-terminal, holding each answer back until a line
 * of the given speed would have delivered it. One round of serve() queues the other master's
 * traffic, writes what is due, waits, reads, and queues the simulator's answers. pending_ stays
 * sorted by due time, so its front decides the next write and its back tells when the line falls
 * free. The free functions at the end publish the terminal under a link and withdraw it.
 */
#include "tools/txsim/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "w16/core/port_owner.h"
#include "w16/core/root_ports.h"

namespace txsim {

w16::Result<std::unique_ptr<PtyServer>> PtyServer::open() {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master < 0) return w16::Error{"txsim: cannot open a pseudo-terminal"};
  // The terminal side can be opened only after both calls. Until the PtyServer exists nothing owns
  // the descriptor, so each failure closes it by hand.
  if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    ::close(master);
    return w16::Error{"txsim: cannot unlock the pseudo-terminal"};
  }
  const char* name = ::ptsname(master);
  if (name == nullptr) {
    ::close(master);
    return w16::Error{"txsim: no name for the pseudo-terminal"};
  }
  // Copied because ptsname may return static storage that a later call overwrites.
  std::string path = name;
  const int terminal = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (terminal < 0) {
    ::close(master);
    return w16::Error{"txsim: cannot open " + path};
  }
  termios settings{};
  // Raw mode stops the terminal from echoing, editing lines or translating bytes, which would
  // corrupt binary frames.
  if (::tcgetattr(terminal, &settings) == 0) {
    ::cfmakeraw(&settings);
    ::tcsetattr(terminal, TCSANOW, &settings);
  }
  return std::unique_ptr<PtyServer>(new PtyServer(master, terminal, std::move(path)));
}

PtyServer::~PtyServer() {
  ::close(terminal_);
  ::close(master_);
}

void PtyServer::run(Simulator& simulator, std::int64_t characterMicroseconds,
                    volatile std::sig_atomic_t& stop) {
  while (stop == 0) serve(simulator, characterMicroseconds, 200);
}

void PtyServer::serve(Simulator& simulator, std::int64_t characterMicroseconds, int maximumWait) {
  const w16::Milliseconds now = clock_.now();
  hearOtherMaster(simulator, characterMicroseconds, now);
  while (!pending_.empty() && pending_.front().due <= now) {
    const auto& bytes = pending_.front().bytes;
    (void)::write(master_, bytes.data(), bytes.size());
    pending_.pop_front();
  }
  int timeout = maximumWait;
  // The wait ends early for the next due answer: one due in 30 ms cuts a 200 ms wait to 30.
  if (!pending_.empty())
    timeout =
        static_cast<int>(std::clamp<w16::Milliseconds>(pending_.front().due - now, 0, maximumWait));
  pollfd waiting{master_, POLLIN, 0};
  if (::poll(&waiting, 1, timeout) <= 0 || (waiting.revents & POLLIN) == 0) return;
  std::uint8_t buffer[512];
  const ssize_t count = ::read(master_, buffer, sizeof buffer);
  if (count <= 0) return;
  const w16::Milliseconds heard = clock_.now();
  // Rounded up to whole milliseconds: 10 bytes of 9167 microseconds take 92 ms, not 91.
  const auto lineTime = [&](std::size_t bytes) {
    return static_cast<w16::Milliseconds>(
        (characterMicroseconds * static_cast<std::int64_t>(bytes) + 999) / 1000);
  };
  // On a pseudo-terminal the request arrives at once; a real line would still be carrying it.
  const w16::Milliseconds requestEnd = heard + lineTime(static_cast<std::size_t>(count));
  w16::Milliseconds lineFree =
      pending_.empty() ? requestEnd : std::max(requestEnd, pending_.back().due);
  for (auto& answer : simulator.process(
           std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(count)), heard)) {
    // With the request ending at 100, a delay of 20 and 50 ms of line time, the first answer is
    // due at 170. A second like it starts when the line is free, so it is due at 220.
    const w16::Milliseconds due =
        std::max(lineFree, requestEnd + answer.delay) + lineTime(answer.bytes.size());
    lineFree = due;
    pending_.push_back({due, std::move(answer.bytes)});
  }
}

void PtyServer::hearOtherMaster(Simulator& simulator, std::int64_t characterMicroseconds,
                                w16::Milliseconds now) {
  if (now <= heardUntil_) return;
  for (auto& burst :
       simulator.otherMasterTraffic(heardUntil_ * 1000, now * 1000, characterMicroseconds)) {
    // Written when its last byte would have arrived, in order with the answers due.
    const w16::Milliseconds due =
        (burst.startMicroseconds +
         characterMicroseconds * static_cast<std::int64_t>(burst.bytes.size()) + 999) /
        1000;
    // Goes before the first strictly later entry, so entries due at the same time keep their
    // order.
    auto at = std::find_if(pending_.begin(), pending_.end(),
                           [due](const Pending& pending) { return pending.due > due; });
    pending_.insert(at, {due, std::move(burst.bytes)});
  }
  heardUntil_ = now;
}

w16::Status linkTerminal(const std::filesystem::path& link, const std::filesystem::path& target) {
  if (auto placed = w16::placeLink(link, target); !placed)
    return w16::Error{"txsim: " + placed.error()};
  if (auto recorded = w16::recordPortOwner(link, target); !recorded)
    return w16::Error{"txsim: cannot record the link: " + recorded.error()};
  return w16::success();
}

void unlinkTerminal(const std::filesystem::path& link, const std::filesystem::path& target) {
  std::error_code error;
  // A link that has since been pointed elsewhere is left alone, together with its record.
  if (std::filesystem::read_symlink(link, error) != target) return;
  std::filesystem::remove(link, error);
  w16::removePortOwner(link);
}

}  // namespace txsim
