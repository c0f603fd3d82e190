#pragma once
// The dialog templates of SCRX16: the built-in dialogs a script shows with DIALOGBOX(, the
// About box and the directory browser they open, the file-copy window and the wait message.
// Ids of templates and of the controls the interpreter addresses are named here once; sizes and
// positions are in dialog units. Button and label texts are the English defaults: the dialogs
// replace them with the language texts when they open, and every caption with CAPTION.

namespace scrx16::resources {

namespace dialog_id {
inline constexpr int kAbout = 1100;
inline constexpr int kWelcome = 1101;
inline constexpr int kAskPath = 1102;
inline constexpr int kOkBox = 1103;
inline constexpr int kCopy = 1104;
inline constexpr int kCheckBox2 = 1105;     // ... kCheckBox2 + 4 = CHECKBOX6
inline constexpr int kRadioButton2 = 1110;  // ... RADIOB6
inline constexpr int kInputBox1 = 1115;     // and INPUTBOX2
inline constexpr int kPushButton2 = 1118;   // ... PUSHB5
inline constexpr int kDeinstall = 1123;
inline constexpr int kWaitMessage = 1124;
inline constexpr int kBrowse = 1125;
inline constexpr int kDebugger = 1126;
}  // namespace dialog_id

namespace control_id {
inline constexpr int kOk = 1;      // also Continue
inline constexpr int kCancel = 2;  // also Exit
inline constexpr int kBack = 9;
inline constexpr int kAboutButton = 10;
inline constexpr int kFirstPushButton = 11;  // PUSHBn: 11 ... 10 + n; DEINSTALL: Install
inline constexpr int kDeinstallButton = 12;
inline constexpr int kBrowseButton = 16;
inline constexpr int kPathEdit = 50;        // ASKPATH
inline constexpr int kFirstInputEdit = 51;  // INPUTBOXn: 51 ... 50 + n
inline constexpr int kGaugePlace = 53;      // the copy window's hidden edit, where the gauge goes
inline constexpr int kGauge = 54;           // the gauge, a window of its own over edit 53
inline constexpr int kCopyGroup = 100;
inline constexpr int kFirstMessage = 200;  // MESSAGE1 ... (also the browser's labels)
inline constexpr int kSourceFile = 205;
inline constexpr int kTargetFile = 206;
inline constexpr int kCopyText = 207;
inline constexpr int kSourceLabel = 208;
inline constexpr int kTargetLabel = 209;
inline constexpr int kPathLabel = 212;
inline constexpr int kCurrentDirectory = 213;
inline constexpr int kFirstRadioButton = 220;  // RADIOBn: 220 ... 219 + n
inline constexpr int kFirstCheckBox = 230;     // CHECKBOXn: 230 ... 229 + n
inline constexpr int kDirectoryList = 250;
inline constexpr int kDriveList = 251;
inline constexpr int kWaitText = 200;  // the wait message's hidden static
// The debugger's.
inline constexpr int kStep = 17;
inline constexpr int kRun = 18;
inline constexpr int kSetNext = 19;
inline constexpr int kBreakPoint = 20;
inline constexpr int kClearAll = 21;
inline constexpr int kDebugFrame = 100;
inline constexpr int kScriptLabel = 200;
inline constexpr int kCommandLabel = 201;
inline constexpr int kScriptList = 252;
inline constexpr int kCommandList = 253;
}  // namespace control_id

// Adds every template to the program's resource table (w16::resources()); safe to call again.
void RegisterDialogs();

}  // namespace scrx16::resources
