/*
 * Offers the manager to other programs as a DDE service and finds the program that offers it. The
 * callback given at the start accepts conversations on the one topic and passes each execute
 * string to the manager, whose result becomes the acknowledgement. The manager must outlive the
 * server, which holds a reference to it.
 */
#include "tools/progman/progman_server.h"

#include <cstdio>

#include "w16/core/ansi_text.h"
#include "w16/core/dde.h"
#include "w16/core/process_registry.h"

namespace progman {

namespace {

constexpr const char* kService = "PROGMAN";

}  // namespace

int runningProgramManager() {
  for (const auto& program : w16::process::runningPrograms())
    for (const auto& service : program.services)
      if (w16::equalsNoCase(service, kService)) return program.pid;
  return 0;
}

ProgmanServer::~ProgmanServer() {
  if (started_) w16::DdeUninitialize(instance_);
}

w16::Status ProgmanServer::start() {
  if (const int other = runningProgramManager())
    return w16::Error{"a Program Manager runs on this root already (process " +
                      std::to_string(other) + ")"};
  const auto serve = [this](const w16::DdeTransaction& transaction) -> std::uint32_t {
    if (transaction.type == w16::XTYP_CONNECT)
      return w16::equalsNoCase(transaction.topic, kService);
    if (transaction.type != w16::XTYP_EXECUTE) return 0;
    if (transaction.format != w16::CF_TEXT) return w16::DDE_FNOTPROCESSED;
    // False as soon as one command of the string fails; the commands before it stay carried out.
    if (manager_.execute(transaction.data)) return w16::DDE_FACK;
    std::fprintf(stderr, "progman: %s\n", manager_.lastFailure().c_str());
    return w16::DDE_FNOTPROCESSED;
  };
  if (w16::DdeInitialize(&instance_, serve, 0) != w16::DMLERR_NO_ERROR)
    return w16::Error{"the DDE service cannot start on this root"};
  // Set before the name is registered, so that the destructor also ends DDE when the registration
  // fails.
  started_ = true;
  if (!w16::DdeNameService(instance_, kService, w16::DNS_REGISTER))
    return w16::Error{"the service PROGMAN cannot be registered"};
  return w16::success();
}

}  // namespace progman
