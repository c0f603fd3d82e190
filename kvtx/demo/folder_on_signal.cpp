#include "kvtx/demo/folder_on_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace kvtx {

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
// The write end for the handler; one guard at a time (the demo has one root).
volatile sig_atomic_t signalPipe = -1;

void onSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  if (signalPipe >= 0) (void)::write(signalPipe, &byte, 1);
  errno = saved;
}

}  // namespace

FolderOnSignal::FolderOnSignal(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (::pipe2(pipe_, O_CLOEXEC) != 0) return;
  signalPipe = pipe_[1];
  watcher_ = std::thread([this] {
    unsigned char number = 0;
    ssize_t got = 0;
    while ((got = ::read(pipe_[0], &number, 1)) < 0 && errno == EINTR) {
    }
    if (got != 1) return;  // the guard goes: the pipe was closed
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    // Ended by the signal itself, as the shell and the parent expect.
    ::signal(number, SIG_DFL);
    ::kill(::getpid(), number);
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  ::sigemptyset(&action.sa_mask);
  for (const int number : kSignals) ::sigaction(number, &action, nullptr);
}

FolderOnSignal::~FolderOnSignal() {
  for (const int number : kSignals) ::signal(number, SIG_DFL);
  signalPipe = -1;
  if (pipe_[1] >= 0) ::close(pipe_[1]);
  if (watcher_.joinable()) watcher_.join();
  if (pipe_[0] >= 0) ::close(pipe_[0]);
}

}  // namespace kvtx
