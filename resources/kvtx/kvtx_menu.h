#pragma once
// The main menu (resource 2) and the accelerator table of kvtx.

#include <span>
#include <string_view>

namespace kvtx::resources {

enum MenuFlag : unsigned {
  kMenuChecked = 1u << 0,
  kMenuGrayed = 1u << 1,
  kMenuSeparator = 1u << 2,
};

struct MenuItem {
  std::string_view text;  // '&' marks the mnemonic, '\t' starts the shortcut text
  int id = 0;             // command id; 0 for a popup or a separator
  unsigned flags = 0;
  std::span<const MenuItem> items;  // non-empty for a popup
};

// The menu bar: one popup per entry.
std::span<const MenuItem> mainMenu();

namespace menu_id {
// The transmitter commands that can sit on the toolbar.
inline constexpr int kDisplay = 61204;         // Wyświetlanie
inline constexpr int kProgramming = 61205;     // Programowanie
inline constexpr int kCalibration = 61206;     // Kalibracja
inline constexpr int kPasswords = 61207;       // Hasła
inline constexpr int kInitialization = 61208;  // Inicjalizacja
inline constexpr int kOutputCurrent = 61209;   // Ustaw prąd wy.
inline constexpr int kRam0 = 61210;            // RAM 0
inline constexpr int kEepromLow = 61211;       // EEPROM 0x00-0xff
inline constexpr int kNoCommand = 61212;       // no handler anywhere: a disabled button
inline constexpr int kSensor = 61213;          // Czujnik
// The other menu commands.
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrint = 57607;
inline constexpr int kRecentFirst = 57616;  // four entries 57616..57619
inline constexpr int kAppExit = 57665;
inline constexpr int kText = 32786;
inline constexpr int kPort = 32774;
inline constexpr int kModeHart = 32789;
inline constexpr int kModeRs485 = 32790;
inline constexpr int kFamilyKvtx = 32794;
inline constexpr int kFamilyRqns = 32795;
inline constexpr int kRam1 = 32787;
inline constexpr int kEepromHigh = 32777;
inline constexpr int kRegistersRead = 32793;
inline constexpr int kRegistersWrite = 32792;
inline constexpr int kLineMonitor = 32778;
inline constexpr int kHartCommand = 32775;
inline constexpr int kFactorySettings = 32781;
inline constexpr int kDelta = 32782;
inline constexpr int kHelpIndex = 57666;
inline constexpr int kHelpUsing = 57667;
inline constexpr int kAppAbout = 57664;
inline constexpr int kContextHelp = 57668;
inline constexpr int kHelp = 57669;
inline constexpr int kDefaultHelp = 57670;
}  // namespace menu_id

enum class AcceleratorModifier { None, Control, Shift };

struct Accelerator {
  AcceleratorModifier modifier;
  std::string_view key;  // "N", "O", "S", "F1"
  int command;
};

std::span<const Accelerator> accelerators();

}  // namespace kvtx::resources
