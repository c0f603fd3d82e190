/*
 * Keeps this process's windows and carries messages between them and the windows of other
 * processes. One Registry holds the state behind the public functions. A message for a window here
 * calls its procedure directly or joins a queue; one for another process goes as a single frame
 * over a new connection to the socket named after that pid. Queued posts and incoming frames run
 * inside dispatchIncoming, which the message loop calls and which awaitReply calls too, so a
 * procedure can run in the middle of a SendMessage. The Registry takes no locks, so its calls
 * belong on one thread.
 */
#include "w16/core/window_registry.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>

#include "w16/core/process.h"
#include "w16/core/process_registry.h"
#include "w16/core/window_registry_frame.h"

namespace w16 {

namespace fs = std::filesystem;

namespace {

using windows::FrameKind;
using windows::MessageFrame;

// Travels in a frame's window field; the receiving process expands it to its own windows in
// deliver.
constexpr unsigned kAllWindows = 0xFFFFFFFFu;
// A peer has this long to hand over a whole frame (or a reply) once it has connected, so a
// slow or stuck peer cannot hold up the receiving program's message loop for longer.
constexpr Milliseconds kReadTimeoutMs = 2000;
// Covers the time until the peer's loop reaches the message and its procedure returns, not just
// the transfer.
constexpr int kReplyTimeoutMs = 30000;
// How often a waiting program's view gets its turn: often enough for a smooth repaint.
constexpr Milliseconds kReplyWaitHookPeriodMs = 15;

// Reads exactly `size` bytes unless `deadline` (on `elapsed`) passes first.
bool readExactly(int fd, char* data, std::size_t size, const RealClock& elapsed,
                 Milliseconds deadline) {
  std::size_t done = 0;
  while (done < size) {
    // Recomputed for each chunk, so a peer that trickles bytes cannot renew its time: with 1500 of
    // 2000 ms gone, poll gets 500.
    const Milliseconds left = deadline - elapsed.now();
    pollfd pending{fd, POLLIN, 0};
    if (left <= 0 || ::poll(&pending, 1, static_cast<int>(left)) <= 0) return false;
    const ssize_t got = ::recv(fd, data + done, size - done, 0);
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    // MSG_NOSIGNAL turns a peer that has hung up into an error return; the default SIGPIPE would
    // end this program.
    const ssize_t sent = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    done += static_cast<std::size_t>(sent);
  }
  return true;
}

bool readFrame(int fd, MessageFrame& frame) {
  // One clock spans header and text, so both together must arrive within kReadTimeoutMs.
  const RealClock elapsed;
  char header[windows::kFrameHeaderSize];
  if (!readExactly(fd, header, sizeof header, elapsed, kReadTimeoutMs)) return false;
  const std::optional<std::size_t> length =
      windows::decodeFrameHeader(std::string_view(header, sizeof header), frame);
  if (!length) return false;
  // The header check has already limited the length to kMaxFrameText, which bounds this
  // allocation.
  frame.message.text.resize(*length);
  return readExactly(fd, frame.message.text.data(), *length, elapsed, kReadTimeoutMs);
}

// Only processes of the same user may deliver messages: the peer's pid, or nothing.
std::optional<int> peerOfSameUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  // The kernel supplies these credentials, so they do not depend on anything the peer writes.
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return std::nullopt;
  if (credentials.uid != ::getuid()) return std::nullopt;
  return static_cast<int>(credentials.pid);
}

bool socketAddress(const fs::path& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  // The terminating zero must fit too: with Linux's 108-byte sun_path, 107 characters pass and 108
  // are refused.
  if (text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

struct LocalWindow {
  std::string title;
  WindowProcedure procedure;
};

struct PendingPost {
  unsigned window;
  WindowMessage message;
};

class Registry {
 public:
  // Built on first use, so a static TopLevelWindow, whose constructor calls this, is destroyed
  // before the registry it unregisters from.
  static Registry& instance() {
    static Registry registry;
    return registry;
  }
  ~Registry() { closeChannels(); }

  unsigned add(std::string title, WindowProcedure procedure) {
    // Ids count up from 1 and a removed one is not handed out next, so a late message for a closed
    // window does not land in its successor.
    const unsigned id = nextId_++;
    windows_[id] = {std::move(title), std::move(procedure)};
    changed();
    return id;
  }
  void remove(unsigned id) {
    windows_.erase(id);
    // With no window left nobody can be reached: stop listening, so that the message loop's
    // question whether anything is waiting costs nothing again.
    if (!wantsListening()) closeListening();
    changed();
  }

  void setReplyWaitHook(std::function<void()> hook) { replyWaitHook_ = std::move(hook); }

  void setDdeHandler(windows::DdeFrameHandler handler) {
    ddeHandler_ = std::move(handler);
    if (wantsListening())
      ensureChannels();
    else
      closeListening();
  }
  void retitle(unsigned id, std::string title) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.title = std::move(title);
    changed();
  }

  std::optional<unsigned> findLocal(std::string_view title) const {
    // The map is ordered by id, so among equal titles the window registered first wins.
    for (const auto& [id, window] : windows_)
      if (window.title == title) return id;
    return std::nullopt;
  }

  // Calls the procedure of window `id` (or of every window), if it still exists.
  std::int32_t deliver(unsigned id, const WindowMessage& message) {
    if (id != kAllWindows) {
      auto it = windows_.find(id);
      if (it == windows_.end() || !it->second.procedure) return 0;
      WindowProcedure procedure = it->second.procedure;  // the window may go away meanwhile
      return procedure(message);
    }
    // Procedures may add or remove windows, which could invalidate a map iterator. With the ids
    // copied, each is looked up again: a window removed meanwhile is skipped, one added meanwhile
    // is not reached.
    std::vector<unsigned> ids;
    for (const auto& entry : windows_) ids.push_back(entry.first);
    for (unsigned each : ids) deliver(each, message);
    return 0;
  }

  void postToSelf(unsigned id, WindowMessage message) {
    posts_.push_back({id, std::move(message)});
  }

  bool dispatchIncoming() {
    // Without windows, posts or a socket nothing can be waiting: the message loop asks on every
    // turn, and this answer must not touch the file system.
    if (windows_.empty() && posts_.empty() && listenFd_ < 0) return false;
    ensureChannels();
    bool delivered = false;
    // Only what was posted before this turn: a procedure that posts to its own window again
    // must not keep the loop here for ever.
    for (std::size_t waiting = posts_.size(); waiting > 0 && !posts_.empty(); --waiting) {
      // Taken off the queue before delivery, because the procedure may post again or re-enter this
      // function through a SendMessage. Such a nested call can empty the queue, hence the second
      // loop condition.
      PendingPost post = std::move(posts_.front());
      posts_.pop_front();
      deliver(post.window, post.message);
      delivered = true;
    }
    if (listenFd_ < 0) return delivered;
    while (true) {
      // The listener is non-blocking, so this fails once no connection is waiting. It also fails,
      // and ends the loop, when a procedure has removed the last window and listenFd_ became -1.
      const int connection = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) break;
      MessageFrame frame;
      const std::optional<int> peer = peerOfSameUser(connection);
      if (peer && readFrame(connection, frame)) {
        delivered = true;
        if (frame.kind == FrameKind::Post) {
          ::close(connection);
          // The connection is already closed, and `continue` must skip the close below: by then
          // the procedure may have opened something under the same number.
          deliver(frame.window, frame.message);
          continue;
        }
        // Without a handler a DDE frame is still answered, with 0, so the sender does not wait for
        // its timeout.
        const std::int32_t result = frame.kind == FrameKind::Dde
                                        ? (ddeHandler_ ? ddeHandler_(frame, *peer) : 0)
                                        : deliver(frame.window, frame.message);
        std::string reply;
        windows::put32(reply, static_cast<std::uint32_t>(result));
        writeAll(connection, reply);
      }
      ::close(connection);
    }
    return delivered;
  }

  bool hasWindows() const { return !windows_.empty(); }

  // Channels may be reopened here or closed by a later call, so a caller should ask again on each
  // turn and not keep the numbers.
  std::vector<int> descriptors() {
    ensureChannels();
    std::vector<int> fds;
    if (listenFd_ >= 0) fds.push_back(listenFd_);
    if (watchFd_ >= 0) fds.push_back(watchFd_);
    return fds;
  }

  bool waitForActivity(Milliseconds timeout) {
    // Own posts make no descriptor readable, so poll would sleep through them.
    if (!posts_.empty()) return true;
    std::vector<pollfd> pending;
    for (int fd : descriptors()) pending.push_back({fd, POLLIN, 0});
    // A negative timeout would make poll wait without end; -5 becomes 0 instead.
    const int ready = ::poll(pending.data(), pending.size(),
                             static_cast<int>(std::clamp<Milliseconds>(timeout, 0, 1 << 30)));
    // Unread watch events would make every later poll return at once. Connections are left for
    // dispatchIncoming.
    drainWatch();
    return ready > 0;
  }

  // Sends a frame to another process and, for a send, waits for the answer while serving
  // messages sent to this process meanwhile (so two programs sending to each other cannot
  // block each other).
  std::optional<std::int32_t> transmit(int pid, const MessageFrame& frame,
                                       Milliseconds timeout = kReplyTimeoutMs) {
    return transmit(pid, frame, timeout, frame.kind != FrameKind::Post);
  }
  std::optional<std::int32_t> transmit(int pid, const MessageFrame& frame, Milliseconds timeout,
                                       bool awaitAnswer) {
    auto folder = process::runtimeFolder();
    if (!folder) return std::nullopt;
    sockaddr_un address;
    if (!socketAddress(*folder / (std::to_string(pid) + ".sock"), address)) return std::nullopt;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    std::optional<std::int32_t> result;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        writeAll(fd, windows::encodeFrame(frame))) {
      if (!awaitAnswer) {
        // Says only that the frame was written, not that a procedure ran; an empty result means it
        // could not be handed over.
        result = 0;
      } else {
        result = awaitReply(fd, timeout);
      }
    }
    ::close(fd);
    return result;
  }

