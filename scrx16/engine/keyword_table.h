/*
 * Fixes the numbering of the script language at compile time. KeywordTable is the single source:
 * keywordCode searches it while compiling and turns a spelling into its position plus 128, and
 * both the names in kw and the bounds of the constant run are made by that search. At run time
 * isKeywordCode and keywordText go the other way, from a code to its spelling, while
 * isConstantCode and constantValue serve the run of named constants, whose numbers lie in a second
 * array with the same order. Moving an entry therefore renumbers those behind it, and the two
 * arrays must stay in step.
 */
#pragma once
// The vocabulary of the script language: statements, commands, operators, the functions of SET
// and the named constants, in their binding order. The tokenizer compares a line with the
// entries in this order, each over its own length, and the first match wins, so an entry that
// begins another one ("READ" in "READWRITE") must come after it. The token code of entry i is
// 128 + i; the names in `kw` below are derived from the positions, never written by hand.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "w16/ui/constants.h"

namespace scrx16 {

using TokenCode = std::uint16_t;

// The five codes here are not table positions. Zero lies below the first keyword code, the other
// four fill the top of the signed 16-bit range, 32764 to 32767, and the keywords end at 303, so no
// code has two meanings.
inline constexpr TokenCode TK_END = 0;
inline constexpr TokenCode TK_LABEL = 32764;
inline constexpr TokenCode TK_VARIABLE = 32765;
inline constexpr TokenCode TK_STRING = 32766;
inline constexpr TokenCode TK_NUMBER = 32767;

// Size of the table as a template argument, so it must change together with the entries. With more
// entries than this the initializer does not compile; with fewer, std::array fills the tail with
// empty views, which keywordCode skips.
inline constexpr std::size_t kKeywordCount = 176;
// Keyword codes run from here to 128 + 176 - 1 = 303. The codes in kw are computed from this
// value, but the check of 226 and 255 further down spells its numbers out and has to be edited
// with it.
inline constexpr TokenCode kFirstKeywordCode = 128;

// A slot of the table that no released keyword occupies; it never matches.
inline constexpr std::string_view kReservedKeyword{};

// The space or parenthesis at the end is part of an entry. "SET " cannot match the start of
// "SETFOCUS(", nor "DELETE(" that of "DELETEGROUP(", so these pairs may stand in either order.
// Entries without such an end depend on their place: "APPEND" at 127 begins "APPENDFILE(" at 84
// and "APPENDPROFILESTRING(" at 82. A new keyword that takes a reserved slot, or goes to the end,
// leaves the other codes unchanged.
inline constexpr std::array<std::string_view, kKeywordCount> KeywordTable = {
    "SET ",                        //   0
    "GOTO ",                       //   1
    "IF ",                         //   2
    "THEN",                        //   3
    "ELSE",                        //   4
    "ENDIF",                       //   5
    "WHILE ",                      //   6
    "WEND",                        //   7
    ":",                           //   8
    "==",                          //   9
    "!=",                          //  10
    ">=",                          //  11
    "<=",                          //  12
    ">",                           //  13
    "<",                           //  14
    "CHECKLABEL(",                 //  15
    "COPYFILE(",                   //  16
    "MESSAGEBOX(",                 //  17
    "GETMODULEINUSE(",             //  18
    "MAKEGROUP(",                  //  19
    "DELETEGROUP(",                //  20
    "MAKEICON(",                   //  21
    "DELETEICON(",                 //  22
    "RELOAD(",                     //  23
    "DIALOGBOX(",                  //  24
    "CHECKEXISTS(",                //  25
    "DELETE(",                     //  26
    "RENAME(",                     //  27
    "MKDIR(",                      //  28
    "RMDIR(",                      //  29
    "CHDIR(",                      //  30
    "GETPRIVATEPROFILESTRING(",    //  31
    "WRITEPRIVATEPROFILESTRING(",  //  32
    "WINEXEC(",                    //  33
    "EXITWINDOWS(",                //  34
    "GETDISKSPACE(",               //  35
    "GETDISKSPACEK(",              //  36
    "DUMPVARIABLES(",              //  37
    "SETFILEATTR(",                //  38
    "MAKEGROUPFROMFILE(",          //  39
    "SHOWGROUP(",                  //  40
    "GETPROFILESTRING(",           //  41
    "WRITEPROFILESTRING(",         //  42
    "RELEASE()",                   //  43
    "GETFILEDATETIME(",            //  44
    "SETFILEDATE(",                //  45
    "SETFILETIME(",                //  46
    "GETFILEATTR(",                //  47
    "GETDATETIME(",                //  48
    "GETFILELENGTH(",              //  49
    "LEFT(",                       //  50
    "RIGHT(",                      //  51
    "MID(",                        //  52
    "UCASE(",                      //  53
    "LCASE(",                      //  54
    "INSTR(",                      //  55
    "LEN(",                        //  56
    "OPEN(",                       //  57
    "CLOSE(",                      //  58
    "READLINE(",                   //  59
    "WRITELINE(",                  //  60
    kReservedKeyword,              //  61
    "WAIT(",                       //  62
    "CONFIRMOVERWRITE(",           //  63
    "UNCOMPRESS(",                 //  64
    "ISWRITEABLE(",                //  65
    "SHOWBACKDROP(",               //  66
    "CALL ",                       //  67
    "EXIT",                        //  68
    "STOP",                        //  69
    "WRITEMULTIPROFILESTRING(",    //  70
    "DELMULTIPROFILESTRING(",      //  71
    "CREATEDIALOG(",               //  72
    "DESTROYOBJECT(",              //  73
    "CREATECONTROL(",              //  74
    "SETFOCUS(",                   //  75
    "CENTREDIALOG(",               //  76
    kReservedKeyword,              //  77
    kReservedKeyword,              //  78
    kReservedKeyword,              //  79
    kReservedKeyword,              //  80
    "HIDESETUP()",                 //  81
    "APPENDPROFILESTRING(",        //  82
    "ENDCOPYFILE()",               //  83
    "APPENDFILE(",                 //  84
    "UPDATEGAUGE(",                //  85
    "AND ",                        //  86
    "OR ",                         //  87
    "XOR ",                        //  88
    "NOT ",                        //  89
    "SETGAUGETEXT(",               //  90
    "POSITIONDIALOG(",             //  91
    "ADDCHAR(",                    //  92
    "CREATEBACKDROP(",             //  93
    "CREATECUECARD(",              //  94
    "SHOWCUECARD(",                //  95
    "ENDOBJECT(",                  //  96
    "SETCONTROLTEXT(",             //  97
    "MB_OKCANCEL",                 //  98
    "MB_OK",                       //  99
    "MB_ABORTRETRYIGNORE",         // 100
    "MB_YESNOCANCEL",              // 101
    "MB_YESNO",                    // 102
    "MB_RETRYCANCEL",              // 103
    "MB_ICONQUESTION",             // 104
    "MB_ICONEXCLAMATION",          // 105
    "MB_ICONINFORMATION",          // 106
    "MB_ICONSTOP",                 // 107
    "IDOK",                        // 108
    "IDCANCEL",                    // 109
    "IDABORT",                     // 110
    "IDRETRY",                     // 111
    "IDIGNORE",                    // 112
    "IDYES",                       // 113
    "IDNO",                        // 114
    "IDBACK",                      // 115
    "IDBUTTON1",                   // 116
    "IDBUTTON2",                   // 117
    "IDBUTTON3",                   // 118
    "IDBUTTON4",                   // 119
    "IDBUTTON5",                   // 120
    "TRUE",                        // 121
    "FALSE",                       // 122
    "EOF",                         // 123
    "READWRITE",                   // 124
    "READ",                        // 125
    "WRITE",                       // 126
    "APPEND",                      // 127
    "SHOWWAITMESSAGE(",            // 128
    "HIDEWAITMESSAGE()",           // 129
    "REGGETSETTING(",              // 130
    "REGWRITESETTING(",            // 131
    "REGDELETESETTING(",           // 132
    "GETWINVER(",                  // 133
    "REGGETINT(",                  // 134
    "REGWRITEINT(",                // 135
    "ADDLISTITEM(",                // 136
    "SKIP(",                       // 137
    "DLLSELFREGISTER(",            // 138
    "DLLSELFUNREGISTER(",          // 139
    "OPENDEINSTALL(",              // 140
    "ADDDEINSTALL(",               // 141
    "CLOSEDEINSTALL()",            // 142
    "CHANGECONFIG(",               // 143
    "GETREGISTRYCOUNT(",           // 144
    "STRIP(",                      // 145
    "REPLACE(",                    // 146
    "SETSHAREDREGISTRY(",          // 147
    "FINDINPATH(",                 // 148
    "TRAPERROR(",                  // 149
    "REGISTER(",                   // 150
    "UNREGISTER(",                 // 151
    "GETBACKUPNAME(",              // 152
    "SETLANGUAGE(",                // 153
    "GETSCREENHEIGHT(",            // 154
    "GETSCREENWIDTH(",             // 155
    kReservedKeyword,              // 156
    "REGISTERFONT(",               // 157
    "UNREGISTERFONT(",             // 158
    "REGISTERTYPELIB(",            // 159
    "UNREGISTERTYPELIB(",          // 160
    "ODBCINSTALLDRIVERMANAGER(",   // 161
    "ODBCINSTALLDRIVER(",          // 162
    "ODBCINSTALLTRANSLATOR(",      // 163
    "ODBCREMOVETRANSLATOR(",       // 164
    "ODBCREMOVEDRIVER(",           // 165
    "ODBCREMOVEDRIVERMANAGER(",    // 166
    "ODBCCONFIGDATASOURCE(",       // 167
    "SETFILEPOS(",                 // 168
    "GETFILEPOS(",                 // 169
    "WININICHANGED()",             // 170
    "SETASSOCIATION(",             // 171
    "DELAY(",                      // 172
    "GETFILEVERSION(",             // 173
    "MESSAGEBEEP(",                // 174
    "PLAYWAVEFILE(",               // 175
};
// A changed kKeywordCount stops the build here until this number is changed too.
static_assert(KeywordTable.size() == 176, "the keyword table has 176 entries");

// Being consteval, each call runs in the compiler, so a misspelt keyword is a build error and the
// search costs nothing at run time. The whole text must be equal, spaces and parentheses included:
// "MB_OK" passes over "MB_OKCANCEL" at 98 and stops at 99, giving 227, while "SET" without its
// space finds nothing. If a spelling stood in the table twice, the first position would win.
consteval TokenCode keywordCode(std::string_view text) {
  for (std::size_t i = 0; i < KeywordTable.size(); ++i)
    if (!KeywordTable[i].empty() && KeywordTable[i] == text)
      return static_cast<TokenCode>(kFirstKeywordCode + i);
  throw "not a keyword";  // reaching this is a compile-time error
}

// Tests the range only, with 304 as the first code refused. Codes of reserved slots lie inside it
// as well, such as 128 + 61 = 189, so a true result does not promise a spelling.
constexpr bool isKeywordCode(TokenCode code) {
  return code >= kFirstKeywordCode && code < kFirstKeywordCode + kKeywordCount;
}
// Looks the spelling up by position: code 137 gives entry 9, "==". The range test must come first,
// because the subtraction would otherwise index outside the array. Codes outside the table and
// codes of reserved slots both give an empty view, so the result does not tell them apart. The
// views refer to string literals and stay valid for the whole run of the program.
constexpr std::string_view keywordText(TokenCode code) {
  return isKeywordCode(code) ? KeywordTable[code - kFirstKeywordCode] : std::string_view{};
}

// The named constants occupy one run of the table; the tokenizer folds them into numbers.
inline constexpr TokenCode kFirstConstantCode = keywordCode("MB_OKCANCEL");
// The last code still inside the run. Both ends are found by spelling, so a constant placed before
// "MB_OKCANCEL" or after "APPEND" would not count as one until these two lines name it.
inline constexpr TokenCode kLastConstantCode = keywordCode("APPEND");
// Value i belongs to table entry 98 + i, and nothing compares the two lists name by name, so their
// order must be kept equal by hand. The length follows from the ends of the run: 255 - 226 + 1 =
// 30. A surplus value does not compile, but a missing one shifts the values after the gap and
// leaves a zero at the end.
inline constexpr std::array<std::int32_t, kLastConstantCode - kFirstConstantCode + 1>
    kConstantValues = {
        // The message-box styles and button ids are w16's.
        w16::MB_OKCANCEL,
        w16::MB_OK,
        w16::MB_ABORTRETRYIGNORE,
        w16::MB_YESNOCANCEL,
        w16::MB_YESNO,
        w16::MB_RETRYCANCEL,
        w16::MB_ICONQUESTION,
        w16::MB_ICONEXCLAMATION,
        w16::MB_ICONINFORMATION,
        w16::MB_ICONSTOP,
        w16::IDOK,
        w16::IDCANCEL,
        w16::IDABORT,
        w16::IDRETRY,
        w16::IDIGNORE,
        w16::IDYES,
        w16::IDNO,
        9,
        11,
        12,
        13,
        14,
        15,  // IDBACK IDBUTTON1 .. IDBUTTON5
        1,
        0,
        2,  // TRUE FALSE EOF
        2,
        0,
        1,
        20,  // READWRITE READ WRITE APPEND
};
// Pins the run to entries 98 to 127, as 128 + 98 = 226 and 128 + 127 = 255. An entry inserted or
// removed ahead of the run stops the build here; a keyword put into a reserved slot does not move
// it.
static_assert(kFirstConstantCode == 226 && kLastConstantCode == 255);

// Both ends belong to the run, unlike the half-open test in isKeywordCode. A constant code passes
// that test as well, so a caller that treats the two kinds differently must ask here first.
constexpr bool isConstantCode(TokenCode code) {
  return code >= kFirstConstantCode && code <= kLastConstantCode;
}
// Reads the array without a check, so the code must already have passed isConstantCode. For "EOF"
// the code is 128 + 123 = 251, the index 251 - 226 = 25 and the value 2. "READWRITE", the next
// entry, has the value 2 too, so a name cannot be recovered from its number.
constexpr std::int32_t constantValue(TokenCode code) {
  return kConstantValues[code - kFirstConstantCode];
}

// Codes the engine refers to by name (the constants never remain as tokens).
namespace kw {
// Position 0, hence 128, the lowest keyword code. The text passed to keywordCode must carry the
// space, here as for the other entries that end in one.
inline constexpr TokenCode SET = keywordCode("SET ");
inline constexpr TokenCode GOTO = keywordCode("GOTO ");
inline constexpr TokenCode IF = keywordCode("IF ");
// This entry has no space at its end, so it also matches where the line stops right after the
// word; "IF " and "WHILE " do not.
inline constexpr TokenCode THEN = keywordCode("THEN");
inline constexpr TokenCode ELSE = keywordCode("ELSE");
inline constexpr TokenCode ENDIF = keywordCode("ENDIF");
inline constexpr TokenCode WHILE = keywordCode("WHILE ");
// Code 135. The entry after it, ":" at position 8, has code 136 but no name in this list, so the
// names go on with 137.
inline constexpr TokenCode WEND = keywordCode("WEND");
inline constexpr TokenCode EQUAL = keywordCode("==");
inline constexpr TokenCode NOT_EQUAL = keywordCode("!=");
// Entry 11, ahead of ">" at 13. With the two exchanged, ">=" would be taken as GREATER and leave a
// lone "=", which no entry matches.
inline constexpr TokenCode GREATER_EQUAL = keywordCode(">=");
inline constexpr TokenCode LESS_EQUAL = keywordCode("<=");
inline constexpr TokenCode GREATER = keywordCode(">");
inline constexpr TokenCode LESS = keywordCode("<");
inline constexpr TokenCode CHECKLABEL = keywordCode("CHECKLABEL(");
inline constexpr TokenCode COPYFILE = keywordCode("COPYFILE(");
inline constexpr TokenCode MESSAGEBOX = keywordCode("MESSAGEBOX(");
inline constexpr TokenCode GETMODULEINUSE = keywordCode("GETMODULEINUSE(");
inline constexpr TokenCode MAKEGROUP = keywordCode("MAKEGROUP(");
inline constexpr TokenCode DELETEGROUP = keywordCode("DELETEGROUP(");
inline constexpr TokenCode MAKEICON = keywordCode("MAKEICON(");
inline constexpr TokenCode DELETEICON = keywordCode("DELETEICON(");
inline constexpr TokenCode RELOAD = keywordCode("RELOAD(");
inline constexpr TokenCode DIALOGBOX = keywordCode("DIALOGBOX(");
inline constexpr TokenCode CHECKEXISTS = keywordCode("CHECKEXISTS(");
// DELETE is also a macro in the Windows SDK header winnt.h. Once windows.h has been included, the
// preprocessor replaces this name by a number and the declaration no longer compiles, so that
// header must not come before this one in a source file.
inline constexpr TokenCode DELETE = keywordCode("DELETE(");
inline constexpr TokenCode RENAME = keywordCode("RENAME(");
inline constexpr TokenCode MKDIR = keywordCode("MKDIR(");
inline constexpr TokenCode RMDIR = keywordCode("RMDIR(");
inline constexpr TokenCode CHDIR = keywordCode("CHDIR(");
inline constexpr TokenCode GETPRIVATEPROFILESTRING = keywordCode("GETPRIVATEPROFILESTRING(");
inline constexpr TokenCode WRITEPRIVATEPROFILESTRING = keywordCode("WRITEPRIVATEPROFILESTRING(");
inline constexpr TokenCode WINEXEC = keywordCode("WINEXEC(");
// Code 162, from position 34. The entry has to stay ahead of "EXIT" at 68, whose four letters
// begin this spelling.
inline constexpr TokenCode EXITWINDOWS = keywordCode("EXITWINDOWS(");
inline constexpr TokenCode GETDISKSPACE = keywordCode("GETDISKSPACE(");
// The longer name may follow the shorter one here: the thirteenth character is "(" in one and "K"
// in the other, so neither begins the other.
inline constexpr TokenCode GETDISKSPACEK = keywordCode("GETDISKSPACEK(");
inline constexpr TokenCode DUMPVARIABLES = keywordCode("DUMPVARIABLES(");
inline constexpr TokenCode SETFILEATTR = keywordCode("SETFILEATTR(");
inline constexpr TokenCode MAKEGROUPFROMFILE = keywordCode("MAKEGROUPFROMFILE(");
inline constexpr TokenCode SHOWGROUP = keywordCode("SHOWGROUP(");
inline constexpr TokenCode GETPROFILESTRING = keywordCode("GETPROFILESTRING(");
inline constexpr TokenCode WRITEPROFILESTRING = keywordCode("WRITEPROFILESTRING(");
// Both parentheses belong to the entry, so a blank between them in the compared text prevents the
// match. The same holds for the other names spelled with "()".
inline constexpr TokenCode RELEASE = keywordCode("RELEASE()");
inline constexpr TokenCode GETFILEDATETIME = keywordCode("GETFILEDATETIME(");
inline constexpr TokenCode SETFILEDATE = keywordCode("SETFILEDATE(");
inline constexpr TokenCode SETFILETIME = keywordCode("SETFILETIME(");
inline constexpr TokenCode GETFILEATTR = keywordCode("GETFILEATTR(");
inline constexpr TokenCode GETDATETIME = keywordCode("GETDATETIME(");
inline constexpr TokenCode GETFILELENGTH = keywordCode("GETFILELENGTH(");
inline constexpr TokenCode LEFT = keywordCode("LEFT(");
inline constexpr TokenCode RIGHT = keywordCode("RIGHT(");
inline constexpr TokenCode MID = keywordCode("MID(");
inline constexpr TokenCode UCASE = keywordCode("UCASE(");
inline constexpr TokenCode LCASE = keywordCode("LCASE(");
inline constexpr TokenCode INSTR = keywordCode("INSTR(");
inline constexpr TokenCode LEN = keywordCode("LEN(");
inline constexpr TokenCode OPEN = keywordCode("OPEN(");
inline constexpr TokenCode CLOSE = keywordCode("CLOSE(");
// Code 187. Its entry at 59 must stay ahead of "READ" at 125, or the constant would match first
// and "LINE(" would be left over.
inline constexpr TokenCode READLINE = keywordCode("READLINE(");
inline constexpr TokenCode WRITELINE = keywordCode("WRITELINE(");
// Code 190, not 189: slot 61 is reserved, and its code lies unused between WRITELINE and this one.
inline constexpr TokenCode WAIT = keywordCode("WAIT(");
inline constexpr TokenCode CONFIRMOVERWRITE = keywordCode("CONFIRMOVERWRITE(");
inline constexpr TokenCode UNCOMPRESS = keywordCode("UNCOMPRESS(");
inline constexpr TokenCode ISWRITEABLE = keywordCode("ISWRITEABLE(");
inline constexpr TokenCode SHOWBACKDROP = keywordCode("SHOWBACKDROP(");
inline constexpr TokenCode CALL = keywordCode("CALL ");
inline constexpr TokenCode EXIT = keywordCode("EXIT");
inline constexpr TokenCode STOP = keywordCode("STOP");
inline constexpr TokenCode WRITEMULTIPROFILESTRING = keywordCode("WRITEMULTIPROFILESTRING(");
inline constexpr TokenCode DELMULTIPROFILESTRING = keywordCode("DELMULTIPROFILESTRING(");
inline constexpr TokenCode CREATEDIALOG = keywordCode("CREATEDIALOG(");
inline constexpr TokenCode DESTROYOBJECT = keywordCode("DESTROYOBJECT(");
inline constexpr TokenCode CREATECONTROL = keywordCode("CREATECONTROL(");
inline constexpr TokenCode SETFOCUS = keywordCode("SETFOCUS(");
inline constexpr TokenCode CENTREDIALOG = keywordCode("CENTREDIALOG(");
// The reserved slots 77 to 80 lie before this entry, so the codes jump from 204 for CENTREDIALOG
// to 128 + 81 = 209.
inline constexpr TokenCode HIDESETUP = keywordCode("HIDESETUP()");
inline constexpr TokenCode APPENDPROFILESTRING = keywordCode("APPENDPROFILESTRING(");
inline constexpr TokenCode ENDCOPYFILE = keywordCode("ENDCOPYFILE()");
inline constexpr TokenCode APPENDFILE = keywordCode("APPENDFILE(");
inline constexpr TokenCode UPDATEGAUGE = keywordCode("UPDATEGAUGE(");
// The four logical operators have the codes 214 to 217. Their entries end in a space, so "AND("
// without a blank does not match.
inline constexpr TokenCode AND = keywordCode("AND ");
inline constexpr TokenCode OR = keywordCode("OR ");
inline constexpr TokenCode XOR = keywordCode("XOR ");
inline constexpr TokenCode NOT = keywordCode("NOT ");
inline constexpr TokenCode SETGAUGETEXT = keywordCode("SETGAUGETEXT(");
inline constexpr TokenCode POSITIONDIALOG = keywordCode("POSITIONDIALOG(");
inline constexpr TokenCode ADDCHAR = keywordCode("ADDCHAR(");
inline constexpr TokenCode CREATEBACKDROP = keywordCode("CREATEBACKDROP(");
inline constexpr TokenCode CREATECUECARD = keywordCode("CREATECUECARD(");
inline constexpr TokenCode SHOWCUECARD = keywordCode("SHOWCUECARD(");
inline constexpr TokenCode ENDOBJECT = keywordCode("ENDOBJECT(");
inline constexpr TokenCode SETCONTROLTEXT = keywordCode("SETCONTROLTEXT(");
// Code 256. The thirty codes between SETCONTROLTEXT, 225, and this one belong to the constants.
inline constexpr TokenCode SHOWWAITMESSAGE = keywordCode("SHOWWAITMESSAGE(");
inline constexpr TokenCode HIDEWAITMESSAGE = keywordCode("HIDEWAITMESSAGE()");
inline constexpr TokenCode REGGETSETTING = keywordCode("REGGETSETTING(");
inline constexpr TokenCode REGWRITESETTING = keywordCode("REGWRITESETTING(");
inline constexpr TokenCode REGDELETESETTING = keywordCode("REGDELETESETTING(");
inline constexpr TokenCode GETWINVER = keywordCode("GETWINVER(");
inline constexpr TokenCode REGGETINT = keywordCode("REGGETINT(");
inline constexpr TokenCode REGWRITEINT = keywordCode("REGWRITEINT(");
inline constexpr TokenCode ADDLISTITEM = keywordCode("ADDLISTITEM(");
inline constexpr TokenCode SKIP = keywordCode("SKIP(");
inline constexpr TokenCode DLLSELFREGISTER = keywordCode("DLLSELFREGISTER(");
inline constexpr TokenCode DLLSELFUNREGISTER = keywordCode("DLLSELFUNREGISTER(");
inline constexpr TokenCode OPENDEINSTALL = keywordCode("OPENDEINSTALL(");
inline constexpr TokenCode ADDDEINSTALL = keywordCode("ADDDEINSTALL(");
inline constexpr TokenCode CLOSEDEINSTALL = keywordCode("CLOSEDEINSTALL()");
inline constexpr TokenCode CHANGECONFIG = keywordCode("CHANGECONFIG(");
inline constexpr TokenCode GETREGISTRYCOUNT = keywordCode("GETREGISTRYCOUNT(");
inline constexpr TokenCode STRIP = keywordCode("STRIP(");
inline constexpr TokenCode REPLACE = keywordCode("REPLACE(");
inline constexpr TokenCode SETSHAREDREGISTRY = keywordCode("SETSHAREDREGISTRY(");
inline constexpr TokenCode FINDINPATH = keywordCode("FINDINPATH(");
inline constexpr TokenCode TRAPERROR = keywordCode("TRAPERROR(");
inline constexpr TokenCode REGISTER = keywordCode("REGISTER(");
inline constexpr TokenCode UNREGISTER = keywordCode("UNREGISTER(");
inline constexpr TokenCode GETBACKUPNAME = keywordCode("GETBACKUPNAME(");
inline constexpr TokenCode SETLANGUAGE = keywordCode("SETLANGUAGE(");
inline constexpr TokenCode GETSCREENHEIGHT = keywordCode("GETSCREENHEIGHT(");
inline constexpr TokenCode GETSCREENWIDTH = keywordCode("GETSCREENWIDTH(");
// Code 285; 284 belongs to the reserved slot 156. "REGISTER(" at 150 stands earlier without harm,
// since its parenthesis differs from the "F" here.
inline constexpr TokenCode REGISTERFONT = keywordCode("REGISTERFONT(");
inline constexpr TokenCode UNREGISTERFONT = keywordCode("UNREGISTERFONT(");
inline constexpr TokenCode REGISTERTYPELIB = keywordCode("REGISTERTYPELIB(");
inline constexpr TokenCode UNREGISTERTYPELIB = keywordCode("UNREGISTERTYPELIB(");
inline constexpr TokenCode ODBCINSTALLDRIVERMANAGER = keywordCode("ODBCINSTALLDRIVERMANAGER(");
inline constexpr TokenCode ODBCINSTALLDRIVER = keywordCode("ODBCINSTALLDRIVER(");
inline constexpr TokenCode ODBCINSTALLTRANSLATOR = keywordCode("ODBCINSTALLTRANSLATOR(");
inline constexpr TokenCode ODBCREMOVETRANSLATOR = keywordCode("ODBCREMOVETRANSLATOR(");
inline constexpr TokenCode ODBCREMOVEDRIVER = keywordCode("ODBCREMOVEDRIVER(");
inline constexpr TokenCode ODBCREMOVEDRIVERMANAGER = keywordCode("ODBCREMOVEDRIVERMANAGER(");
inline constexpr TokenCode ODBCCONFIGDATASOURCE = keywordCode("ODBCCONFIGDATASOURCE(");
inline constexpr TokenCode SETFILEPOS = keywordCode("SETFILEPOS(");
inline constexpr TokenCode GETFILEPOS = keywordCode("GETFILEPOS(");
inline constexpr TokenCode WININICHANGED = keywordCode("WININICHANGED()");
inline constexpr TokenCode SETASSOCIATION = keywordCode("SETASSOCIATION(");
inline constexpr TokenCode DELAY = keywordCode("DELAY(");
inline constexpr TokenCode GETFILEVERSION = keywordCode("GETFILEVERSION(");
inline constexpr TokenCode MESSAGEBEEP = keywordCode("MESSAGEBEEP(");
// Position 175, code 303, the end of the table. An entry added behind it gets 304, and
// kKeywordCount must grow with it.
inline constexpr TokenCode PLAYWAVEFILE = keywordCode("PLAYWAVEFILE(");
}  // namespace kw

}  // namespace scrx16
