// The built-in dialogs (DIALOGBOX() and the wait message (SHOWWAITMESSAGE(, HIDEWAITMESSAGE()).

#include <memory>

#include "scrx16/actions/actions.h"
#include "scrx16/actions/builtin_dialogs.h"
#include "scrx16/actions/script_dialogs.h"
#include "scrx16/actions/wait_message_window.h"
#include "scrx16/engine/ansi_text.h"

namespace scrx16 {
namespace {

struct WaitMessage : RunState {
  std::unique_ptr<WaitMessageWindow> window;
  bool exists() const { return window && window->isCreated(); }
  void hide() {
    if (window) window->destroy();
    window.reset();
  }
};

// DIALOGBOX( name ): a dialog object of the script, else the built-in template of that name.
// ERROR = the button that closed it; 10012 for a name that is neither.
Code HandleDialogBox(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string name = ansiUpper(run.TakeString(0));
  if (const auto& show = run.state<ScriptDialogs>().show)
    if (const auto result = show(run, name)) return *result;
  std::unique_ptr<BuiltinDialog> dialog = MakeBuiltinDialog(run, name);
  if (!dialog) return kErrInvalidTemplateName;
  run.BeginModal();
  const int result = dialog->runModal();
  run.EndModal();
  run.host.pumpMessages();
  return run.SetNumber("ERROR", result);
}

// SHOWWAITMESSAGE( text ): shows (or changes) the wait message, captioned with CAPTION.
Code HandleShowWaitMessage(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string text = run.TakeString(0);
  auto& wait = run.state<WaitMessage>();
  if (!wait.window) wait.window = std::make_unique<WaitMessageWindow>();
  wait.window->show(run.GetVariable("CAPTION"), text);
  return kOk;
}

// HIDEWAITMESSAGE()
Code HandleHideWaitMessage(Interpreter& run) {
  run.state<WaitMessage>().hide();
  return kOk;
}

}  // namespace

void InstallDialogCommands(Interpreter& run) {
  InstallCommands(run, {{kw::DIALOGBOX, HandleDialogBox},
                        {kw::SHOWWAITMESSAGE, HandleShowWaitMessage},
                        {kw::HIDEWAITMESSAGE, HandleHideWaitMessage}});
  run.addModalHooks(
      [&run] {
        auto& wait = run.state<WaitMessage>();
        if (wait.exists()) wait.window->enable(false);
      },
      [&run] {
        auto& wait = run.state<WaitMessage>();
        if (wait.exists()) wait.window->enable(true);
      });
  run.setTidyHook(TidyStep::WaitMessage, [&run] { run.state<WaitMessage>().hide(); });
}

}  // namespace scrx16
