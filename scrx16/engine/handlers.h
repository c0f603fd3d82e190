#pragma once
// The handlers of the statements and language-level commands, one per keyword; the dispatch
// table in dispatch_table.cpp connects them to their codes.

#include "scrx16/engine/error_codes.h"

namespace scrx16 {

class Interpreter;

// Conditions and SET.
Code EvaluateCondition(Interpreter& run);
Code EvaluateAssignment(Interpreter& run);

// Statements and control flow.
Code HandleSet(Interpreter& run);
Code HandleGoto(Interpreter& run);
Code HandleIf(Interpreter& run);
Code HandleElse(Interpreter& run);
Code HandleEndif(Interpreter& run);
Code HandleWhile(Interpreter& run);
Code HandleWend(Interpreter& run);
Code HandleCall(Interpreter& run);
Code HandleExit(Interpreter& run);
Code HandleStop(Interpreter& run);
Code HandleSkip(Interpreter& run);
Code HandleTrapError(Interpreter& run);

// Texts and file streams.
Code HandleAddChar(Interpreter& run);
Code HandleStrip(Interpreter& run);
Code HandleReplace(Interpreter& run);
Code HandleGetDateTime(Interpreter& run);
Code HandleOpen(Interpreter& run);
Code HandleClose(Interpreter& run);
Code HandleReadLine(Interpreter& run);
Code HandleWriteLine(Interpreter& run);
Code HandleSetFilePos(Interpreter& run);
Code HandleGetFilePos(Interpreter& run);

// Messages, waiting and the system.
Code HandleMessageBox(Interpreter& run);
Code HandleCheckLabel(Interpreter& run);
Code HandleWinExec(Interpreter& run);
Code HandleWait(Interpreter& run);
Code HandleDelay(Interpreter& run);
Code HandleRelease(Interpreter& run);
Code HandleExitWindows(Interpreter& run);
Code HandleHideSetup(Interpreter& run);
Code HandleGetWinVer(Interpreter& run);
Code HandleGetScreenWidth(Interpreter& run);
Code HandleGetScreenHeight(Interpreter& run);
Code HandleMessageBeep(Interpreter& run);
Code HandlePlayWaveFile(Interpreter& run);
Code HandleSetLanguage(Interpreter& run);
Code HandleDumpVariables(Interpreter& run);

}  // namespace scrx16