 private:
  std::optional<std::int32_t> awaitReply(int fd, Milliseconds timeout) {
    RealClock elapsed;
    while (elapsed.now() < timeout) {
      // The hook may itself send a message and land in a nested awaitReply; the flag keeps it from
      // being called again there.
      if (replyWaitHook_ && !inReplyWaitHook_) {
        inReplyWaitHook_ = true;
        replyWaitHook_();
        inReplyWaitHook_ = false;
      }
      // Rebuilt on each turn, since the hook or a delivered message can close or reopen the
      // listening socket.
      std::vector<pollfd> pending{{fd, POLLIN, 0}};
      if (listenFd_ >= 0) pending.push_back({listenFd_, POLLIN, 0});
      const Milliseconds longest = replyWaitHook_ ? kReplyWaitHookPeriodMs : 100;
      // Never sleeps past the timeout: with 29995 of 30000 ms gone, the slice is 5.
      const Milliseconds slice = std::clamp<Milliseconds>(timeout - elapsed.now(), 1, longest);
      if (::poll(pending.data(), pending.size(), static_cast<int>(slice)) < 0) return std::nullopt;
      // A peer that closes without answering also sets revents; the read then fails at once and no
      // result is returned.
      if (pending[0].revents != 0) {
        char reply[4];
        const RealClock replyTime;
        if (!readExactly(fd, reply, sizeof reply, replyTime, kReadTimeoutMs)) return std::nullopt;
        return static_cast<std::int32_t>(windows::get32(std::string_view(reply, sizeof reply)));
      }
      // Posts queued in this process run here as well, but only when a connection has arrived.
      if (pending.size() > 1 && pending[1].revents != 0) dispatchIncoming();
    }
    return std::nullopt;
  }

