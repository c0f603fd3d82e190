// The one table from keyword code to handler. Keywords that are no statements (operators, the
// functions of SET, THEN) are invalid at the start of a statement; installation commands that
// this interpreter does not carry yet end the run with an error that names them.

#include <utility>

#include "scrx16/engine/handlers.h"
#include "scrx16/engine/interpreter.h"

namespace scrx16 {
namespace {

Code InvalidCommand(Interpreter&) { return kErrInvalidCommand; }
Code NotYetAvailable(Interpreter&) { return kErrCommandUnavailable; }
Code NoEffect(Interpreter&) { return kOk; }
Code OnlyInsideObjectCreation(Interpreter&) { return kErrOutsideObjectCreation; }

constexpr std::pair<TokenCode, Handler> kEngineHandlers[] = {
    {kw::SET, HandleSet},
    {kw::GOTO, HandleGoto},
    {kw::IF, HandleIf},
    {kw::ELSE, HandleElse},
    {kw::ENDIF, HandleEndif},
    {kw::WHILE, HandleWhile},
    {kw::WEND, HandleWend},
    {kw::CALL, HandleCall},
    {kw::EXIT, HandleExit},
    {kw::STOP, HandleStop},
    {kw::SKIP, HandleSkip},
    {kw::TRAPERROR, HandleTrapError},
    {kw::ADDCHAR, HandleAddChar},
    {kw::STRIP, HandleStrip},
    {kw::REPLACE, HandleReplace},
    {kw::GETDATETIME, HandleGetDateTime},
    {kw::OPEN, HandleOpen},
    {kw::CLOSE, HandleClose},
    {kw::READLINE, HandleReadLine},
    {kw::WRITELINE, HandleWriteLine},
    {kw::SETFILEPOS, HandleSetFilePos},
    {kw::GETFILEPOS, HandleGetFilePos},
    {kw::MESSAGEBOX, HandleMessageBox},
    {kw::CHECKLABEL, HandleCheckLabel},
    {kw::WINEXEC, HandleWinExec},
    {kw::WAIT, HandleWait},
    {kw::DELAY, HandleDelay},
    {kw::RELEASE, HandleRelease},
    {kw::EXITWINDOWS, HandleExitWindows},
    {kw::HIDESETUP, HandleHideSetup},
    {kw::GETWINVER, HandleGetWinVer},
    {kw::GETSCREENWIDTH, HandleGetScreenWidth},
    {kw::GETSCREENHEIGHT, HandleGetScreenHeight},
    {kw::MESSAGEBEEP, HandleMessageBeep},
    {kw::PLAYWAVEFILE, HandlePlayWaveFile},
    {kw::SETLANGUAGE, HandleSetLanguage},
    {kw::DUMPVARIABLES, HandleDumpVariables},
    // Meaningful only inside a dialog definition.
    {kw::ENDOBJECT, NoEffect},
    {kw::CREATECONTROL, OnlyInsideObjectCreation},
    {kw::SETFOCUS, OnlyInsideObjectCreation},
    // No file-copy block can be open until the copy commands exist, so ending one (also by a
    // blank line) has nothing to do.
    {kw::ENDCOPYFILE, NoEffect},
};

// Keywords that never start a statement.
constexpr TokenCode kNotStatements[] = {
    kw::THEN, kw::EQUAL, kw::NOT_EQUAL, kw::GREATER_EQUAL, kw::LESS_EQUAL, kw::GREATER, kw::LESS,
    kw::LEFT, kw::RIGHT, kw::MID,       kw::UCASE,         kw::LCASE,      kw::INSTR,   kw::LEN,
    kw::AND,  kw::OR,    kw::XOR,       kw::NOT,
};

}  // namespace

void InstallEngineHandlers(std::array<Handler, kKeywordCount>& table) {
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] =
        KeywordTable[i].empty() || isConstantCode(static_cast<TokenCode>(kFirstKeywordCode + i))
            ? InvalidCommand
            : NotYetAvailable;
  table[keywordCode(":") - kFirstKeywordCode] = InvalidCommand;
  for (TokenCode code : kNotStatements) table[code - kFirstKeywordCode] = InvalidCommand;
  for (const auto& [code, handler] : kEngineHandlers) table[code - kFirstKeywordCode] = handler;
}

}  // namespace scrx16
