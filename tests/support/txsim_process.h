#pragma once
// txsim as a program serving a pseudo-terminal linked as COM1 of the test's root (W16_ROOT),
// started and ended by the test.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "w16/core/port_owner.h"
#include "w16/core/root.h"

namespace w16::testing {

class TxsimProcess {
 public:
  // txsim --com 1 --quiet and the given options of the transmitter, its line and its faults.
  explicit TxsimProcess(std::vector<std::string> options = {}) {
    std::vector<std::string> arguments = {"txsim", "--com", "1", "--quiet"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    pid_ = ::fork();
    if (pid_ == 0) {
      std::vector<char*> argv;
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      (void)std::freopen("/dev/null", "w", stdout);
      ::execv(W16_BINARY_DIR "/tools/txsim/txsim", argv.data());
      ::_exit(127);
    }
  }
  ~TxsimProcess() { kill(SIGTERM); }
  TxsimProcess(const TxsimProcess&) = delete;
  TxsimProcess& operator=(const TxsimProcess&) = delete;

  // The terminal COM1 links to once this simulator has linked and recorded it (empty when it
  // did not within five seconds).
  std::filesystem::path linked() const {
    namespace fs = std::filesystem;
    const fs::path link = w16::dosdevicesPath() / "com1";
    for (int i = 0; i < 500; ++i) {
      std::error_code error;
      const auto record = fs::exists(w16::portOwnerRecord(link), error);
      const fs::path target = fs::read_symlink(link, error);
      if (record && !error && w16::stalePortLink(link) == std::nullopt && fs::exists(target, error))
        return target;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }
  void kill(int signal) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace w16::testing
