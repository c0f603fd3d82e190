/*
 * Holds the menu and the keyboard shortcuts as constant tables and hands them out as views. Popups
 * are built from the inside out, because an entry refers to the array of its submenu, which must
 * be declared before it. The arrays have static storage, so the views stay valid for the whole
 * run, and menuTemplate() and acceleratorTable() turn them into the framework's forms.
 */
#include "resources/kvtx/kvtx_menu.h"

namespace kvtx::resources {
namespace {

using namespace menu_id;

// The flag makes the separator when the menu is converted; the empty text alone would not.
constexpr MenuItem kSeparator{"", 0, kMenuSeparator, {}};

// The part after the tab is only displayed. The key itself works through kAccelerators, so change
// both together.
constexpr MenuItem kFile[] = {
    {"&Nowe\tCtrl+N", kFileNew},
    {"&Pobierz...\tCtrl+O", kFileOpen},
    {"Za&chowaj\tCtrl+S", kFileSave},
    {"Zac&howaj jako...", kFileSaveAs},
    kSeparator,
    {"&Drukuj", kFilePrint},
    kSeparator,
    {"Poprzednie", kRecentFirst, kMenuGrayed},
    kSeparator,
    {"&Wyjście", kAppExit},
};

constexpr MenuItem kTransmitter[] = {
    {"&Inicjalizacja", kInitialization},
    {"&Wyświetlanie", kDisplay},
    {"P&rogramowanie", kProgramming},
    {"&Kalibracja", kCalibration},
    {"&Czujnik", kSensor},
    {"&Tekst", kText},
    {"&Ustaw prąd wy.", kOutputCurrent},
};

// The check marks here are just the starting state; the table is constant and does not follow a
// later choice.
constexpr MenuItem kTransmission[] = {
    {"HART/RS232", kModeHart, kMenuChecked},
    {"RS 485 (MODBUS)", kModeRs485},
};

constexpr MenuItem kFamily[] = {
    {"KVTX-2X", kFamilyKvtx, kMenuChecked},
    {"RQNS-22", kFamilyRqns},
};

// A popup writes out id 0 and flags 0 to reach the fourth field; the span takes its length from
// the array.
constexpr MenuItem kSettings[] = {
    {"&Hasła", kPasswords},
    {"&Port", kPort},
    {"Transmisja", 0, 0, kTransmission},
    {"Przetwornik", 0, 0, kFamily},
};

constexpr MenuItem kRam[] = {
    {"RAM 0", kRam0},
    {"RAM 1", kRam1},
};

constexpr MenuItem kEeprom[] = {
    {"0x00-0xff", kEepromLow},
    {"0x100-0x1ff", kEepromHigh},
};

constexpr MenuItem kRegisters[] = {
    {"Odczyt", kRegistersRead, kMenuGrayed},
    {"Zapis", kRegistersWrite, kMenuGrayed},
};

constexpr MenuItem kService[] = {
    {"RAM", 0, 0, kRam},
    {"EEPROM", 0, 0, kEeprom},
    {"Rejestry (MODBUS)", 0, 0, kRegisters},
    kSeparator,
    {"&Monitor linii", kLineMonitor},
    {"&Komenda HART", kHartCommand},
    {"&Ustawienia fabryczne", kFactorySettings},
    {"Ustaw DELTA", kDelta},
};

constexpr MenuItem kHelpMenu[] = {
    {"&Skorowidz", kHelpIndex},
    {"&Korzystanie z", kHelpUsing},
    kSeparator,
    {"&O KVTX WIN...", kAppAbout},
};

constexpr MenuItem kMenuBar[] = {
    {"&Dane konfiguracyjne", 0, 0, kFile}, {"Prze&twornik", 0, 0, kTransmitter},
    {"&Ustawienia", 0, 0, kSettings},      {"&Serwis", 0, 0, kService},
    {"Pomo&c", 0, 0, kHelpMenu},
};

// Letters must be capitals, because acceleratorTable() uses the character code as the virtual key.
constexpr Accelerator kAccelerators[] = {
    {AcceleratorModifier::Control, "N", kFileNew},
    {AcceleratorModifier::Control, "O", kFileOpen},
    {AcceleratorModifier::Control, "S", kFileSave},
    {AcceleratorModifier::None, "F1", kHelp},
    {AcceleratorModifier::Shift, "F1", kContextHelp},
};

}  // namespace

std::span<const MenuItem> mainMenu() { return kMenuBar; }
std::span<const Accelerator> accelerators() { return kAccelerators; }

}  // namespace kvtx::resources
