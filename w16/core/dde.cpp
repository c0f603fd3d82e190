/*
 * Keeps both ends of a process's DDE conversations in one DdeRuntime, to which the free functions
 * at the end forward. A client call builds a MessageFrame; transact hands it to serve when the
 * target is this process and to windows::transmitFrame otherwise. Frames from other programs reach
 * the same serve through the handler publish installs. A client record holds the server's own
 * number for the conversation, which travels as the frame's window. DdeInitialize comes first,
 * since the other calls look up its instance or a conversation begun under it. Callbacks may
 * re-enter and change the maps.
 */
#include "w16/core/dde.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "w16/core/ansi_text.h"
#include "w16/core/process_registry.h"
#include "w16/core/window_registry_frame.h"

namespace w16 {

namespace {

using windows::FrameKind;
using windows::MessageFrame;

struct Instance {
  DdeCallback callback;
  unsigned commands = 0;
  std::vector<std::string> services;
  unsigned lastError = DMLERR_NO_ERROR;
};

// A conversation this process started: the server's process and its handle there.
struct ClientConversation {
  std::uint32_t instance = 0;
  int serverPid = 0;
  // Sent as the frame's window, by which serve in the server's process finds its
  // ServerConversation. Both sides count on their own, so it may differ from the client's handle.
  std::uint32_t remote = 0;
};

// A conversation a client started with one of this process's services.
struct ServerConversation {
  std::uint32_t instance = 0;
  std::string service;
  std::string topic;
  int clientPid = 0;
};

int ownPid() { return static_cast<int>(::getpid()); }

class DdeRuntime {
 public:
  static DdeRuntime& instance() {
    // Lives until the process exits, so the frame handler that publish installs can hold a plain
    // pointer to it.
    static DdeRuntime runtime;
    return runtime;
  }

  unsigned initialize(std::uint32_t* id, DdeCallback callback, unsigned commands) {
    if (id == nullptr) return DMLERR_INVALIDPARAMETER;
    if (!process::runtimeFolder()) return DMLERR_SYS_ERROR;
    *id = nextInstance_++;
    instances_[*id] = {std::move(callback), commands, {}, DMLERR_NO_ERROR};
    return DMLERR_NO_ERROR;
  }

  bool uninitialize(std::uint32_t id) {
    if (!instances_.contains(id)) return false;
    // Handles are gathered first because disconnect erases from clients_, which would invalidate
    // the loop's iterator. Disconnecting also comes before the instance goes, so a service of the
    // same instance still gets its XTYP_DISCONNECT callback.
    std::vector<HCONV> mine;
    for (const auto& [handle, conversation] : clients_)
      if (conversation.instance == id) mine.push_back(handle);
    for (HCONV handle : mine) disconnect(handle);
    std::erase_if(servers_, [id](const auto& entry) { return entry.second.instance == id; });
    instances_.erase(id);
    publish();
    return true;
  }

  bool nameService(std::uint32_t id, std::string_view service, unsigned command) {
    Instance* owner = find(id);
    if (owner == nullptr) return false;
    if ((owner->commands & APPCMD_CLIENTONLY) != 0 || service.empty()) {
      owner->lastError = DMLERR_DLL_USAGE;
      return false;
    }
    const auto named = [service](const std::string& each) { return equalsNoCase(each, service); };
    if (command == DNS_UNREGISTER) {
      std::erase_if(owner->services, named);
    } else if (command == DNS_REGISTER) {
      // A name belongs to at most one instance, without regard to case; owning relies on this when
      // it returns the first match.
      for (const auto& [other, entry] : instances_) {
        if (other == id) continue;
        for (const auto& name : entry.services)
          if (named(name)) {
            owner->lastError = DMLERR_DLL_USAGE;
            return false;
          }
      }
      if (std::none_of(owner->services.begin(), owner->services.end(), named))
        owner->services.emplace_back(service);
    } else {
      owner->lastError = DMLERR_INVALIDPARAMETER;
      return false;
    }
    publish();
    owner->lastError = DMLERR_NO_ERROR;
    return true;
  }

