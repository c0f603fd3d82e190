#pragma once
// The interpreter: runs a script line by line. It owns the script files, the variables, the
// tokenized line and the statement context, dispatches every line through one table from
// token code to handler, and reports errors with the texts of the string table.
//
// Every handler has the same shape (see the commands in this folder):
//   Code Handler(Interpreter& run) {
//     if (Code code = run.CheckArguments("snN")) return code;   // kinds, in order
//     const std::string text = run.TakeString(0);
//     std::int32_t count = 0, mode = 0;
//     if (Code code = run.TakeNumbers(1, count, mode)) return code;
//     ... act, store results with SetVariable / SetNumber, ERROR where defined ...
//     return kOk;                                                 // or an error id
//   }

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "scrx16/engine/error_codes.h"
#include "scrx16/engine/host.h"
#include "scrx16/engine/keyword_table.h"
#include "scrx16/engine/script_file.h"
#include "scrx16/engine/statement_context.h"
#include "scrx16/engine/token_cache.h"
#include "scrx16/engine/tokenized_line.h"
#include "scrx16/engine/tokenizer.h"
#include "scrx16/engine/variable_table.h"

namespace scrx16 {

class Interpreter;
using Handler = Code (*)(Interpreter& run);

inline void appendTracePart(std::string& text, std::string_view part) { text += part; }
template <class Number>
requires(std::is_integral_v<Number> && !std::is_same_v<Number, char> &&
         !std::is_same_v<Number, bool>) void appendTracePart(std::string& text, Number number) {
  text += std::to_string(number);
}

// Objects that later parts of the installer add and the tidy-up must release, in this order.
enum class TidyStep {
  ScriptObjects,
  Debugger,
  Sound,
  Scripts,
  DeinstallLog,
  Dde,
  WaitCursor,
  CueCard,
  WaitMessage,
  FileCopyBlock,
  MainWindow,
  BootstrapWindow,
  Controls3D,
  Count
};

// Steps of the start-up that later parts of the installer fill in, in this order, before the
// command line is read. A hook that fails ends the run with its code's text in a plain box.
enum class StartupStep { Dde, MainWindow, Count };

// State that a family of installation commands keeps for the whole run (its windows, its
// tables). Each kind exists once per interpreter, made on first use by Interpreter::state.
class RunState {
 public:
  virtual ~RunState() = default;
};

class Interpreter {
 public:
  static constexpr int kRunLine = 1;
  static constexpr int kCancelRun = 2;

  explicit Interpreter(Host& host);

  // Start-up, main loop and tidy-up for one command line; returns 0 when the script ran to its
  // end without an unhandled error, else the code of that error.
  Code RunScript(std::string_view commandLine);

  // One line: tokenized (errors end the run) and executed; used by the main loop.
  Code Tokenize(std::string_view text);
  // The line last read from the current script file, tokenized, or taken from the tokens kept
  // for it when it ran before with the same text.
  Code TokenizeLine();
  Code ExecuteLine();
  // The tokenized line copied into the statement context, the argument index at its start
  // (the first step of ExecuteLine; an object definition reads its lines the same way).
  void LoadLineIntoContext();
  // The error box; `BuildErrorText` is the text it shows (also stored in ERRORTEXT).
  void ReportError(Code code);
  std::string BuildErrorText(Code code);

