// A second process for the window tests: registers one top-level window and logs what it
// receives, one line per message, to the file named by PEER_LOG.
//   w16_window_peer <title>                  wait for messages; IDCANCEL ends it
//   w16_window_peer <title> <other title>    first send WM_COMMAND 77 to the other window

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "w16/core/clock.h"
#include "w16/core/window_registry.h"

namespace {

void log(const std::string& line) {
  if (const char* file = std::getenv("PEER_LOG")) {
    std::ofstream out(file, std::ios::app);
    out << line << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  bool quit = false;
  w16::TopLevelWindow window(argv[1], [&](const w16::WindowMessage& message) -> std::int32_t {
    if (message.message == w16::WM_COMMAND) {
      log("command " + std::to_string(message.wParam));
      if (message.wParam == 2) quit = true;
      return static_cast<std::int32_t>(message.wParam) + 1000;
    }
    if (message.message == w16::WM_WININICHANGE) log("wininichange " + message.text);
    return 0;
  });
  log("ready");
  if (argc >= 3) {
    const w16::WindowRef other = w16::FindWindow(nullptr, argv[2]);
    log("sent " + std::to_string(w16::SendMessage(other, w16::WM_COMMAND, 77, 0)));
  }
  w16::RealClock elapsed;
  while (!quit && elapsed.now() < 20000) {
    w16::windows::dispatchIncoming();
    if (!quit) w16::windows::waitForActivity(500);
  }
  log("bye");
  return 0;
}