  HCONV connect(std::uint32_t id, std::string_view service, std::string_view topic) {
    Instance* owner = find(id);
    if (owner == nullptr) return 0;
    std::string request(service);
    // Service and topic share the frame's one text field: "Srv" and "Top" travel as seven bytes
    // with a NUL in the middle. serve splits at the first NUL.
    request.push_back('\0');
    request.append(topic);
    const MessageFrame frame{FrameKind::Dde, 0, {XTYP_CONNECT, 0, 0, request}};
    // This process's own services first, then the other programs of the root.
    std::vector<int> servers;
    if (offers(service)) servers.push_back(ownPid());
    for (const auto& program : process::runningPrograms()) {
      if (program.pid == ownPid()) continue;
      for (const auto& name : program.services)
        if (equalsNoCase(name, service)) {
          servers.push_back(program.pid);
          break;
        }
    }
    for (int pid : servers) {
      // Each candidate has its own limit of kDdeConnectTimeout, so three silent programs can hold
      // the call for 3 * 4000 = 12000 ms. No answer and a refusal (0) both lead on to the next
      // one.
      const std::optional<std::int32_t> remote = transact(pid, frame, kDdeConnectTimeout);
      if (remote && *remote != 0) {
        const HCONV handle = nextConversation_++;
        clients_[handle] = {id, pid, static_cast<std::uint32_t>(*remote)};
        owner = find(id);  // a local server's callback may have changed the instances
        if (owner != nullptr) owner->lastError = DMLERR_NO_ERROR;
        return handle;
      }
    }
    if ((owner = find(id)) != nullptr) owner->lastError = DMLERR_NO_CONV_ESTABLISHED;
    return 0;
  }

  bool disconnect(HCONV handle) {
    const auto it = clients_.find(handle);
    if (it == clients_.end()) return false;
    // Copied and erased before the frame goes out, so a local callback that disconnects the same
    // handle again gets false and no second frame is sent.
    const ClientConversation conversation = it->second;
    clients_.erase(it);
    // Nobody waits for the answer: a server that hangs must not hold up the client's end.
    const MessageFrame frame{FrameKind::Dde, conversation.remote, {XTYP_DISCONNECT, 0, 0, {}}};
    if (conversation.serverPid == ownPid())
      serve(frame, ownPid());
    else
      (void)windows::transmitFrame(conversation.serverPid, frame, 0, false);
    return true;
  }

  bool execute(std::string_view data, HCONV handle, unsigned format, unsigned type,
               Milliseconds timeout, std::uint32_t* result) {
    if (result != nullptr) *result = DDE_FNOTPROCESSED;
    const auto it = clients_.find(handle);
    if (it == clients_.end()) return false;
    const ClientConversation conversation = it->second;
    const auto fail = [&](unsigned error) {
      if (Instance* owner = find(conversation.instance)) owner->lastError = error;
      return false;
    };
    if (type != XTYP_EXECUTE || data.size() > windows::kMaxFrameText)
      return fail(DMLERR_INVALIDPARAMETER);
    const Milliseconds started = clock().now();
    const RealClock elapsed;
    const MessageFrame frame{
        FrameKind::Dde, conversation.remote, {XTYP_EXECUTE, format, 0, std::string(data)}};
    const std::optional<std::int32_t> answer = transact(conversation.serverPid, frame, timeout);
    if (!answer) {
      // With a timeout of 1000 ms, a missing answer after 20 ms of real time means that the
      // exchange broke off, DMLERR_SERVER_DIED; after 1000 ms it counts as DMLERR_EXECACKTIMEOUT.
      if (elapsed.now() < timeout) return fail(DMLERR_SERVER_DIED);
      // The target counts from the start of the call, so clock time that passed during the wait is
      // not added twice.
      if (clock().isVirtual()) clock().advanceTo(started + timeout);
      return fail(DMLERR_EXECACKTIMEOUT);
    }
    const auto status = static_cast<std::uint32_t>(*answer);
    if (result != nullptr) *result = status;
    // DDE_FACK alone decides: 0x8000 succeeds, 0x4000 gives DMLERR_BUSY and 0 gives
    // DMLERR_NOTPROCESSED. The raw status has already gone to the caller in all three cases.
    if ((status & DDE_FACK) == 0)
      return fail((status & DDE_FBUSY) != 0 ? DMLERR_BUSY : DMLERR_NOTPROCESSED);
    if (Instance* owner = find(conversation.instance)) owner->lastError = DMLERR_NO_ERROR;
    return true;
  }

  unsigned lastError(std::uint32_t id) {
    const Instance* owner = find(id);
    return owner != nullptr ? owner->lastError : DMLERR_DLL_NOT_INITIALIZED;
  }

 private:
  Instance* find(std::uint32_t id) {
    const auto it = instances_.find(id);
    return it != instances_.end() ? &it->second : nullptr;
  }

  // The instance of this process that offers the service, 0 when none does.
  std::uint32_t owning(std::string_view service) const {
    for (const auto& [id, entry] : instances_)
      for (const auto& name : entry.services)
        if (equalsNoCase(name, service)) return id;
    return 0;
  }
  bool offers(std::string_view service) const { return owning(service) != 0; }

  // A transaction with this process's own services is served at once; one with another
  // process goes over its socket.
  std::optional<std::int32_t> transact(int pid, const MessageFrame& frame, Milliseconds timeout) {
    // The callback runs inside the client's call here, so the timeout has no effect and an answer
    // is always present.
    if (pid == ownPid()) return serve(frame, ownPid());
    return windows::transmitFrame(pid, frame, timeout, true);
  }

