// A second process for the DDE tests: a server of one service that logs what it receives, one
// line per transaction, to the file named by PEER_LOG.
//   w16_dde_peer answer <service>   accepts every topic, acknowledges every execute; the
//                                   execute "[quit]" ends it
//   w16_dde_peer silent <service>   accepts every topic, then takes 10 s over each execute
//   w16_dde_peer refuse <service>   accepts no conversation

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "w16/core/dde.h"
#include "w16/core/process.h"
#include "w16/core/window_registry.h"

namespace {

void log(const std::string& line) {
  if (const char* file = std::getenv("PEER_LOG"))
    std::ofstream(file, std::ios::app) << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string_view mode = argv[1];
  bool quit = false;
  std::uint32_t instance = 0;
  const auto callback = [&](const w16::DdeTransaction& transaction) -> std::uint32_t {
    if (transaction.type == w16::XTYP_CONNECT) {
      log("connect " + transaction.service + " " + transaction.topic);
      return mode == "refuse" ? 0 : 1;
    }
    if (transaction.type == w16::XTYP_DISCONNECT) {
      log("disconnect");
      return 0;
    }
    log("execute " + transaction.data);
    if (mode == "silent") std::this_thread::sleep_for(std::chrono::seconds(10));
    if (transaction.data == "[quit]") quit = true;
    return w16::DDE_FACK;
  };
  if (w16::DdeInitialize(&instance, callback, 0) != w16::DMLERR_NO_ERROR) return 1;
  w16::registerThisProgram();
  if (!w16::DdeNameService(instance, argv[2], w16::DNS_REGISTER)) return 1;
  log("ready");
  w16::RealClock elapsed;
  while (!quit && elapsed.now() < 20000) {
    w16::windows::dispatchIncoming();
    if (!quit) w16::windows::waitForActivity(500);
  }
  w16::DdeUninitialize(instance);
  log("bye");
  return 0;
}
