/*
 * Gives the interpreter one shared set of 16-bit results in which success is zero, so a caller can
 * test a result as a condition and pass a failure on unchanged. The first group serves the
 * language itself: expressions, control flow, labels and file streams. Because a value is also a
 * text id, renumbering a constant changes both the message shown and the number a script reads.
 */
#pragma once
// Result codes of the interpreter. A handler returns 0 or one of these; each is the id of the
// string-table text that ReportError shows (the number a script sees in ERROR is the id - 9999).

#include <cstdint>

namespace scrx16 {

using Code = std::uint16_t;

// Must stay zero: the evaluators test results with a plain if and stop an || chain at the first
// nonzero one.
inline constexpr Code kOk = 0;
// The dispatch table answers with this for operators, THEN and the SET functions at the start of a
// statement. A script reads it as 10000 - 9999 = 1.
inline constexpr Code kErrInvalidCommand = 10000;
// SET returns this when the token after the equals sign cannot begin a right-hand side.
inline constexpr Code kErrInvalidParameters = 10001;
inline constexpr Code kErrInvalidVariableName = 10003;
inline constexpr Code kErrLabelNotFound = 10004;
inline constexpr Code kErrInvalidString = 10005;
inline constexpr Code kErrLabelTooLong = 10006;
inline constexpr Code kErrQueueFull = 10008;
inline constexpr Code kErrVariableNameTooLong = 10009;
inline constexpr Code kErrTextTooLong = 10010;
inline constexpr Code kErrInvalidLabel = 10011;
inline constexpr Code kErrConcatTooLong = 10013;
inline constexpr Code kErrOutOfVariableSpace = 10017;
// Returned where a text is required and the token is neither a string literal nor a variable.
inline constexpr Code kErrInvalidStringParameter = 10019;
// SET returns this when a further step follows a value that does not begin like a number, as in
// "abc" + 1.
inline constexpr Code kErrInvalidNumericParameter = 10020;
// SET returns this unless its first two tokens are a variable and an equals sign.
inline constexpr Code kErrMissingVariableName = 10021;
inline constexpr Code kErrInvalidComparisonOperator = 10022;
// A condition returns this when it starts with something other than a number, a variable or a
// string literal.
inline constexpr Code kErrInvalidComparisonValue = 10023;
inline constexpr Code kErrInvalidArithmeticOperator = 10025;
// Returned when a count or position of a text function is outside its limits, for example 255 as
// the length for LEFT, which takes 0 to 254.
inline constexpr Code kErrSubscriptOutOfRange = 10026;
inline constexpr Code kErrEndOfFile = 10027;
inline constexpr Code kErrCannotOpenScript = 10028;
inline constexpr Code kErrTooManyScripts = 10029;
inline constexpr Code kErrInvalidStream = 10036;
inline constexpr Code kErrStreamInUse = 10037;
inline constexpr Code kErrStreamNotOpen = 10038;
inline constexpr Code kErrStreamNotForReading = 10039;
inline constexpr Code kErrStreamNotForWriting = 10040;
inline constexpr Code kErrUnsupportedLanguage = 10042;
inline constexpr Code kErrDdeInit = 10046;
inline constexpr Code kErrInvalidFileMode = 10049;
inline constexpr Code kErrLabelStackFull = 10050;
inline constexpr Code kErrStartScriptNotFound = 10051;
inline constexpr Code kErrLabelMemory = 10063;
inline constexpr Code kErrOutsideObjectCreation = 10064;
inline constexpr Code kErrEndifWithoutIf = 10074;
inline constexpr Code kErrIfWithoutElse = 10075;
inline constexpr Code kErrElseWithoutIf = 10076;
inline constexpr Code kErrElseWithoutEndif = 10077;
inline constexpr Code kErrTooManyIfLevels = 10078;
inline constexpr Code kErrTooManyWhileLevels = 10079;
inline constexpr Code kErrWhileWithoutWend = 10080;
inline constexpr Code kErrWendWithoutWhile = 10081;

// Codes of the installation commands (copy, dialogs, objects, groups, registry, de-install log,
// system components), named here so that every command family speaks of them the same way.
inline constexpr Code kErrInvalidTemplateName = 10012;
inline constexpr Code kErrNoSpaceOnTarget = 10014;
inline constexpr Code kErrSourceNotFound = 10015;
inline constexpr Code kErrSameSourceAndTarget = 10018;
inline constexpr Code kErrInvalidDate = 10024;
inline constexpr Code kErrInvalidDialogCommand = 10030;
inline constexpr Code kErrTooManyObjects = 10031;
inline constexpr Code kErrInvalidControlType = 10033;
inline constexpr Code kErrUserDialogFailed = 10035;
inline constexpr Code kErrInvalidTargetName = 10041;
inline constexpr Code kErrReadFailure = 10043;
inline constexpr Code kErrWriteFailure = 10044;
inline constexpr Code kErrCreateTargetFailed = 10045;
inline constexpr Code kErrNoProgmanConversation = 10047;
inline constexpr Code kErrProgmanDdeError = 10048;
inline constexpr Code kErrBitmapLoadFailed = 10052;
inline constexpr Code kErrNotBackdropObject = 10053;
inline constexpr Code kErrNotDialogObject = 10054;
inline constexpr Code kErrNotCueCardObject = 10055;
inline constexpr Code kErrInvalidObjectCommand = 10056;
inline constexpr Code kErrInvalidObjectControl = 10057;
inline constexpr Code kErrTooManyBitmaps = 10058;
inline constexpr Code kErrObjectNotFound = 10059;
inline constexpr Code kErrBitmapFileNotFound = 10061;
inline constexpr Code kErrRegistryEntryFailed = 10062;
inline constexpr Code kErrOleControlNotFound = 10065;
inline constexpr Code kErrDeinstallOpenFailed = 10070;
inline constexpr Code kErrDeinstallNotOpen = 10071;
inline constexpr Code kErrInvalidDeinstallSection = 10072;
inline constexpr Code kErrParameterFileNotFound = 10073;
inline constexpr Code kErrNoDataSourceName = 10082;
inline constexpr Code kErrTypeLibraryLoad = 10084;
inline constexpr Code kErrTypeLibraryRegister = 10085;
inline constexpr Code kErrInvalidTime = 10086;

// Our own additions after the last original id.
inline constexpr Code kErrDivisionByZero = 10087;
// The dispatch table's default for a keyword that has no handler of its own yet.
inline constexpr Code kErrCommandUnavailable = 10088;

}  // namespace scrx16
