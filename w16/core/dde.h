#pragma once
// Dynamic data exchange between the programs of one root, as the DDE management library
// (DDEML) gives it to a Windows 3.1 program: a program initialises an instance, a server
// registers service names on it, a client connects to a service and topic and sends execute
// transactions, each answered or timed out, and disconnects.
//
// The transactions travel over the root's cross-process layer (window_registry.h): a server's
// services are advertised in its process record, and each transaction is a DDE frame on the
// server's UNIX socket, answered with a 32-bit status. A server receives them only while it
// dispatches messages (its message loop, or its own wait for an answer), as in Windows 3.1.
//
// Service names are compared without regard to ASCII case, as DDE string handles are; the
// calls take the names as text instead of string handles.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "w16/core/clock.h"

namespace w16 {

using HCONV = std::uint32_t;  // a conversation of this process, 0 = none

// Transaction types.
inline constexpr unsigned XTYP_CONNECT = 0x1062;
inline constexpr unsigned XTYP_EXECUTE = 0x4050;
inline constexpr unsigned XTYP_DISCONNECT = 0x00C2;

inline constexpr unsigned CF_TEXT = 1;

// DdeInitialize commands.
inline constexpr unsigned APPCMD_CLIENTONLY = 0x00000010;

// DdeNameService commands.
inline constexpr unsigned DNS_REGISTER = 0x0001;
inline constexpr unsigned DNS_UNREGISTER = 0x0002;

// The status a server's callback answers an execute with.
inline constexpr std::uint32_t DDE_FACK = 0x8000;
inline constexpr std::uint32_t DDE_FBUSY = 0x4000;
inline constexpr std::uint32_t DDE_FNOTPROCESSED = 0x0000;

// Error codes (DdeInitialize's result, DdeGetLastError).
inline constexpr unsigned DMLERR_NO_ERROR = 0;
inline constexpr unsigned DMLERR_BUSY = 0x4001;
inline constexpr unsigned DMLERR_DLL_NOT_INITIALIZED = 0x4003;
inline constexpr unsigned DMLERR_DLL_USAGE = 0x4004;
inline constexpr unsigned DMLERR_EXECACKTIMEOUT = 0x4005;
inline constexpr unsigned DMLERR_INVALIDPARAMETER = 0x4006;
inline constexpr unsigned DMLERR_NOTPROCESSED = 0x4009;
inline constexpr unsigned DMLERR_NO_CONV_ESTABLISHED = 0x400A;
inline constexpr unsigned DMLERR_SERVER_DIED = 0x400E;
inline constexpr unsigned DMLERR_SYS_ERROR = 0x400F;

// How long a client waits for a server to accept a connection.
inline constexpr Milliseconds kDdeConnectTimeout = 4000;

// What a server's callback receives.
struct DdeTransaction {
  unsigned type = 0;       // XTYP_CONNECT, XTYP_EXECUTE or XTYP_DISCONNECT
  unsigned format = 0;     // CF_TEXT for an execute
  HCONV conversation = 0;  // the server's own handle of the conversation (0 for a connect)
  std::string service;
  std::string topic;
  std::string data;  // an execute's bytes, as the client sent them
};

// A connect is accepted by a non-zero result; an execute answers DDE_FACK, DDE_FBUSY or
// DDE_FNOTPROCESSED; a disconnect's result is not used.
using DdeCallback = std::function<std::uint32_t(const DdeTransaction& transaction)>;

// Makes an instance for this process. `commands` may hold APPCMD_CLIENTONLY (an instance that
// registers no services). DMLERR_NO_ERROR, or DMLERR_SYS_ERROR when the root's runtime folder
// cannot be used, DMLERR_INVALIDPARAMETER for a null `instance`.
unsigned DdeInitialize(std::uint32_t* instance, DdeCallback callback, unsigned commands);
// Ends the instance: its conversations are disconnected, its services withdrawn.
bool DdeUninitialize(std::uint32_t instance);
// Registers (DNS_REGISTER) or withdraws (DNS_UNREGISTER) a service of the instance. False for a
// client-only instance, an empty name, or a name another instance of this process has.
bool DdeNameService(std::uint32_t instance, std::string_view service, unsigned command);

// Connects to the first server of the root that offers the service and accepts the topic;
// 0 when none does (the instance's last error is then DMLERR_NO_CONV_ESTABLISHED).
HCONV DdeConnect(std::uint32_t instance, std::string_view service, std::string_view topic);
bool DdeDisconnect(HCONV conversation);

// Sends an execute (the only transaction type provided) and waits up to `timeout` ms for the
// server's answer. True when the server acknowledged it (DDE_FACK); `result`, when given,
// receives the server's status. A server that does not answer in time gives
// DMLERR_EXECACKTIMEOUT; on the virtual clock such a wait takes exactly `timeout` ms of clock
// time, while an answered one takes none.
bool DdeClientTransaction(std::string_view data, HCONV conversation, unsigned format, unsigned type,
                          Milliseconds timeout, std::uint32_t* result);

// The error of the instance's last failed call (DMLERR_NO_ERROR after a success).
unsigned DdeGetLastError(std::uint32_t instance);

}  // namespace w16
