// The Program Manager commands: each sends execute strings of the Program Manager command
// language to the service PROGMAN over DDE, one conversation per string. The interpreter
// registers as a DDE client at start-up and ends that registration in the tidy-up.

#include <cstdint>
#include <string>

#include "resources/scrx16/string_table.h"
#include "scrx16/actions/actions.h"
#include "w16/core/dde.h"
#include "w16/core/profile.h"

namespace scrx16 {
namespace {

constexpr char kQuote = '"';
constexpr w16::Milliseconds kExecuteTimeout = 4000;
// The message texts start with "Error %1 in line %2 of %3:\n\n", which the debug log leaves out.
constexpr std::size_t kMessagePrefixLength = 28;
constexpr std::size_t kGroupValueSize = 100;

struct DdeClient : RunState {
  std::uint32_t instance = 0;
  bool registered = false;
};

std::string inQuotes(std::string_view text) { return kQuote + std::string(text) + kQuote; }

// A piece of an AddItem string: in quotes when it holds a blank.
std::string quotedIfBlank(std::string_view text) {
  return text.find(' ') != std::string_view::npos ? inQuotes(text) : std::string(text);
}

// Sends one execute string to Program Manager in a conversation of its own: 0 when it was
// executed, 10047 when no conversation could be started, 10048 when the execute failed. Every
// attempt is written to the debug log.
Code SendProgmanCommand(Interpreter& run, std::string_view text) {
  run.TraceLine("DDE: '" + std::string(text) + "' - ");
  const DdeClient& client = run.state<DdeClient>();
  const w16::HCONV conversation =
      client.registered ? w16::DdeConnect(client.instance, "PROGMAN", "PROGMAN") : 0;
  if (conversation == 0) {
    const std::string message(resources::LoadString(kErrNoProgmanConversation));
    run.TraceLine(message.substr(std::min(kMessagePrefixLength, message.size())) + "\r\n");
    return kErrNoProgmanConversation;
  }
  // The data is the text with its terminating zero, as CF_TEXT carries it.
  std::string data(text);
  data.push_back('\0');
  const bool executed = w16::DdeClientTransaction(data, conversation, w16::CF_TEXT,
                                                  w16::XTYP_EXECUTE, kExecuteTimeout, nullptr);
  run.TraceLine(executed ? "Ok\r\n" : "Failed\r\n");
  w16::DdeDisconnect(conversation);
  return executed ? kOk : kErrProgmanDdeError;
}

// MAKEGROUP( name [, file] ): creates (or activates) the group and shows it.
Code HandleMakeGroup(Interpreter& run) {
  if (Code code = run.CheckArguments("s|s")) return code;
  const std::string name = run.TakeString(0);
  const std::string file = run.HasArgument(1) ? run.TakeString(1) : std::string();
  const std::string create = file.empty() ? inQuotes(name) : inQuotes(name) + "," + inQuotes(file);
  (void)SendProgmanCommand(run, "[CreateGroup(" + create + ")]");
  (void)SendProgmanCommand(run, "[ShowGroup(" + inQuotes(name) + ",1)]");
  return kOk;
}

// A command of one text argument that sends [Command("text")].
Code SendWithName(Interpreter& run, std::string_view command) {
  if (Code code = run.CheckArguments("s")) return code;
  (void)SendProgmanCommand(run,
                           "[" + std::string(command) + "(" + inQuotes(run.TakeString(0)) + ")]");
  return kOk;
}

// DELETEGROUP( name )
Code HandleDeleteGroup(Interpreter& run) { return SendWithName(run, "DeleteGroup"); }

// SHOWGROUP( name, n ): n is the window's show command.
Code HandleShowGroup(Interpreter& run) {
  if (Code code = run.CheckArguments("sN")) return code;
  const std::string name = run.TakeString(0);
  std::int32_t show = 0;
  if (Code code = run.TakeNumbers(1, show)) return code;
  (void)SendProgmanCommand(run, "[ShowGroup(" + inQuotes(name) + "," + std::to_string(show) + ")]");
  return kOk;
}

// MAKEICON( title, command [, params [, icon [, index [, dir ]]]] ): replaces the item of that
// title in the active group. The index is there when the fifth argument is a number token
// (-1 stands for none); a text there is passed over, so the directory stays the sixth.
Code HandleMakeIcon(Interpreter& run) {
  if (Code code = run.CheckArguments("ss|ss")) return code;
  const std::string title = run.TakeString(0);
  const std::string command = run.TakeString(1);
  const std::string params = run.HasArgument(2) ? run.TakeString(2) : std::string();
  const std::string icon = run.HasArgument(3) ? run.TakeString(3) : std::string();
  std::int32_t index = -1;
  if (run.HasArgument(4)) {
    run.context.paramNo = 5;
    const TokenCode token = run.context.argument(4);
    if (token == TK_NUMBER) {
      if (Code code = run.TakeNumbers(4, index)) return code;
    } else if (token == TK_STRING || token == TK_VARIABLE) {
      (void)run.TakeString(4);
    } else {
      return kErrInvalidNumericParameter;
    }
  }
  std::string directory;
  if (run.HasArgument(5)) {
    run.context.paramNo = 6;
    const TokenCode token = run.context.argument(5);
    if (token != TK_STRING && token != TK_VARIABLE) return kErrInvalidStringParameter;
    directory = run.TakeString(5);
  }
  const bool hasIndex = index != -1;
  std::string add = "[AddItem(" + quotedIfBlank(command);
  if (!params.empty()) add += " " + params;
  add += "," + inQuotes(title);
  if (!icon.empty() || hasIndex || !directory.empty()) add += "," + quotedIfBlank(icon);
  if (hasIndex || !directory.empty()) add += ",";
  if (hasIndex) add += std::to_string(static_cast<std::uint32_t>(index));
  if (!directory.empty()) add += ",-1,-1," + quotedIfBlank(directory);
  add += ")]";
  (void)SendProgmanCommand(run, "[DeleteItem(" + inQuotes(title) + ")]");
  (void)SendProgmanCommand(run, add);
  return kOk;
}

// DELETEICON( title ): the item of the active group.
Code HandleDeleteIcon(Interpreter& run) { return SendWithName(run, "DeleteItem"); }

// RELOAD( [name] ): every group, or the one named.
Code HandleReload(Interpreter& run) {
  if (!run.HasArgument(0)) {
    (void)SendProgmanCommand(run, "[Reload()]");
    return kOk;
  }
  const TokenCode token = run.context.argument(0);
  if (token != TK_STRING && token != TK_VARIABLE) return kErrInvalidParameters;
  (void)SendProgmanCommand(run, "[Reload(" + inQuotes(run.TakeString(0)) + ")]");
  return kOk;
}

// MAKEGROUPFROMFILE( file ): enters the group file under the first free GroupN of PROGMAN.INI
// (unless a key up to that one names it already) and has Program Manager read its groups again.
Code HandleMakeGroupFromFile(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string file = run.TakeString(0);
  for (int number = 1;; ++number) {
    const std::string key = "Group" + std::to_string(number);
    const std::string value =
        w16::GetPrivateProfileString("Groups", key, "", kGroupValueSize, "PROGMAN.INI");
    if (value == file) return kOk;
    if (value.empty()) {
      (void)w16::WritePrivateProfileString("Groups", key, file, "PROGMAN.INI");
      return SendProgmanCommand(run, "[Reload()]");
    }
  }
}

}  // namespace

void InstallProgmanCommands(Interpreter& run) {
  run.setStartupHook(StartupStep::Dde, [&run]() -> Code {
    DdeClient& client = run.state<DdeClient>();
    client.registered =
        w16::DdeInitialize(&client.instance, {}, w16::APPCMD_CLIENTONLY) == w16::DMLERR_NO_ERROR;
    return client.registered ? kOk : kErrDdeInit;
  });
  run.setTidyHook(TidyStep::Dde, [&run] {
    DdeClient& client = run.state<DdeClient>();
    if (client.registered) w16::DdeUninitialize(client.instance);
    client.registered = false;
  });
  InstallCommands(run, {{kw::MAKEGROUP, HandleMakeGroup},
                        {kw::DELETEGROUP, HandleDeleteGroup},
                        {kw::SHOWGROUP, HandleShowGroup},
                        {kw::MAKEICON, HandleMakeIcon},
                        {kw::DELETEICON, HandleDeleteIcon},
                        {kw::RELOAD, HandleReload},
                        {kw::MAKEGROUPFROMFILE, HandleMakeGroupFromFile}});
}

}  // namespace scrx16