  void changed() {
    std::vector<process::WindowEntry> entries;
    for (const auto& [id, window] : windows_) entries.push_back({id, window.title});
    ensureChannels();  // listen before others can find the window
    (void)process::publishWindows(std::move(entries));
  }

  // The listening socket and the watch on the runtime folder follow the current root.
  void ensureChannels() {
    auto folder = process::runtimeFolder();
    if (!folder) return;
    // Nothing to do while the root is the same and the socket is open or not needed. If an earlier
    // attempt to listen failed, each call tries again.
    if (*folder == folder_ && (listenFd_ >= 0 || !wantsListening())) return;
    // Must come before folder_ and socketPath_ change, as it unlinks the socket file by its old
    // path.
    closeChannels();
    folder_ = *folder;
    // Without a watch messages still arrive; only registry changes no longer wake the loop.
    // IN_NONBLOCK is what lets drainWatch end.
    watchFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watchFd_ >= 0 && ::inotify_add_watch(watchFd_, folder_.c_str(),
                                             IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM |
                                                 IN_CLOSE_WRITE) < 0) {
      ::close(watchFd_);
      watchFd_ = -1;
    }
    if (!wantsListening()) return;
    socketPath_ = folder_ / (std::to_string(::getpid()) + ".sock");
    sockaddr_un address;
    if (!socketAddress(socketPath_, address)) return;
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return;
    ::unlink(socketPath_.c_str());
    // bind refuses an existing name, so the unlink above clears a socket file left by an earlier
    // process with this pid.
    if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 16) != 0) {
      ::close(listenFd_);
      listenFd_ = -1;
    }
  }

  // Windows and DDE services are reached through the socket.
  bool wantsListening() const { return !windows_.empty() || static_cast<bool>(ddeHandler_); }

  void closeListening() {
    if (listenFd_ < 0) return;
    ::close(listenFd_);
    ::unlink(socketPath_.c_str());
    listenFd_ = -1;
  }

  void closeChannels() {
    closeListening();
    if (watchFd_ >= 0) {
      ::close(watchFd_);
      watchFd_ = -1;
    }
    // Makes the next ensureChannels see a changed folder and open everything anew.
    folder_.clear();
  }

  void drainWatch() {
    if (watchFd_ < 0) return;
    char buffer[4096];
    while (::read(watchFd_, buffer, sizeof buffer) > 0) {
    }
  }

  std::map<unsigned, LocalWindow> windows_;
  windows::DdeFrameHandler ddeHandler_;
  std::function<void()> replyWaitHook_;
  bool inReplyWaitHook_ = false;
  std::deque<PendingPost> posts_;
  unsigned nextId_ = 1;
  // The folder and socket file the open channels belong to, which can lag behind the current root
  // until ensureChannels runs.
  fs::path folder_;
  fs::path socketPath_;
  // -1 marks a closed channel, here and in watchFd_.
  int listenFd_ = -1;
  int watchFd_ = -1;
};

