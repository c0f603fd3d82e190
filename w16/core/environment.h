#pragma once
// What a program asks of its environment: the Windows and system directories, the Windows
// version and flags and the screen size of the machine (from w16.ini in the root), environment
// variables, and the running module's file name and own profile.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace w16 {

std::string GetWindowsDirectory();  // "C:\WINDOWS"
std::string GetSystemDirectory();   // "C:\WINDOWS\SYSTEM"

// Low word: the Windows version, major in the low byte, minor in the high byte (3.10 is 0x0A03);
// high word: the DOS version, major in the high byte (5.00 is 0x0500). From "WindowsVersion" and
// "DosVersion" of w16.ini; "3.1" and "3.10" both mean minor 10.
std::uint32_t GetVersion();

inline constexpr std::uint32_t WF_PMODE = 0x0001;
inline constexpr std::uint32_t WF_CPU286 = 0x0002;
inline constexpr std::uint32_t WF_CPU386 = 0x0004;
inline constexpr std::uint32_t WF_CPU486 = 0x0008;
inline constexpr std::uint32_t WF_STANDARD = 0x0010;
inline constexpr std::uint32_t WF_ENHANCED = 0x0020;
inline constexpr std::uint32_t WF_80x87 = 0x0400;
inline constexpr std::uint32_t WF_PAGING = 0x0800;
inline constexpr std::uint32_t WF_WINNT = 0x4000;
// A 486 in enhanced mode with a coprocessor; WF_WINNT too when w16.ini says "NT=1".
std::uint32_t GetWinFlags();

struct ScreenSize {
  int width = 1024;
  int height = 768;
};
// The screen: the display's when a view on a real display has stated it, otherwise "ScreenWidth"
// / "ScreenHeight" of w16.ini (headless and offscreen runs).
ScreenSize screenSize();
// Called by a view on a real display with the size of its screen.
void setDisplayScreenSize(ScreenSize size);
int machineCountry();  // "Country" of w16.ini (44), the default for WIN.INI's iCountry

// The free space stated for a drive in section [FreeSpace] of w16.ini ("C=1048576", in bytes),
// which the drive then reports instead of its host file system's; nothing when none is stated
// (the default) or the value is not a decimal number.
std::optional<std::uint64_t> statedFreeSpace(char drive);

// A value of section [Machine] of w16.ini, or the fallback.
std::string machineSetting(std::string_view key, std::string_view fallback);

// Environment variables as a program sees them, names without regard to case: what the program
// set, then section [Environment] of w16.ini, then the host's. PATH is never the host's (its
// folders are host paths): without a setting it is "C:\WINDOWS;C:\WINDOWS\SYSTEM".
std::optional<std::string> getEnvironmentVariable(std::string_view name);
// Sets (or with nullopt removes) a variable for this process.
void setEnvironmentVariable(std::string_view name, std::optional<std::string_view> value);

// A setting of the w16 runtime for this program, from the host's environment: $NAME_<MODULE>
// (W16_UI_SCRIPT_SCRX16) when it is set, else $NAME. Programs that start one another (SETUP
// starts SCRX16) share one environment; this gives each its own UI script and transcript.
std::optional<std::string> runtimeSetting(std::string_view name);

// The running program's file as a DOS path: what setModuleFileName gave, else $W16_MODULE, else
// the host program as started (argv[0] with a '/', a link keeping its place) or else the host
// executable, through the drives (Z: when no other drive holds it).
std::string GetModuleFileName();
void setModuleFileName(std::string dosPath);
// The running program's module name: moduleNameOf(GetModuleFileName()) ("SCRX16"). This is the
// one name of the program everywhere (its profile, the programs of the root, the debug log).
std::string moduleName();
// The module name of a program path or name: the last component after "\", "/" or ":" without
// its extension, ASCII upper-cased ("C:\WINDOWS\SCRX16.EX_" -> "SCRX16").
std::string moduleNameOf(std::string_view programName);
// The program's own profile: "<MODULE>.INI" in the Windows directory ("C:\WINDOWS\SCRX16.INI").
std::string programProfileName();

}  // namespace w16
