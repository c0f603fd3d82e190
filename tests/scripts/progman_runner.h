#pragma once
// A Program Manager for a process-test case that has a "progman" file: started headless in
// the case's root before the run (in the background, so it serves once start() returns), sent
// the execute strings of that file, one a line (blank lines and lines starting with "#" are
// left out), and asked for its groups after the run ("progman --list", compared with
// "progman.golden") before it is ended.

#include <filesystem>
#include <string>

namespace scrx16::testing {

class ProgmanRunner {
 public:
  explicit ProgmanRunner(std::filesystem::path program) : program_(std::move(program)) {}
  ~ProgmanRunner() { stop(); }
  ProgmanRunner(const ProgmanRunner&) = delete;
  ProgmanRunner& operator=(const ProgmanRunner&) = delete;

  // Starts it on the root of W16_ROOT and sends the execute strings of `setup`; "" when that
  // worked, else why not.
  std::string start(const std::filesystem::path& setup);
  // progman --list.
  std::string list() const;
  // Ends it (progman --exit) and waits until it has ended.
  void stop();

 private:
  std::filesystem::path program_;
  bool running_ = false;
};

}  // namespace scrx16::testing