  // A DDE frame for one of this process's services; the result is the answer.
  std::int32_t serve(const MessageFrame& frame, int clientPid) {
    const unsigned type = frame.message.message;
    if (type == XTYP_CONNECT) {
      const std::string& request = frame.message.text;
      const std::size_t split = request.find('\0');
      if (split == std::string::npos) return 0;
      DdeTransaction transaction{
          XTYP_CONNECT, 0, 0, request.substr(0, split), request.substr(split + 1), {}};
      const std::uint32_t server = owning(transaction.service);
      if (server == 0) return 0;
      // A copy, because the callback may end its own instance and would otherwise destroy the
      // function object that is running.
      const DdeCallback callback = instances_[server].callback;
      if (!callback || callback(transaction) == 0) return 0;
      // Conversations of clients that ended without a disconnect are dropped here.
      std::erase_if(servers_, [](const auto& entry) {
        return entry.second.clientPid != ownPid() && !process::processAlive(entry.second.clientPid);
      });
      // The number goes back as the answer to the connect and becomes the client's remote; 0 is
      // left free to mean a refusal.
      const std::uint32_t handle = nextServerConversation_++;
      servers_[handle] = {server, transaction.service, transaction.topic, clientPid};
      return static_cast<std::int32_t>(handle);
    }
    const auto it = servers_.find(frame.window);
    // Only the client that started a conversation may use it.
    if (it == servers_.end() || it->second.clientPid != clientPid) return 0;
    // Copied because a disconnect erases the record next and an execute's callback may change
    // servers_. Erasing before the call means the record goes even if the instance has no
    // callback.
    const ServerConversation conversation = it->second;
    if (type == XTYP_DISCONNECT) servers_.erase(it);
    if (type != XTYP_EXECUTE && type != XTYP_DISCONNECT) return 0;
    const Instance* server = find(conversation.instance);
    if (server == nullptr || !server->callback) return 0;
    const DdeCallback callback = server->callback;
    const DdeTransaction transaction{type,
                                     frame.message.wParam,
                                     frame.window,
                                     conversation.service,
                                     conversation.topic,
                                     frame.message.text};
    const std::uint32_t answer = callback(transaction);
    // The returns of 0 above equal DDE_FNOTPROCESSED, so an execute on an unknown conversation
    // looks to the client like one the server declined.
    return type == XTYP_EXECUTE ? static_cast<std::int32_t>(answer) : 1;
  }

  // The services of every instance in the process record, and the socket open while there
  // are any.
  void publish() {
    std::vector<std::string> services;
    for (const auto& [id, entry] : instances_)
      services.insert(services.end(), entry.services.begin(), entry.services.end());
    // The handler is in place before the names are published, so a program that reads a name from
    // the record finds a handler behind it. With no service left the handler is emptied.
    if (services.empty())
      windows::setDdeFrameHandler({});
    else
      windows::setDdeFrameHandler(
          [this](const MessageFrame& frame, int peer) { return serve(frame, peer); });
    (void)process::publishServices(std::move(services));
  }

  std::map<std::uint32_t, Instance> instances_;
  std::map<HCONV, ClientConversation> clients_;
  std::map<std::uint32_t, ServerConversation> servers_;
  // The counters start at 1 because 0 stands for no instance in owning, no conversation in connect
  // and a refusal in serve.
  std::uint32_t nextInstance_ = 1;
  HCONV nextConversation_ = 1;
  std::uint32_t nextServerConversation_ = 1;
};

}  // namespace

unsigned DdeInitialize(std::uint32_t* instance, DdeCallback callback, unsigned commands) {
  return DdeRuntime::instance().initialize(instance, std::move(callback), commands);
}

bool DdeUninitialize(std::uint32_t instance) {
  return DdeRuntime::instance().uninitialize(instance);
}

bool DdeNameService(std::uint32_t instance, std::string_view service, unsigned command) {
  return DdeRuntime::instance().nameService(instance, service, command);
}

HCONV DdeConnect(std::uint32_t instance, std::string_view service, std::string_view topic) {
  return DdeRuntime::instance().connect(instance, service, topic);
}

bool DdeDisconnect(HCONV conversation) { return DdeRuntime::instance().disconnect(conversation); }

bool DdeClientTransaction(std::string_view data, HCONV conversation, unsigned format, unsigned type,
                          Milliseconds timeout, std::uint32_t* result) {
  return DdeRuntime::instance().execute(data, conversation, format, type, timeout, result);
}

// Reading the error does not clear it; an id with no instance gives DMLERR_DLL_NOT_INITIALIZED.
unsigned DdeGetLastError(std::uint32_t instance) {
  return DdeRuntime::instance().lastError(instance);
}

}  // namespace w16