  // Calling convention of the handlers. One mark per argument, in order: s text, n number or
  // variable, N number literal or constant, V / W result variable, T text (V, W and T differ
  // in the error they give); marks after "|" are optional arguments, each either absent or of
  // its kind ("ss|NNN").
  Code CheckArguments(std::string_view marks);
  // Whether argument k is there: an optional argument is absent when the line ends or the
  // closing ")" comes before its place.
  bool HasArgument(std::size_t k) const;
  std::string TakeString(std::size_t k, bool expand = true);
  std::int32_t TakeNumber(std::size_t k);
  // Arguments first, first + 1, ... as numbers, in order, each tested like TakeNumber: 0, or
  // the error of the first that is not a number (the handler returns it).
  template <class... Numbers>
  Code TakeNumbers(std::size_t first, Numbers&... numbers) {
    Code code = kOk;
    auto take = [&](std::int32_t& number) {
      if (code != kOk) return;
      number = TakeNumber(first++);
      code = context.lastArgumentError;
    };
    (take(numbers), ...);
    return code;
  }
  std::int32_t TakeNumberAt(std::size_t tokenIndex);
  std::string TakeStringAt(std::size_t tokenIndex, bool expand);
  std::string Expand(std::string_view text);
  // The name of a variable argument (the next StringQueue entry).
  std::string TakeVariableName() { return line.strings.take(); }
  // A line of the debug log made of texts and numbers (decimal), put together only when the
  // log is on (as the host said at the start of the run and of each line).
  template <class... Parts>
  void TraceLine(const Parts&... parts) {
    if (!tracing_) return;
    if constexpr (sizeof...(Parts) == 1 &&
                  (std::is_convertible_v<Parts, std::string_view> && ...)) {
      host.debugLog(parts...);
    } else {
      std::string text;
      (appendTracePart(text, parts), ...);
      host.debugLog(text);
    }
  }
  void CloseBootstrapWindow();
  void BeginModal();
  void EndModal();
  void InjectGotoExit();
  // Asks for InjectGotoExit once the running handler has returned (the copy window's Cancel,
  // which arrives while a command dispatches messages).
  void RequestGotoExit() { gotoExitRequested_ = true; }

  Code SetVariable(std::string_view name, std::string_view text) {
    return variables.SetVariable(name, text);
  }
  Code SetNumber(std::string_view name, std::int32_t number) {
    return variables.SetNumber(name, number);
  }
  std::string GetVariable(std::string_view name) const { return variables.GetVariable(name); }

  // Extension points for the installation commands and their windows.
  void installHandler(TokenCode code, Handler handler);
  void setTidyHook(TidyStep step, std::function<void()> hook);
  void setStartupHook(StartupStep step, std::function<Code()> hook);
  // The run's state of one kind, made on first use: T(Interpreter&) when T has that
  // constructor, else T().
  template <class T>
  T& state() {
    std::unique_ptr<RunState>& slot = states_[std::type_index(typeid(T))];
    if (!slot) {
      if constexpr (std::is_constructible_v<T, Interpreter&>)
        slot = std::make_unique<T>(*this);
      else
        slot = std::make_unique<T>();
    }
    return static_cast<T&>(*slot);
  }
  void addModalHooks(std::function<void()> begin, std::function<void()> end);
  std::function<bool()> fileCopyBlockOpen = [] { return false; };
  std::function<int()> debugHook = [] { return kRunLine; };
  Handler copyEntryHandler = nullptr;  // a file entry line inside a file-copy block

  // Tidy-up of the whole run; runs once.
  void TidyUp();

  Host& host;
  ScriptFile scripts;
  VariableTable variables;
  TokenizedLine line;
  StatementContext context;
  WindowsFacts windows;
  int trapErrors = 0;
  int showErrors = 1;
  int exitMode = -1;
  std::string debuggerFile;           // from /DEBUG, empty when the debugger is off
  TokenCode dispatchedCode = TK_END;  // keyword of the handler that ran last

 private:
  void SetBuiltInVariables(const std::string& parameters);
  // The error box of the main loop: wait cursor off, bootstrap window closed, and back on.
  void ShowError(Code code);
  Code RunMainLoop();

  std::array<Handler, kKeywordCount> handlers_{};
  std::array<std::function<void()>, static_cast<std::size_t>(TidyStep::Count)> tidyHooks_{};
  std::array<std::function<Code()>, static_cast<std::size_t>(StartupStep::Count)> startupHooks_{};
  std::map<std::type_index, std::unique_ptr<RunState>> states_;
  bool gotoExitRequested_ = false;
  bool tracing_ = true;  // the debug log is on
  TokenCache tokenCache_;
  // Tokens of the context that may hold more than end codes (from the start of the array).
  std::size_t contextTokensUsed_ = TokenizedLine::kMaxTokens + 1;
  std::vector<std::function<void()>> modalBegin_;
  std::vector<std::function<void()>> modalEnd_;
  bool tidied_ = false;
};

// The handlers this engine provides, installed by the constructor; the installation commands
// still to come stop the run with 10088 naming their keyword.
void InstallEngineHandlers(std::array<Handler, kKeywordCount>& table);

}  // namespace scrx16
