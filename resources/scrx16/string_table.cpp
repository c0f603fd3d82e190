/*
 * Holds the interpreter's texts in a sorted table built at compile time and finds them by number
 * with a binary search. The ids come in separate ranges with gaps: from 1200 the overwrite
 * question and the de-install script's markers, from 10000 the error messages, and 57344 alone at
 * the end. Placeholders such as %1 or $OLDFILE$ are returned as they stand, so whoever asks for a
 * text has to fill them in. Line breaks also differ by use: "|", "\n" or "\r\n", depending on
 * where the text goes.
 */
#include "resources/scrx16/string_table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace scrx16::resources {
namespace {

// Texts in the Windows character set; "\n" is a line break of the message box.
// Sorted by id.
constexpr std::pair<int, std::string_view> kStrings[] = {
    // The question of CONFIRMOVERWRITE( when the script gives none; "|" is a line break.
    {1200,
     "Setup is attempting to overwrite:||$OLDFILE$|($OLDDATE$ $OLDTIME$ $OLDSIZE$ Bytes)||with:||"
     "$NEWFILE$|($NEWDATE$ $NEWTIME$ $NEWSIZE$ Bytes)||Are you sure you wish to overwrite this "
     "file ?"},
    // The header and section markers of the de-install script; "\r\n" ends a line there.
    {1201, "// Script file for de-installing:\r\n// %Application%\r\n// Do NOT delete or modify."},
    {1202, "\r\n//$STARTUP$"},
    {1203, "\r\n//$PREDEINSTALL$"},
    {1204, "\r\n//$UNPROTECT$"},
    {1205, "\r\n//$OLEUNREGISTER$"},
    {1206, "\r\n//$FILES$"},
    {1207, "\r\n//$PMGROUP$"},
    {1208, "\r\n//$USERSCRIPT$"},
    {1209, "\r\n//$DIRECTORIES$"},
    {1210, "\r\n//$CLEANUP$"},
    {10000, "Error %1 in line %2 of %3:\n\nInvalid command"},
    {10001, "Error %1 in line %2 of %3:\n\nInvalid parameters"},
    {10003, "Error %1 in line %2 of %3:\n\nInvalid variable name"},
    {10004, "Error %1 in line %2 of %3:\n\nLabel not found"},
    {10005, "Error %1 in line %2 of %3:\n\nInvalid string"},
    {10006, "Error %1 in line %2 of %3: Label too long"},
    {10008, "Error %1 in line %2 of %3:\n\nNumeric stack full"},
    {10009, "Error %1 in line %2 of %3:\n\nVariable name too long"},
    {10010, "Error %1 in line %2 of %3:\n\nText too long"},
    {10011, "Error %1 in line %2 of %3:\n\nInvalid label"},
    {10012, "Error %1 in line %2 of %3:\n\nInvalid template name"},
    {10013, "Error %1 in line %2 of %3:\n\nString concat too long"},
    {10014, "Error %1 in line %2 of %3:\n\nNo space on target drive"},
    {10015, "Error %1 in line %2 of %3:\n\nSource file not found"},
    {10017, "Error %1 in line %2 of %3:\n\nOut of variable space"},
    {10018, "Error %1 in line %2 of %3:\n\nSource and target file names must not be the same"},
    {10019, "Error %1 in line %2 of %3, parameter %4:\n\nInvalid string parameter"},
    {10020, "Error %1 in line %2 of %3, parameter %4:\n\nInvalid numeric parameter"},
    {10021, "Error %1 in line %2 of %3, parameter %4:\n\nMissing variable name"},
    {10022, "Error %1 in line %2 of %3:\n\nInvalid comparison operator"},
    {10023, "Error %1 in line %2 of %3, parameter 1:\n\nInvalid comparison value"},
    {10024, "Error %1 in line %2 of %3, parameter %4:\n\nInvalid date specified!"},
    {10025,
     "Error %1 in line %2 of %3:\n\nInvalid arithmetic operator.\nOperator must be + - * or /"},
    {10026, "Error %1 in line %2 of %3, parameter %4:\n\nString subscript out of range"},
    {10027, "End of file reached!"},
    {10028, "Error %1 in line %2 of %3:\n\nUnable to find or open script file"},
    {10029, "Error %1 in line %2 of %3:\n\nAttempt to open too many nested script files"},
    {10030, "Error %1 in line %2 of %3:\n\nInvalid dialog command"},
    {10031, "Error %1 in line %2 of %3:\n\nAttempt to create too many user defined objects"},
    {10033, "Error %1 in line %2 of %3:\n\nInvalid control type"},
    {10035, "Error %1 in line %2 of %3:\n\nFailed to initialise user defined dialog"},
    {10036, "Error %1 in line %2 of %3:\n\nInvalid file stream specified"},
    {10037, "Error %1 in line %2 of %3:\n\nSpecified file stream is already in use"},
    {10038, "Error %1 in line %2 of %3:\n\nSpecified file stream is not open"},
    {10039, "Error %1 in line %2 of %3:\n\nSpecified file stream is not open for reading"},
    {10040, "Error %1 in line %2 of %3:\n\nSpecified file stream is not open for writing"},
    {10041, "Error %1 in line %2 of %3:\n\nInvalid target file name"},
    {10042, "Error %1 in line %2 of %3:\n\nUnsupported language specified"},
    {10043, "Error %1 in line %2 of %3:\n\nFailure while reading file"},
    {10044, "Error %1 in line %2 of %3:\n\nFailure while writing file"},
    {10045, "Error %1 in line %2 of %3:\n\nFailed to create target file"},
    {10046, "Error: Failed to initialise DDEML!"},
    {10047, "Error %1 in line %2 of %3:\n\nFailed to start DDE conversation with Program Manager!"},
    {10048,
     "Error %1 in line %2 of %3:\n\nA DDE error has occured while communicating with Program "
     "Manager!"},
    {10049, "Error %1 in line %2 of %3:\n\nInvalid file mode!"},
    {10050, "Error %1: Label stack full!"},
    {10051, "Error %1: Unable to find or open script file:\n\n%3"},
    {10052, "Error %1 in line %2 of %3:\n\nFailed to load the specified bitmap file!"},
    {10053,
     "Error %1 in line %2 of %3:\n\nAttempt to display an object which is not a Backdrop Object!"},
    {10054,
     "Error %1 in line %2 of %3:\n\nAttempt to display an object which is not a Dialog Object!"},
    {10055,
     "Error %1 in line %2 of %3:\n\nAttempt to display an object which is not a Cuecard Object!"},
    {10056, "Error %1 in line %2 of %3:\n\nInvalid command for the type of object being created!"},
    {10057,
     "Error %1 in line %2 of %3, parameter %4:\n\nInvalid control type for the object being "
     "created!"},
    {10058, "Error %1 in line %2 of %3:\n\nAttempt to create an object with too many bitmaps!"},
    {10059, "Error %1 in line %2 of %3:\n\nObject not found!"},
    {10061, "Error %1 in line %2 of %3:\n\nBitmap file not found!"},
    {10062, "Error %1 in line %2 of %3:\n\nFailed to create Registry entry!"},
    {10063, "Error %1: Failed to allocate memory for the label buffer!"},
    {10064, "Error %1 in line %2 of %3:\n\nInvalid command outside of object creation!"},
    {10065, "Error %1 in line %2 of %3:\n\nOLE control file not found!"},
    {10070, "Error %1 in line %2 of %3:\n\nFailed to open or create de-install script!"},
    {10071, "Error %1 in line %2 of %3:\n\nThe de-install script is not open!"},
    {10072, "Error %1 in line %2 of %3:\n\nInvalid de-install script section!"},
    {10073, "Error %1 in line %2 of %3:\n\nParameter file not found!"},
    {10074, "Error %1 in line %2 of %3:\n\nENDIF without matching IF!"},
    {10075, "Error %1 in line %2 of %3:\n\nIF without matching ELSE!"},
    {10076, "Error %1 in line %2 of %3:\n\nELSE without matching IF!"},
    {10077, "Error %1 in line %2 of %3:\n\nELSE without matching ENDIF!"},
    {10078, "Error %1 in line %2 of %3:\n\nToo many nested levels of IF commands!"},
    {10079, "Error %1 in line %2 of %3:\n\nToo many nested levels of WHILE commands!"},
    {10080, "Error %1 in line %2 of %3:\n\nWHILE without matching WEND!"},
    {10081, "Error %1 in line %2 of %3:\n\nWEND without matching WHILE!"},
    {10082, "Error %1 in line %2 of %3:\n\nNo ODBC Data Source Name has been specified!"},
    {10084, "Error %1 in line %2 of %3:\n\nFailed to load type library file!"},
    {10085, "Error %1 in line %2 of %3:\n\nFailed to register type library file!"},
    {10086, "Error %1 in line %2 of %3, parameter %4:\n\nInvalid time specified!"},
    {10087, "Error %1 in line %2 of %3:\n\nDivision by zero"},
    {10088,
     "Error %1 in line %2 of %3:\n\nThe command %5 is not available in this version of the "
     "interpreter"},
    {57344, "Setup"},
};

}  // namespace

