#pragma once
// REGSVR on a w16 root: the stand-in for the tool that asks a control (an OLE control, a DLL)
// to register or unregister itself. The programs of this machine are host programs and cannot
// run a Windows module's own registration code, so the stand-in checks that the file is a
// Windows module (NE or PE) and keeps the registration in C:\WINDOWS\REGSVR.INI:
//
//   [Registered]
//   C:\KVTX\KVTXCTL.OCX=1
//
// Command line: REGSVR [/u] [/s] file. /u unregisters, /s says nothing (otherwise a message box
// tells the outcome). The exit status is 0 when it worked.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "w16/core/result.h"

namespace regsvr {

struct Request {
  bool unregister = false;
  bool silent = false;
  std::string file;
};

w16::Result<Request> parseCommandLine(std::span<const std::string_view> arguments);

enum class Outcome { Registered, Unregistered, NotFound, NotAModule, NotRegistered };

Outcome carryOut(const Request& request);
std::string message(Outcome outcome, std::string_view file);
int exitStatus(Outcome outcome);

// Makes this program the root's REGSVR: [Programs] REGSVR.EXE of w16.ini names `self`.
w16::Status installOnRoot(const std::filesystem::path& self);

}  // namespace regsvr
