#pragma once
// The DDE service PROGMAN (topic PROGMAN) of a Program Manager: every execute is run by the
// Program Manager and acknowledged when all its commands succeeded.

#include <cstdint>
#include <string>

#include "tools/progman/program_manager.h"
#include "w16/core/result.h"

namespace progman {

class ProgmanServer {
 public:
  explicit ProgmanServer(ProgramManager& manager) : manager_(manager) {}
  ~ProgmanServer();
  ProgmanServer(const ProgmanServer&) = delete;
  ProgmanServer& operator=(const ProgmanServer&) = delete;

  // Registers the service; fails when another program of the root offers it already.
  w16::Status start();

 private:
  ProgramManager& manager_;
  std::uint32_t instance_ = 0;
  bool started_ = false;
};

// The pid of a program of the root that offers the service PROGMAN, 0 when none does.
int runningProgramManager();

}  // namespace progman
