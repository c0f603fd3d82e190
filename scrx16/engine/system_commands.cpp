// Commands that talk to the user and to Windows: message boxes and the disk-label prompt,
// starting programs, waiting, restarting, the bootstrap window, version and screen size,
// sounds, the language of the built-in texts, and the variable dump.

#include <array>
#include <string>

#include "scrx16/engine/ansi_text.h"
#include "scrx16/engine/handlers.h"
#include "scrx16/engine/interpreter.h"

namespace scrx16 {
namespace {

constexpr unsigned kMbOkCancel = 0x01;
constexpr unsigned kMbIconExclamation = 0x30;
constexpr int kIdCancel = 2;
constexpr int kShowNormal = 5;

// Handlers that do nothing but store one number in the variable given as argument 0.
template <class Value>
Code storeNumber(Interpreter& run, Value value) {
  if (Code code = run.CheckArguments("V")) return code;
  return run.SetNumber(run.TakeVariableName(), value(run.host));
}

}  // namespace

// MESSAGEBOX( text , caption , buttons , icon ): ERROR = the button pressed.
Code HandleMessageBox(Interpreter& run) {
  if (Code code = run.CheckArguments("ssNN")) return code;
  const std::string text = run.TakeString(0);
  const std::string caption = run.TakeString(1);
  std::int32_t buttons = 0, icon = 0;
  if (Code code = run.TakeNumbers(2, buttons, icon)) return code;
  run.BeginModal();
  const int pressed = run.host.messageBox(text, caption, static_cast<unsigned>(buttons | icon));
  const Code code = run.SetNumber("ERROR", pressed);
  run.EndModal();
  return code;
}

// CHECKLABEL( drive , label , prompt ): asks for the disk until its volume label matches.
// ERROR = 1 found, 2 cancelled.
Code HandleCheckLabel(Interpreter& run) {
  if (Code code = run.CheckArguments("sss")) return code;
  const std::string driveText = run.TakeString(0);
  const std::string label = ansiUpper(run.TakeString(1));
  const std::string prompt = run.TakeString(2);
  const char drive = driveText.empty() ? '\0' : driveText[0];
  for (;;) {
    const auto volume = run.host.volumeLabel(drive);
    if (volume && *volume == label) return run.SetNumber("ERROR", 1);
    run.BeginModal();
    const int pressed =
        run.host.messageBox(prompt, run.GetVariable("CAPTION"), kMbOkCancel | kMbIconExclamation);
    run.EndModal();
    if (pressed == kIdCancel) return run.SetNumber("ERROR", 2);
  }
}

// WINEXEC( command line [, show [, wait]] ): ERROR = the start result (32 or more is success).
Code HandleWinExec(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string commandLine = run.TakeString(0);
  const std::int32_t show = run.context.argument(1) == TK_NUMBER ? run.TakeNumber(1) : kShowNormal;
  const std::int32_t wait = run.context.argument(2) == TK_NUMBER ? run.TakeNumber(2) : 0;
  const int result = run.host.winExecWait(commandLine, show, wait != 0);
  run.host.setWaitCursor(true);
  return run.SetNumber("ERROR", result);
}

// WAIT( title , mode ): 0 until the window exists, 1 until it is gone, 2 both in turn.
Code HandleWait(Interpreter& run) {
  if (Code code = run.CheckArguments("sN")) return code;
  const std::string title = run.TakeString(0);
  std::int32_t mode = 0;
  if (Code code = run.TakeNumbers(1, mode)) return code;
  run.host.setWaitCursor(false);
  if (mode == 0 || mode == 2) run.host.waitForWindow(title, kWindowTitlePresent);
  if (mode == 1 || mode == 2) run.host.waitForWindow(title, kWindowTitleMissing);
  run.host.setWaitCursor(true);
  return kOk;
}

// DELAY( seconds , pump )
Code HandleDelay(Interpreter& run) {
  if (Code code = run.CheckArguments("nn")) return code;
  std::int32_t seconds = 0, pump = 0;
  if (Code code = run.TakeNumbers(0, seconds, pump)) return code;
  run.host.waitSeconds(seconds, pump != 0);
  return kOk;
}

// RELEASE(): lets the waiting messages through.
Code HandleRelease(Interpreter& run) {
  run.host.setWaitCursor(false);
  run.host.pumpMessages();
  run.host.setWaitCursor(true);
  return kOk;
}

// EXITWINDOWS( mode ): ends the run; the restart is asked for when the interpreter ends.
Code HandleExitWindows(Interpreter& run) {
  if (Code code = run.CheckArguments("N")) return code;
  std::int32_t mode = 0;
  if (Code code = run.TakeNumbers(0, mode)) return code;
  run.scripts.CloseAll();
  run.exitMode = mode;
  return kOk;
}

Code HandleHideSetup(Interpreter& run) {
  run.CloseBootstrapWindow();
  return kOk;
}

Code HandleGetWinVer(Interpreter& run) {
  return storeNumber(run, [](Host& host) { return host.windowsVersion(); });
}
Code HandleGetScreenWidth(Interpreter& run) {
  return storeNumber(run, [](Host& host) { return host.screenWidth(); });
}
Code HandleGetScreenHeight(Interpreter& run) {
  return storeNumber(run, [](Host& host) { return host.screenHeight(); });
}

Code HandleMessageBeep(Interpreter& run) {
  if (Code code = run.CheckArguments("n")) return code;
  std::int32_t type = 0;
  if (Code code = run.TakeNumbers(0, type)) return code;
  run.host.messageBeep(type);
  return kOk;
}

// PLAYWAVEFILE( file , flags ): "" stops the sound; ERROR 1 when the file is missing.
Code HandlePlayWaveFile(Interpreter& run) {
  if (Code code = run.CheckArguments("sn")) return code;
  const std::string file = run.TakeString(0);
  std::int32_t flags = 0;
  if (Code code = run.TakeNumbers(1, flags)) return code;
  if (file.empty()) {
    run.host.stopSound();
    return run.SetNumber("ERROR", 0);
  }
  if (!run.host.fileExists(file)) return run.SetNumber("ERROR", 1);
  run.host.playWave(file, flags != 0);
  return run.SetNumber("ERROR", 0);
}

// SETLANGUAGE( name ): the language of the placeholders and built-in dialogs.
Code HandleSetLanguage(Interpreter& run) {
  static constexpr std::array<std::string_view, 7> kLanguages = {
      "UKENGLISH", "USENGLISH", "FRENCH", "GERMAN", "ITALIAN", "SPANISH", "DUTCH"};
  if (Code code = run.CheckArguments("s")) return code;
  const std::string name = ansiUpper(run.TakeString(0));
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    if (name != kLanguages[i]) continue;
    run.host.setLanguageIndex(static_cast<int>(i));
    return kOk;
  }
  return kErrUnsupportedLanguage;
}

// DUMPVARIABLES(): every variable, in slot order, to the debug log.
Code HandleDumpVariables(Interpreter& run) {
  std::string dump = "\n*** Variables Dump ***\n\n";
  for (const ScriptVariable& variable : run.variables.slots())
    if (!variable.name.empty()) dump += variable.name + "=" + variable.value + "\n";
  run.TraceLine(dump);
  return kOk;
}

}  // namespace scrx16
