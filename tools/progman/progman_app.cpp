/*
 * Carries out the modes of the command line and reports failures on standard error. The serving
 * modes share ServingProgramManager, which joins the groups, the DDE service and a top-level
 * window; they differ in the loop that drives it and in how they learn that it has ended. Sending
 * an execute string and ending the program go to a running Program Manager over DDE, while listing
 * and starting an item read the group files themselves and need none running.
 */
#include "tools/progman/progman_app.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>

#include "tools/progman/desktop_entries.h"
#include "tools/progman/item_start.h"
#include "tools/progman/progman_server.h"
#include "tools/progman/progman_window.h"
#include "w16/core/ansi_text.h"
#include "w16/core/dde.h"
#include "w16/core/process.h"
#include "w16/core/process_registry.h"
#include "w16/core/root.h"
#include "w16/core/window_registry.h"
#include "w16/ui/display.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/qt/qt_view.h"

namespace progman {

namespace {

constexpr const char* kWindowTitle = "Program Manager";
constexpr w16::Milliseconds kExecuteTimeout = 4000;
constexpr w16::Milliseconds kReadyTimeout = 10000;
constexpr w16::Milliseconds kExitTimeout = 10000;

// Written by the signal handler and read by the serving loop; volatile sig_atomic_t is the type
// the language allows for that.
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int) { stopSignal = 1; }

// The flags stay zero, without SA_RESTART, so that a signal can break off a blocking system call
// and the loop gets to see the flag.
void installStopHandlers() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

// Hands the status back so that a caller can report and return in one statement.
int report(const std::string& message, int status = 1) {
  std::fprintf(stderr, "progman: %s\n", message.c_str());
  return status;
}

// What a Program Manager that serves is made of: the groups, the DDE service, the top-level
// window other programs find and close, and the desktop entries when asked for.
class ServingProgramManager {
 public:
  explicit ServingProgramManager(const Options& options) : server_(manager_) {
    if (options.desktopEntries)
      entries_ = std::make_unique<DesktopEntries>(*options.desktopEntries);
  }

  // The order matters: the groups are loaded before the service can receive a command, and the
  // window is made after the service has started, so a start refused because of another Program
  // Manager makes none. The listener is set after the reload, which is why the desktop entries are
  // written once by hand at the end.
  w16::Status start() {
    manager_.reload();
    if (auto started = server_.start(); !started) return started;
    window_ = std::make_unique<w16::TopLevelWindow>(
        kWindowTitle, [this](const w16::WindowMessage& message) -> std::int32_t {
          // Closing just records the wish; the loop that serves ends the program.
          if (message.message == w16::WM_CLOSE) closed_ = true;
          if (message.message == w16::WM_CLOSE && onClose) onClose();
          return 0;
        });
    // Runs after each change the manager announces. The entries are brought up to date first, then
    // the window is told, if there is one.
    manager_.setChangeListener([this] {
      if (entries_) entries_->update(manager_);
      if (onChange) onChange();
    });
    if (entries_) entries_->update(manager_);
    return w16::success();
  }

  bool ended() const { return closed_ || manager_.exitRequested() || stopSignal != 0; }
  ProgramManager& manager() { return manager_; }

  // Both stay empty when serving without a window; runWithWindow sets them once its window exists.
  std::function<void()> onChange;
  std::function<void()> onClose;

 private:
  // Declared before the server, which keeps a reference to it: members are destroyed in reverse
  // order, so the service ends before the groups go.
  ProgramManager manager_;
  ProgmanServer server_;
  std::unique_ptr<w16::TopLevelWindow> window_;
  std::unique_ptr<DesktopEntries> entries_;
  bool closed_ = false;
};

// Serves until ExitProgman, WM_CLOSE or a stop signal.
void serveHeadless(ServingProgramManager& serving) {
  while (!serving.ended()) {
    w16::windows::dispatchIncoming();
    // Asked again because the messages just dispatched may have carried ExitProgman or WM_CLOSE;
    // without this the loop would wait once more before ending.
    if (!serving.ended()) w16::windows::waitForActivity(1000);
  }
}

// A readyPipe of -1 means that nobody waits for the start. Otherwise one byte tells the waiting
// process that the service runs, and closing the pipe without a byte tells it that the start
// failed.
int runHeadless(const Options& options, int readyPipe) {
  ServingProgramManager serving(options);
  if (auto started = serving.start(); !started) {
    if (readyPipe >= 0) ::close(readyPipe);
    return report(started.error());
  }
  if (readyPipe >= 0) {
    const char ready = 1;
    (void)!::write(readyPipe, &ready, 1);
    ::close(readyPipe);
  }
  serveHeadless(serving);
  return 0;
}

int runInBackground(const Options& options) {
  // O_CLOEXEC keeps programs started later from inheriting the pipe ends.
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return report("cannot start in the background");
  const pid_t child = ::fork();
  if (child < 0) return report("cannot start in the background");
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::setsid();
    // Standard error is left as it is, so the child can still say why it did not start.
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDOUT_FILENO);
      // If a standard descriptor was closed before, open may have returned one of the numbers 0 to
      // 2, and closing it would undo the redirection.
      if (null > STDERR_FILENO) ::close(null);
    }
    // The child must leave here, or it would run on into the parent's half of the function.
    std::exit(runHeadless(options, pipeEnds[1]));
  }
  ::close(pipeEnds[1]);
  // Ready when the child says so; a child that ends first has said why on standard error.
  pollfd ready{pipeEnds[0], POLLIN, 0};
  char byte = 0;
  // poll also returns 1 when the child closes its end without writing; read then gives 0 bytes, so
  // that counts as not served, as does a wait of 10 seconds without an answer.
  const bool served =
      ::poll(&ready, 1, static_cast<int>(kReadyTimeout)) == 1 && ::read(pipeEnds[0], &byte, 1) == 1;
  ::close(pipeEnds[0]);
  if (!served) return 1;
  std::printf("%d\n", static_cast<int>(child));
  return 0;
}