int ownPid() { return static_cast<int>(::getpid()); }

}  // namespace

// id_ is declared before title_, so add gets a copy before the title is moved away. Swapping the
// members would register an emptied title.
TopLevelWindow::TopLevelWindow(std::string title, WindowProcedure procedure)
    : id_(Registry::instance().add(title, std::move(procedure))), title_(std::move(title)) {}

TopLevelWindow::~TopLevelWindow() { Registry::instance().remove(id_); }

void TopLevelWindow::setTitle(std::string title) {
  title_ = title;
  Registry::instance().retitle(id_, std::move(title));
}

WindowRef TopLevelWindow::ref() const { return {ownPid(), id_}; }

WindowRef FindWindow(const char*, std::string_view title) {
  if (auto local = Registry::instance().findLocal(title)) return {ownPid(), *local};
  for (const auto& program : process::runningPrograms()) {
    if (program.pid == ownPid()) continue;
    for (const auto& window : program.windows)
      if (window.title == title) return {program.pid, window.id};
  }
  return {};
}

std::int32_t SendMessage(WindowRef window, unsigned message, std::uint32_t wParam,
                         std::int32_t lParam, std::string_view text) {
  const WindowMessage payload{message, wParam, lParam, std::string(text)};
  auto& registry = Registry::instance();
  if (window == HWND_BROADCAST) {
    // Programs are served one after another and each may use the full reply timeout: two that do
    // not answer take 60 seconds. Their results are dropped.
    for (const auto& program : process::runningPrograms())
      if (program.pid != ownPid() && !program.windows.empty())
        registry.transmit(program.pid, {FrameKind::Send, kAllWindows, payload});
    registry.deliver(kAllWindows, payload);
    return 0;
  }
  if (!window) return 0;
  if (window.pid == ownPid()) return registry.deliver(window.id, payload);
  return registry.transmit(window.pid, {FrameKind::Send, window.id, payload}).value_or(0);
}

bool PostMessage(WindowRef window, unsigned message, std::uint32_t wParam, std::int32_t lParam,
                 std::string_view text) {
  WindowMessage payload{message, wParam, lParam, std::string(text)};
  auto& registry = Registry::instance();
  if (window == HWND_BROADCAST) {
    for (const auto& program : process::runningPrograms())
      if (program.pid != ownPid() && !program.windows.empty())
        registry.transmit(program.pid, {FrameKind::Post, kAllWindows, payload});
    // Expanded to single windows only at delivery, so a window created before then receives it
    // too.
    registry.postToSelf(kAllWindows, std::move(payload));
    return true;
  }
  if (!window) return false;
  if (window.pid == ownPid()) {
    registry.postToSelf(window.id, std::move(payload));
    return true;
  }
  return registry.transmit(window.pid, {FrameKind::Post, window.id, std::move(payload)})
      .has_value();
}

namespace windows {

bool dispatchIncoming() { return Registry::instance().dispatchIncoming(); }

// The other programs are looked up only when there is a window they could reach.
bool awaitingOthers() { return Registry::instance().hasWindows() && otherProgramsRunning(); }

std::vector<int> activityDescriptors() { return Registry::instance().descriptors(); }

bool waitForActivity(Milliseconds timeout) { return Registry::instance().waitForActivity(timeout); }

void setDdeFrameHandler(DdeFrameHandler handler) {
  Registry::instance().setDdeHandler(std::move(handler));
}

void setReplyWaitHook(std::function<void()> hook) {
  Registry::instance().setReplyWaitHook(std::move(hook));
}

// Here the caller, not the frame's kind, decides about waiting; without it a DDE frame yields 0
// once written.
std::optional<std::int32_t> transmitFrame(int pid, const MessageFrame& frame, Milliseconds timeout,
                                          bool awaitReply) {
  return Registry::instance().transmit(pid, frame, timeout, awaitReply);
}

}  // namespace windows

}  // namespace w16
