/*
 * Runs one setup script from its command line to the closing of everything it opened. RunScript
 * resets the run, calls the start-up hooks, opens the script and hands over to RunMainLoop, which
 * reads, tokenizes and executes a line at a time until no script is left open. The tokens of a
 * line are copied into the statement context, while its texts and numbers wait in the queues of
 * `line`, from which handlers take them in order. Handlers steer the loop through shared fields
 * such as continueLine, trapErrors and exitMode. After the start, failures come back as codes,
 * which the loop shows, traps or returns.
 */
#include "scrx16/engine/interpreter.h"

#include <algorithm>
#include <cstdio>

#include "resources/scrx16/string_table.h"
#include "scrx16/engine/ansi_text.h"
#include "scrx16/engine/command_line.h"
#include "scrx16/engine/placeholders.h"
#include "setupsupport/files.h"

namespace scrx16 {
namespace {

constexpr unsigned kMbIconExclamation = 0x30;
constexpr int kIdCancel = 2;
// Cuts the string table text before the markers are filled in, so the finished message can be
// longer.
constexpr std::size_t kMaxMessageLength = 500;
constexpr int kProgramTitle = 57344;

std::string fillIn(std::string text, std::string_view marker, std::string_view value) {
  return replaceAll(text, marker, value);
}

}  // namespace

// The host is kept by reference and must outlive the interpreter. The engine's own handlers go in
// first, so a later installHandler for the same keyword replaces them.
Interpreter::Interpreter(Host& hostServices)
    : host(hostServices), scripts(hostServices), variables([&hostServices](std::string_view name) {
        return hostServices.environmentVariable(name);
      }) {
  InstallEngineHandlers(handlers_);
}

// A code outside the keyword range is ignored, since it would index past the table.
void Interpreter::installHandler(TokenCode code, Handler handler) {
  if (isKeywordCode(code)) handlers_[code - kFirstKeywordCode] = handler;
}

void Interpreter::setTidyHook(TidyStep step, std::function<void()> hook) {
  tidyHooks_[static_cast<std::size_t>(step)] = std::move(hook);
}

void Interpreter::setStartupHook(StartupStep step, std::function<Code()> hook) {
  startupHooks_[static_cast<std::size_t>(step)] = std::move(hook);
}

// Both lists run in the order of adding; the end hooks are not run in reverse.
void Interpreter::addModalHooks(std::function<void()> begin, std::function<void()> end) {
  modalBegin_.push_back(std::move(begin));
  modalEnd_.push_back(std::move(end));
}

Code Interpreter::Tokenize(std::string_view text) {
  return scrx16::Tokenize(text, line, variables, windows);
}

// File, line number and text together identify the kept tokens. The result code is handed to the
// cache along with the tokens, so it can tell a line that failed from one that can be reused.
Code Interpreter::TokenizeLine() {
  const std::string& text = scripts.line();
  const std::uint64_t file = scripts.fileId();
  const std::int32_t lineNo = scripts.lineNo();
  if (tokenCache_.fetch(file, lineNo, text, line)) return kOk;
  const Code code = Tokenize(text);
  tokenCache_.offer(file, lineNo, text, line, code);
  return code;
}

void Interpreter::LoadLineIntoContext() {
  // The tokens up to the end code; past them the context holds end codes only, so only what the
  // previous line left there is cleared.
  std::size_t i = 0;
  for (; i < line.tokens.size() && i < context.tokens.size(); ++i) {
    context.tokens[i] = line.tokens[i];
    if (line.tokens[i] == TK_END) break;
  }
  // Counts the end code as well. With tokens A, B, end, the loop stops at i = 2 and end is 3; if
  // the previous line used 7 places, places 3 to 6 are cleared.
  const std::size_t end = std::min(i + 1, context.tokens.size());
  if (end < contextTokensUsed_)
    std::fill(context.tokens.begin() + static_cast<std::ptrdiff_t>(end),
              context.tokens.begin() + static_cast<std::ptrdiff_t>(contextTokensUsed_), TK_END);
  contextTokensUsed_ = end;
  context.argIndex = 0;
}

Code Interpreter::ExecuteLine() {
  LoadLineIntoContext();
  context.continueLine = true;
  // A blank line (or one holding only a comment) ends an open file-copy block.
  if (context.tokens[0] == TK_END) return handlers_[kw::ENDCOPYFILE - kFirstKeywordCode](*this);

  Code result = kOk;
  while (context.continueLine) {
    // Cleared before each dispatch, so a handler must set it again to have the rest of the same
    // line run as a further command.
    context.continueLine = false;
    const TokenCode code = context.tokenAt(context.argIndex++);
    dispatchedCode = code;
    if (isKeywordCode(code)) {
      result = handlers_[code - kFirstKeywordCode](*this);
    } else if (code == TK_LABEL) {
      result = kOk;
    } else if ((code == TK_STRING || code == TK_VARIABLE) && copyEntryHandler &&
               fileCopyBlockOpen()) {
      // Steps back so that the entry handler finds the text itself as its argument 0; a keyword
      // handler starts behind its keyword.
      --context.argIndex;
      result = copyEntryHandler(*this);
    } else {
      result = kErrInvalidCommand;
    }
    // Tested after the handler has returned, because the injected GOTO overwrites the line and
    // context the handler was still reading. The rest of the old line is dropped, and the result
    // of the GOTO replaces that of the handler.
    if (gotoExitRequested_) {
      gotoExitRequested_ = false;
      InjectGotoExit();
    }
  }
  return result;
}

bool Interpreter::HasArgument(std::size_t k) const {
  // Arguments stand at every second token with a separator between them: argument 1 is at argIndex
  // + 2 and its separator at argIndex + 1. Only the token just before the argument is tested for
  // ")", so optional arguments must be asked for in order.
  const std::size_t at = context.argIndex + 2 * k;
  if (context.tokenAt(at) == TK_END) return false;
  return k == 0 ? context.tokenAt(at) != ')' : context.tokenAt(at - 1) != ')';
}

// Looks at token kinds only and takes nothing from the queues, so the handler can still take each
// argument afterwards. With "ss|NNN" and two texts given, the first N finds argument 2 absent and
// the check ends with kOk.
Code Interpreter::CheckArguments(std::string_view marks) {
  bool optional = false;
  for (std::size_t k = 0, m = 0; m < marks.size(); ++m) {
    if (marks[m] == '|') {
      optional = true;
      continue;
    }
    if (optional && !HasArgument(k)) return kOk;
    // Counts from 1 and is left at the argument that failed, which is how the error text can name
    // it.
    context.paramNo = static_cast<int>(k) + 1;
    const TokenCode token = context.argument(k++);
    const bool isVariable = token == TK_VARIABLE;
    switch (marks[m]) {
      case 's':  // a text: literal or variable
        if (token != TK_STRING && !isVariable) return kErrInvalidStringParameter;
        break;
      case 'T':  // a text, where the command reports a wrong one as a bad variable name
        if (token != TK_STRING && !isVariable) return kErrInvalidVariableName;
        break;
      case 'n':  // a number: literal, constant or variable
        if (token != TK_NUMBER && !isVariable) return kErrInvalidNumericParameter;
        break;
      case 'N':  // a number literal or constant only
        if (token != TK_NUMBER) return kErrInvalidNumericParameter;
        break;
      case 'V':  // a variable that receives a result
        if (!isVariable) return kErrMissingVariableName;
        break;
      case 'W':  // likewise, reported as a bad variable name
        if (!isVariable) return kErrInvalidVariableName;
        break;
      default:  // not tested here
        break;
    }
  }
  return kOk;
}

std::string Interpreter::Expand(std::string_view text) {
  return ExpandPlaceholders(text, variables, [this](int base) { return host.languageText(base); });
}

// The index only tells literal from variable; the text is the next entry of the string queue.
// Arguments must therefore be taken once each and from left to right, or a later one receives the
// wrong text. Placeholders are expanded in the value of a variable too.
std::string Interpreter::TakeStringAt(std::size_t tokenIndex, bool expand) {
  const TokenCode token = context.tokenAt(tokenIndex);
  const std::string& taken = line.strings.takeRef();
  std::string value = token == TK_VARIABLE ? variables.GetVariable(taken) : taken;
  // A text without "#" has no placeholder.
  if (!expand || value.find('#') == std::string::npos) return value;
  return Expand(value);
}

std::string Interpreter::TakeString(std::size_t k, bool expand) {
  return TakeStringAt(context.argIndex + 2 * k, expand);
}

// Literals come from the number queue, variable names from the string queue. A return of 0 is also
// a valid number, so callers have to look at lastArgumentError, which is reset on each call.
std::int32_t Interpreter::TakeNumberAt(std::size_t tokenIndex) {
  context.lastArgumentError = kOk;
  const TokenCode token = context.tokenAt(tokenIndex);
  if (token == TK_NUMBER) return line.numbers.take();
  if (token == TK_VARIABLE) {
    std::string scratch;
    std::string value;
    // Spaces are dropped anywhere in the value, so "1 000" reads as 1000 and "- 5" as -5. A
    // leading "+" or a decimal point fails the digit test below.
    for (char c : variables.ViewVariable(line.strings.takeRef(), scratch))
      if (c != ' ') value.push_back(c);
    const std::size_t digitsFrom = !value.empty() && value[0] == '-' ? 1 : 0;
    for (std::size_t i = digitsFrom; i < value.size(); ++i) {
      if (value[i] < '0' || value[i] > '9') {
        context.lastArgumentError = kErrInvalidNumericParameter;
        return 0;
      }
    }
    return parseWrappingDecimal(value);
  }
  context.lastArgumentError = kErrInvalidNumericParameter;
  return 0;
}

std::int32_t Interpreter::TakeNumber(std::size_t k) {
  return TakeNumberAt(context.argIndex + 2 * k);
}

void Interpreter::BeginModal() {
  host.setWaitCursor(false);
  for (auto& hook : modalBegin_)
    if (hook) hook();
}

// Mirrors BeginModal: the hooks run before the wait cursor returns, as there the cursor goes
// before the hooks run.
void Interpreter::EndModal() {
  for (auto& hook : modalEnd_)
    if (hook) hook();
  host.setWaitCursor(true);
}

// Ends an open file-copy block first, then puts the GOTO in place of the current line.
// continueLine is set after the block handler has run, and loading the context puts argIndex back
// to 0, so the loop in ExecuteLine goes on with the GOTO.
void Interpreter::InjectGotoExit() {
  handlers_[kw::ENDCOPYFILE - kFirstKeywordCode](*this);
  context.continueLine = true;
  Tokenize("GOTO :EXIT");
  LoadLineIntoContext();
}

std::string Interpreter::BuildErrorText(Code code) {
  std::string text(resources::LoadString(code).substr(0, kMaxMessageLength));
  char number[32];
  // Error ids are shown counted from 9999: 10000 gives "01" and 10088 gives "89".
  std::snprintf(number, sizeof number, "%02d", code - 9999);
  text = fillIn(text, "%1", number);
  std::snprintf(number, sizeof number, "%lu",
                static_cast<unsigned long>(static_cast<std::uint32_t>(scripts.lineNo())));
  text = fillIn(text, "%2", number);
  text = fillIn(text, "%3", ansiLower(scripts.CurrentName()));
  text = fillIn(text, "%4", std::to_string(context.paramNo));
  text = fillIn(text, "%5", keywordText(dispatchedCode));
  return text + "\n\n" + scripts.line();
}

void Interpreter::ReportError(Code code) {
  host.messageBox(BuildErrorText(code), resources::LoadString(kProgramTitle), kMbIconExclamation);
}

void Interpreter::ShowError(Code code) {
  host.setWaitCursor(false);
  CloseBootstrapWindow();
  ReportError(code);
  host.setWaitCursor(true);
}

void Interpreter::CloseBootstrapWindow() {
  // Does nothing once the window is gone, so several exit paths can each call this.
  if (host.windowExists("Setup")) host.sendCommand("Setup", kIdCancel);
}

// Needs an open script for SCRIPTFILE and the directory change already made for CURRENTDIRECTORY.
// Clearing comes first, so nothing set before this point survives.
void Interpreter::SetBuiltInVariables(const std::string& parameters) {
  variables.clear();
  const std::string windowsDirectory =
      setupsupport::AppendBackslash(ansiUpper(host.windowsDirectory()));
  const std::string currentDirectory = setupsupport::AppendBackslash(host.currentDirectory());
  const std::string systemDirectory =
      setupsupport::AppendBackslash(ansiUpper(host.systemDirectory()));
  std::string system32 = replaceAll(systemDirectory, "\\SYSTEM\\", "\\SYSTEM32\\");
  // "C:\WINDOWS\SYSTEM\" becomes "C:\WINDOWS\SYSTEM32\" only when that directory holds a file.
  // Otherwise, or when the path has no "\SYSTEM\" part, both variables name the same directory.
  if (system32 == systemDirectory || !host.fileExists(system32 + "*.*")) system32 = systemDirectory;
  SetVariable("ERROR", "0");
  SetVariable("CAPTION", "Setup");
  SetVariable("WINDOWSDIRECTORY", windowsDirectory);
  SetVariable("CURRENTDIRECTORY", currentDirectory);
  SetVariable("CURRENTDRIVE", currentDirectory.substr(0, 2));
  SetVariable("SYSTEMDIRECTORY", systemDirectory);
  SetVariable("SYSTEM32DIRECTORY", system32);
  SetVariable("PROGRAMFILE", host.programFile());
  SetVariable("DAOPATH", windowsDirectory + "MSAPPS\\DAO\\");
  SetVariable("SCRIPTFILE", scripts.CurrentName());
  SetVariable("PARAMETERS", parameters);
}

Code Interpreter::RunScript(std::string_view commandLineText) {
  exitMode = -1;
  trapErrors = 0;
  showErrors = 1;
  // Without this reset a second run would skip its whole tidy-up.
  tidied_ = false;
  gotoExitRequested_ = false;
  tracing_ = host.debugLogEnabled();
  tokenCache_.clear();
  windows.version = host.windowsVersion();
  windows.nt = host.windowsNT();
  for (const auto& hook : startupHooks_) {
    if (!hook) continue;
    // A hook returns 0 for success. No script is open yet, so the text is shown without line or
    // script name.
    if (const Code failed = hook()) {
      CloseBootstrapWindow();
      host.messageBox(resources::LoadString(failed), resources::LoadString(kProgramTitle), 0);
      TidyUp();
      return failed;
    }
  }
  const CommandLine commandLine =
      SplitCommandLine(commandLineText, [this] { return host.windowExists("Setup"); });
  debuggerFile = commandLine.debuggerFile;
  scripts.setLineIndexEnabled(!debuggerFile.empty());
  if (!commandLine.directory.empty()) host.changeDirectory(commandLine.directory);
  // Before the first entry: a log named after the script itself must not write into it.
  host.protectFromDebugLog(ScriptFile::ScriptPath(host, commandLine.script));
  TraceLine("Running: '", commandLine.script, "'  Directory: '", commandLine.directory,
            "'  Debug: '", debuggerFile, "'  Params: '", commandLine.parameters, "'\r\n");
  host.setWaitCursor(true);

  Code result = scripts.OpenScript(commandLine.script);
  if (result != kOk) {
    CloseBootstrapWindow();
    if (result == kErrCannotOpenScript) result = kErrStartScriptNotFound;
    // Filled in by hand because no script is open to supply a name or line: the line is given as 0
    // and the name comes from the command line.
    std::string text(resources::LoadString(result));
    text = fillIn(text, "%1", std::to_string(result - 9999));
    text = fillIn(text, "%2", "0");
    text = fillIn(text, "%3", commandLine.script);
    host.setWaitCursor(false);
    host.messageBox(text, resources::LoadString(kProgramTitle), 0);
    TidyUp();
    return result;
  }
  host.ensureDirectory(ansiUpper(setupsupport::AppendBackslash(host.windowsDirectory())) +
                       "MSAPPS\\DAO");
  SetBuiltInVariables(commandLine.parameters);

  result = RunMainLoop();
  TidyUp();
  // Comes after the tidy-up, so scripts and streams are closed before Windows is left. It also
  // happens when the script ended with an error, as long as exitMode was set.
  if (exitMode != -1) host.exitWindows(exitMode);
  return result;
}

Code Interpreter::RunMainLoop() {
  while (scripts.current() >= 0) {
    if (const Code read = scripts.ReadLine(); read != kOk) {
      // A script cut while it runs cannot go on: always reported, like a line that cannot be
      // tokenized.
      if (read == kErrReadFailure) {
        ShowError(read);
        return read;
      }
      // The end of a script is not the end of the run: the loop goes on with the script that is
      // then current, if there is one.
      scripts.CloseCurrent();
      continue;
    }
    tracing_ = host.debugLogEnabled();
    TraceLine("MLine: '", scripts.line(), "'\r\n");
    // Cleared for each line, so that a tokenizing error does not name the command or argument of
    // the line before.
    context.paramNo = 0;
    dispatchedCode = TK_END;
    if (Code code = TokenizeLine()) {
      ShowError(code);  // a line that cannot be read as tokens always ends the run
      return code;
    }
    // The answer by itself only skips this line; the loop ends when no script is left open.
    if (debugHook() == kCancelRun) continue;
    const Code code = ExecuteLine();
    if (code == kOk) continue;
    if (showErrors != 0) ShowError(code);
    // Showing and trapping are independent: with both off, the run ends without a box. When
    // trapped, 10088 sets ERROR to 89 and the next line runs.
    if (trapErrors == 0) return code;
    SetNumber("ERROR", code - 9999);
    SetVariable("ERRORTEXT", BuildErrorText(code));
    // A block whose end was not found reaches to the end of the file; the file stands at its
    // opening line for the message, but none of the lines it should skip may run.
    if (code == kErrIfWithoutElse || code == kErrElseWithoutEndif || code == kErrWhileWithoutWend)
      scripts.SkipToEnd();
  }
  return kOk;
}

void Interpreter::TidyUp() {
  if (tidied_) return;
  // Set before any hook runs, so a hook that leads back here returns at once.
  tidied_ = true;
  auto hook = [this](TidyStep step) {
    if (auto& function = tidyHooks_[static_cast<std::size_t>(step)]) function();
  };
  hook(TidyStep::ScriptObjects);
  hook(TidyStep::Debugger);
  // Replaced right after the debugger's hook, so no later call reaches a released debugger.
  debugHook = [] { return kRunLine; };
  hook(TidyStep::Sound);
  host.stopSound();
  hook(TidyStep::Scripts);
  scripts.CloseAll();
  for (auto& stream : context.streams) stream.close();
  hook(TidyStep::DeinstallLog);
  hook(TidyStep::Dde);
  host.setWaitCursor(false);
  hook(TidyStep::WaitCursor);
  hook(TidyStep::CueCard);
  hook(TidyStep::WaitMessage);
  hook(TidyStep::FileCopyBlock);
  hook(TidyStep::MainWindow);
  CloseBootstrapWindow();
  hook(TidyStep::BootstrapWindow);
  hook(TidyStep::Controls3D);
}

}  // namespace scrx16