int runWithWindow(const Options& options) {
  if (w16::displayMissing())
    return report(
        "there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set); run it\n"
        "headless with --headless or --background (or W16_UI=headless)");
  if (w16::qt::installQtView()) w16::setClock(std::make_unique<w16::RealClock>());
  ServingProgramManager serving(options);
  if (auto started = serving.start(); !started) return report(started.error());
  // Made after the serving part, whose manager its view refers to, and therefore destroyed before
  // it.
  ProgmanWindow window(serving.manager());
  if (!window.createWindow()) return report("the window cannot be made");
  // ExitProgman sets its flag and then announces a change, so this is where the command reaches
  // the message loop. WM_CLOSE announces no change and needs onClose below.
  serving.onChange = [&window, &serving] {
    window.groupsChanged();
    if (serving.ended()) w16::postQuitMessage(0);
  };
  serving.onClose = [] { w16::postQuitMessage(0); };
  const int status = w16::runMessageLoop();
  window.destroy();
  return status;
}

}  // namespace

int runProgramManager(const Options& options) {
  if (auto root = w16::ensureRoot(); !root) return report(root.error());
  w16::registerThisProgram();
  // A headless Program Manager ends its serving loop on a stop signal; one with a window ends
  // by the signal itself, as the other programs' windows do (its message loop does not look
  // at the flag, and every change is on disk already).
  switch (options.mode) {
    case Mode::Background:
      installStopHandlers();
      return runInBackground(options);
    case Mode::Headless:
      installStopHandlers();
      return runHeadless(options, -1);
    default:
      return runWithWindow(options);
  }
}

// Reads the root's files directly, so it works whether or not a Program Manager runs.
int printGroups() {
  ProgramManager manager;
  manager.reload();
  std::fputs(listGroups(manager).c_str(), stdout);
  return 0;
}

int sendExecute(std::string_view text) {
  std::uint32_t instance = 0;
  if (w16::DdeInitialize(&instance, {}, w16::APPCMD_CLIENTONLY) != w16::DMLERR_NO_ERROR)
    return report("DDE cannot start on this root", 2);
  const w16::HCONV conversation = w16::DdeConnect(instance, "PROGMAN", "PROGMAN");
  if (conversation == 0) {
    w16::DdeUninitialize(instance);
    return report("no Program Manager runs on this root", 2);
  }
  // CF_TEXT data ends with a zero byte, which has to be part of the data sent.
  std::string data(text);
  data.push_back('\0');
  const bool done = w16::DdeClientTransaction(data, conversation, w16::CF_TEXT, w16::XTYP_EXECUTE,
                                              kExecuteTimeout, nullptr);
  w16::DdeDisconnect(conversation);
  w16::DdeUninitialize(instance);
  if (!done) return report("the Program Manager did not carry out " + std::string(text));
  return 0;
}

int endProgramManager() {
  // The pid is taken before the command is sent, because the service that leads to it disappears
  // with the program.
  const int pid = runningProgramManager();
  if (pid == 0) return report("no Program Manager runs on this root", 2);
  // sendExecute has printed its reason already; both of its failures become status 1 here.
  if (sendExecute("[ExitProgman(1)]") != 0) return 1;
  const w16::RealClock elapsed;
  while (w16::process::processAlive(pid) && elapsed.now() < kExitTimeout) ::usleep(20000);
  // Asks once more, since the wait may have ended by the time limit instead of the end of the
  // process.
  return w16::process::processAlive(pid) ? report("the Program Manager did not end") : 0;
}

int startGroupItem(std::string_view groupName, std::string_view itemName) {
  ProgramManager manager;
  manager.reload();
  for (const Group& group : manager.groups()) {
    // Groups whose file could not be read are passed over. The first group of the name decides: if
    // it lacks the item, a later group of the same name is not searched.
    if (!group.problem.empty() || !w16::equalsNoCase(group.content.name, groupName)) continue;
    for (const GroupItem& item : group.content.items) {
      if (!w16::equalsNoCase(item.name, itemName)) continue;
      const unsigned result = startItem(item);
      // WinExec results below 32 are error codes: 2, a file not found, is reported as "(error 2)".
      if (result < 32)
        return report("cannot start " + item.command + " (error " + std::to_string(result) + ")");
      return 0;
    }
    return report("the group \"" + std::string(groupName) + "\" has no item \"" +
                  std::string(itemName) + "\"");
  }
  return report("there is no group \"" + std::string(groupName) + "\"");
}

}  // namespace progman
