// The statements that steer execution. Jumps re-position the script file; a block that is not
// taken is skipped by reading and tokenizing the following lines until its closing keyword
// (one routine, `skipBlock`, serves IF, ELSE and WHILE).

#include <string>

#include "scrx16/engine/handlers.h"
#include "scrx16/engine/interpreter.h"

namespace scrx16 {
namespace {

enum class BlockKind { IfToElseOrEndif, ElseToEndif, WhileToWend };

// Reads lines until the keyword that closes the block opened at level `level`. Returns 0 when
// found; when the file ends or a line fails to tokenize first, goes back to `openingLine` (for
// an IF, to the IF line of the level the search has reached) and returns `unclosed`.
Code skipBlock(Interpreter& run, BlockKind kind, int level, std::int32_t openingLine,
               Code unclosed) {
  ScriptFile& scripts = run.scripts;
  const bool isWhile = kind == BlockKind::WhileToWend;
  for (;;) {
    const Code read = scripts.ReadLine();
    if (read == kErrReadFailure) return read;
    if (read != kOk || run.TokenizeLine() != kOk) {
      scripts.GotoLine(kind == BlockKind::IfToElseOrEndif ? scripts.ifStack(scripts.ifLevel())
                                                          : openingLine);
      return unclosed;
    }
    const auto& tokens = run.line.tokens;
    const TokenCode first = tokens[0];
    int& current = isWhile ? scripts.whileLevel() : scripts.ifLevel();
    if (isWhile) {
      if (first == kw::WHILE) {
        (void)scripts.PushWhile();
      } else if (first == kw::WEND) {
        const bool matching = current == level;
        if (current > 0) --current;
        if (matching) return kOk;
      }
      continue;
    }
    if (first == kw::IF) {
      for (std::size_t i = 0; tokens[i] != TK_END; ++i)
        if (tokens[i] == kw::THEN) (void)scripts.PushIf();
    } else if (first == kw::ELSE && kind == BlockKind::IfToElseOrEndif) {
      if (current == level) return kOk;
    } else if (first == kw::ENDIF) {
      const bool matching = current == level;
      if (current > 0) --current;
      if (matching) return kOk;
      if (kind == BlockKind::IfToElseOrEndif && current < level) return kErrEndifWithoutIf;
    }
  }
}

}  // namespace

Code HandleSet(Interpreter& run) { return EvaluateAssignment(run); }

// GOTO :LABEL, in the current file only.
Code HandleGoto(Interpreter& run) {
  if (run.context.tokenAt(run.context.argIndex) != TK_LABEL) return kErrInvalidLabel;
  return run.scripts.GotoLabel(":" + run.TakeVariableName());
}

// IF condition THEN | IF condition statement
Code HandleIf(Interpreter& run) {
  StatementContext& c = run.context;
  Code code = EvaluateCondition(run);
  const bool truth = c.continueLine;
  run.TraceLine(truth ? "IF Successful (" : "IF Unsuccessful (", code, ")\r\n");
  if (c.tokenAt(c.argIndex) != kw::THEN) return code;  // single-line IF: the executor goes on

  run.TraceLine("Block IF..THEN\r\n");
  code = run.scripts.PushIf();
  if (code == kOk && !truth) {
    run.TraceLine("Searching for ELSE\r\n");
    const int level = run.scripts.ifLevel();
    code = skipBlock(run, BlockKind::IfToElseOrEndif, level, run.scripts.ifStack(level),
                     kErrIfWithoutElse);
  }
  c.continueLine = false;
  return code;
}

// ELSE: the taken branch ends here; skip to the matching ENDIF.
Code HandleElse(Interpreter& run) {
  ScriptFile& scripts = run.scripts;
  if (scripts.ifLevel() < 1) return kErrElseWithoutIf;
  const int level = scripts.ifLevel();
  const std::int32_t elseLine = scripts.lineNo();
  scripts.ifStack(level) = elseLine;
  return skipBlock(run, BlockKind::ElseToEndif, level, elseLine, kErrElseWithoutEndif);
}

Code HandleEndif(Interpreter& run) {
  int& level = run.scripts.ifLevel();
  if (level < 1) return kErrEndifWithoutIf;
  --level;
  return kOk;
}

// WHILE condition ... WEND
Code HandleWhile(Interpreter& run) {
  ScriptFile& scripts = run.scripts;
  StatementContext& c = run.context;
  Code code = scripts.PushWhile();
  if (code != kOk) return code;
  run.TraceLine("WhileCount1: ", scripts.whileLevel(), "\r\n");
  code = EvaluateCondition(run);
  const bool truth = c.continueLine;
  run.TraceLine(truth ? "WHILE Successful (" : "WHILE Unsuccessful (", code, ")\r\n");
  if (truth) {
    run.TraceLine("WHILE line: ", scripts.whileStack(scripts.whileLevel()), "  ", scripts.lineNo(),
                  "\r\n");
  } else if (code == kOk) {
    const int level = scripts.whileLevel();
    run.TraceLine("WhileCount3: ", level, "\r\n");
    const std::int32_t whileLine = scripts.lineNo();
    scripts.whileStack(level) = whileLine;
    code = skipBlock(run, BlockKind::WhileToWend, level, whileLine, kErrWhileWithoutWend);
    run.TraceLine("WhileCount4: ", scripts.whileLevel(), "\r\n");
  }
  c.continueLine = false;
  run.TraceLine("WhileCount2: ", scripts.whileLevel(), "\r\n");
  return code;
}

// WEND: back to the line before the WHILE, so that the WHILE runs again.
Code HandleWend(Interpreter& run) {
  ScriptFile& scripts = run.scripts;
  int& level = scripts.whileLevel();
  if (level < 1) return kErrWendWithoutWhile;
  const std::int32_t target = scripts.whileStack(level);
  run.TraceLine("WEND going to line: ", target, "\r\n");
  scripts.GotoLine(target);
  if (level > 0) --level;
  return kOk;
}

// CALL script: runs the file, then this one goes on after the CALL line.
Code HandleCall(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string name = run.TakeString(0);
  const int caller = run.scripts.current();
  const Code code = run.scripts.OpenScript(name);
  if (code != kOk) {
    // A file whose label scan failed is not left half-open on top of its caller.
    if (run.scripts.current() > caller) run.scripts.CloseCurrent();
    return code;
  }
  return run.SetVariable("SCRIPTFILE", run.scripts.CurrentName());
}

Code HandleExit(Interpreter& run) {
  run.scripts.CloseCurrent();
  if (run.scripts.current() >= 0) return run.SetVariable("SCRIPTFILE", run.scripts.CurrentName());
  return kOk;
}

Code HandleStop(Interpreter& run) {
  run.scripts.CloseAll();
  return kOk;
}

// SKIP( n ): the next n lines are neither tokenized nor run.
Code HandleSkip(Interpreter& run) {
  if (Code code = run.CheckArguments("n")) return code;
  std::int32_t count = 0;
  if (Code code = run.TakeNumbers(0, count)) return code;
  for (std::int32_t i = 0; i < count; ++i) {
    const Code read = run.scripts.ReadLine();
    if (read == kErrReadFailure) return read;
    if (read != kOk) break;
  }
  return kOk;
}

// TRAPERROR( trap , show )
Code HandleTrapError(Interpreter& run) {
  if (Code code = run.CheckArguments("nn")) return code;
  std::int32_t trap = 0, show = 0;
  if (Code code = run.TakeNumbers(0, trap, show)) return code;
  run.trapErrors = trap;
  run.showErrors = show;
  return kOk;
}

}  // namespace scrx16