// Returns a view into the table's string literals, which live as long as the program, so nothing
// is copied and the caller has nothing to free. An unknown id gives an empty view instead of an
// error; since every entry has some text, empty always means that the id is not in the table. A
// found text is followed by a terminating zero, being a whole literal, but the empty view's data()
// is null, so check for empty before passing the pointer to a C function.
std::string_view LoadString(int id) {
  // One past the last entry: it marks "not found" and must not be dereferenced. It can be declared
  // as a pointer because kStrings is a built-in array, for which std::end gives a plain pointer; a
  // container with iterators of its own would need a plain auto here.
  const auto* end = std::end(kStrings);
  // Finds the first entry whose id is not less than the one asked for, halving the range at each
  // step. This relies on ascending ids: a new text must be inserted at its place by number, or the
  // search can pass it by, and other entries with it. The comparison takes the entry on the left
  // and the bare id on the right, the order in which lower_bound calls it, so no dummy pair has to
  // be made. If an id stood there twice, the first entry would win.
  const auto* found = std::lower_bound(
      std::begin(kStrings), end, id, [](const auto& entry, int key) { return entry.first < key; });
  // The search stops at the nearest id from above, not necessarily at the right one, so the id is
  // compared again. Asking for 10002 stops at 10003 and gives an empty view, asking for 10003
  // stops at the same entry and gives its text, and asking for 5 stops at 1200 and is turned down
  // too. For 57345 every entry is smaller and found equals end; that test has to come first,
  // because it keeps found->first from reading past the array.
  return found != end && found->first == id ? found->second : std::string_view{};
}

}  // namespace scrx16::resources
