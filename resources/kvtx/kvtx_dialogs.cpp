#include "resources/kvtx/kvtx_dialogs.h"

namespace kvtx::resources {
namespace {

using K = ControlKind;
constexpr int S = kStaticId;

constexpr ControlData kAbout[] = {
    {K::Icon, "", S, 12, 12, 20, 20},
    {K::Static, "KVTX WIN Ver. 5.32", S, 44, 12, 120, 8},
    {K::Static, "uaktualnienia", S, 44, 28, 120, 8},
    {K::Static, "https://kvtx.example.org/aktualizacje", S, 44, 40, 150, 8},
    {K::DefPushButton, "Zamknij", 1, 80, 58, 50, 14},
};

constexpr ControlData kDisplay[] = {
    {K::Static, "Typ przetwornika:", S, 10, 10, 70, 8},
    {K::Edit, "", 105, 84, 8, 80, 12, kStyleReadOnly},
    {K::Static, "Nr seryjny:", S, 10, 26, 70, 8},
    {K::Edit, "", 109, 84, 24, 80, 12},
    {K::Static, "Adres:", S, 10, 42, 70, 8},
    {K::Edit, "", 107, 84, 40, 30, 12},
    {K::Static, "Czujnik:", S, 10, 58, 70, 8},
    {K::Edit, "", 106, 84, 56, 80, 12, kStyleReadOnly},
    {K::Static, "PV:", S, 10, 78, 70, 8},
    {K::Edit, "", 101, 84, 76, 80, 12, kStyleReadOnly},
    {K::Static, "Wyjście: ", S, 10, 94, 70, 8},
    {K::Edit, "", 102, 84, 92, 80, 12, kStyleReadOnly},
    {K::Static, "Temp. otocz.:", 133, 10, 110, 70, 8},
    {K::Edit, "", 103, 84, 108, 80, 12, kStyleReadOnly},
    {K::GroupBox, "Stan transmisji", S, 6, 128, 200, 40},
    {K::Static, "", 132, 12, 140, 188, 8},
    {K::Static, "", 131, 12, 152, 188, 8},
    {K::PushButton, "Stop", 143, 176, 8, 50, 14},
    {K::DefPushButton, "Zamknij", 1, 176, 28, 50, 14},
};

constexpr ControlData kInitialization[] = {
    {K::Static, "Typ przetwornika: ", 132, 10, 8, 200, 8},
    {K::Static, "Nr seryjny: ", 133, 10, 20, 200, 8},
    {K::Static, "Typ czujnika: ", 131, 10, 32, 200, 8},
    {K::Static, "Rodzaj wyjścia: ", 139, 10, 44, 200, 8},
    {K::Static, "Sygnalizacja przerwy:", 140, 10, 56, 200, 8},
    {K::Static, "Zakres min: ", 134, 10, 68, 200, 8},
    {K::Static, "Zakres max: ", 135, 10, 80, 200, 8},
    {K::Static, "Próg:", 136, 10, 92, 200, 8},
    {K::Static, "Histereza:", 137, 10, 104, 200, 8},
    {K::Static, "Filtracja:", 138, 10, 116, 200, 8},
    {K::Static, "Adres:", S, 10, 134, 30, 8},
    {K::Edit, "", 101, 42, 132, 30, 12},
    {K::GroupBox, "Transmisja", S, 6, 150, 210, 40},
    {K::Static, "Static", 143, 12, 162, 198, 8},
    {K::Static, "Static", 144, 12, 174, 198, 8},
    {K::DefPushButton, "Zamknij", 1, 166, 130, 50, 14},
};

constexpr ControlData kPasswordEntry[] = {
    {K::Static, "Podaj hasło:", S, 10, 10, 60, 8},
    {K::Edit, "", 101, 10, 22, 80, 12, kStylePassword},
    {K::DefPushButton, "OK", 1, 100, 21, 40, 14},
};

constexpr ControlData kPasswordChange[] = {
    {K::RadioButton, "serwis", 110, 10, 10, 70, 10, kStyleGroup},
    {K::RadioButton, "kalibracja", 111, 10, 22, 70, 10},
    {K::RadioButton, "programowanie", 112, 10, 34, 70, 10},
    {K::Static, "Wprowadź hasło:", S, 90, 10, 70, 8, kStyleGroup},
    {K::Edit, "", 101, 90, 22, 70, 12, kStyleLowercase},
    {K::PushButton, "Zapisz", 132, 90, 40, 50, 14},
    {K::CheckBox, "Włączona obsługa haseł", 119, 10, 60, 110, 10, kStyleGroup},
    {K::DefPushButton, "OK", 1, 130, 58, 40, 14},
};

constexpr ControlData kStatusPanel[] = {
    {K::GroupBox, "Błędy kom.", S, 4, 4, 72, 62}, {K::Static, ".", 149, 8, 16, 64, 8},
    {K::Static, ".", 150, 8, 28, 64, 8},          {K::Static, ".", 151, 8, 40, 64, 8},
    {K::Static, ".", 152, 8, 52, 64, 8},          {K::GroupBox, "Status", S, 4, 70, 72, 86},
    {K::Static, ".", 153, 8, 82, 64, 8},          {K::Static, ".", 154, 8, 94, 64, 8},
    {K::Static, ".", 155, 8, 106, 64, 8},         {K::Static, ".", 156, 8, 118, 64, 8},
    {K::Static, ".", 157, 8, 130, 64, 8},         {K::Static, ".", 158, 8, 142, 64, 8},
};

constexpr ControlData kProgramming[] = {
    {K::GroupBox, "Czujnik:", S, 6, 4, 120, 84},
    {K::RadioButton, "Pt 100", 166, 12, 16, 60, 10, kStyleGroup},
    {K::RadioButton, "Ni 100", 167, 12, 28, 60, 10},
    {K::RadioButton, "Rezystancja", 168, 12, 40, 60, 10},
    {K::RadioButton, "Napięcie", 117, 12, 52, 60, 10},
    {K::RadioButton, "'K'", 169, 80, 16, 40, 10},
    {K::RadioButton, "'J'", 170, 80, 28, 40, 10},
    {K::RadioButton, "'S'", 115, 80, 40, 40, 10},
    {K::RadioButton, "'B'", 116, 80, 52, 40, 10},
    {K::RadioButton, "'N'", 171, 80, 64, 40, 10},
    {K::RadioButton, "'T'", 128, 80, 76, 40, 10},
    {K::GroupBox, "y=f(x)", S, 6, 92, 120, 26},
    {K::RadioButton, "R", 120, 12, 104, 24, 10},
    {K::RadioButton, "U", 129, 40, 104, 24, 10},
    {K::PushButton, "tabela", 160, 76, 102, 42, 13, kStyleGroup},
    {K::GroupBox, "Zakres:", S, 6, 122, 120, 44},
    {K::Static, "min", S, 12, 136, 16, 8},
    {K::Edit, "", 102, 30, 134, 50, 12},
    {K::Static, "", 133, 82, 136, 18, 8},
    {K::ScrollBar, "", 124, 102, 134, 10, 12, kStyleVertical},
    {K::Static, "max", S, 12, 152, 16, 8},
    {K::Edit, "", 103, 30, 150, 50, 12},
    {K::Static, "", 134, 82, 152, 18, 8},
    {K::ScrollBar, "", 125, 102, 150, 10, 12, kStyleVertical},
    {K::GroupBox, "Filtr:", S, 132, 4, 120, 50},
    {K::Static, "czas:", S, 138, 18, 24, 8},
    {K::Edit, "", 106, 164, 16, 30, 12, kStyleReadOnly},
    {K::Static, "sek", S, 196, 18, 16, 8},
    {K::ScrollBar, "", 123, 214, 16, 10, 12, kStyleVertical},
    {K::Static, "Rząd:", S, 138, 38, 24, 8},
    {K::RadioButton, "'0'", 137, 164, 37, 24, 10, kStyleGroup},
    {K::RadioButton, "'1'", 138, 190, 37, 24, 10},
    {K::RadioButton, "'2'", 139, 216, 37, 24, 10},
    {K::GroupBox, "Próg:", S, 132, 58, 120, 76},
    {K::Static, "wartość:", S, 138, 72, 34, 8},
    {K::Edit, "", 104, 174, 70, 40, 12, kStyleGroup},
    {K::Static, "", 135, 216, 72, 16, 8},
    {K::ScrollBar, "", 126, 234, 70, 10, 12, kStyleVertical},
    {K::Static, "histereza:", S, 138, 88, 34, 8},
    {K::Edit, "", 105, 174, 86, 40, 12},
    {K::Static, "", 136, 216, 88, 16, 8},
    {K::ScrollBar, "", 127, 234, 86, 10, 12, kStyleVertical},
    {K::CheckBox, "On/off", 119, 138, 106, 40, 10},
    {K::RadioButton, "min", 121, 190, 104, 34, 10, kStyleGroup},
    {K::RadioButton, "max", 122, 190, 118, 34, 10},
    {K::GroupBox, "Sygn. przerwy", S, 258, 4, 70, 40},
    {K::RadioButton, "na max", 140, 264, 16, 56, 10, kStyleGroup},
    {K::RadioButton, "na min", 141, 264, 28, 56, 10},
    {K::GroupBox, "Adres:", S, 258, 48, 70, 28},
    {K::CheckBox, "", 147, 264, 60, 10, 10, kStyleGroup},
    {K::Edit, "", 101, 280, 58, 30, 12, kStyleReadOnly},
    {K::GroupBox, "Ilość czujników", S, 258, 80, 70, 50},
    {K::CheckBox, "aktywne", 172, 264, 92, 56, 10},
    {K::RadioButton, "1", 161, 264, 104, 24, 10, kStyleGroup},
    {K::RadioButton, "2", 162, 294, 104, 24, 10},
    {K::RadioButton, "3", 163, 264, 116, 24, 10},
    {K::RadioButton, "4", 164, 294, 116, 24, 10},
    {K::PushButton, "RQNS_WY", 144, 258, 134, 70, 14, kStyleGroup},
    {K::Static, "Typ przetwornika: ", 131, 132, 140, 190, 8},
    {K::GroupBox, "Stan transmisji", S, 6, 170, 246, 36},
    {K::Static, "", 142, 12, 182, 234, 8},
    {K::Static, "", 143, 12, 194, 234, 8},
    {K::PushButton, "Wyślij", 132, 258, 172, 70, 14},
    {K::DefPushButton, "Zamknij", 2, 258, 190, 70, 14},
};

// Ten rows of point number, x and y; a row is 8 units (13 pixels) high from 13 units (21
// pixels) down, so that a click picks its row by the pixel.
constexpr ControlData kCharacteristicTable[] = {
    {K::Static, "Nr", S, 22, 4, 16, 8},
    {K::Static, "x", S, 40, 4, 56, 8},
    {K::Static, "y", S, 100, 4, 56, 8},
    {K::Static, "", 176, 22, 13, 16, 8},
    {K::Static, "", 150, 40, 13, 58, 8},
    {K::Static, "", 170, 100, 13, 58, 8},
    {K::Static, "", 177, 22, 21, 16, 8},
    {K::Static, "", 151, 40, 21, 58, 8},
    {K::Static, "", 171, 100, 21, 58, 8},
    {K::Static, "", 178, 22, 29, 16, 8},
    {K::Static, "", 152, 40, 29, 58, 8},
    {K::Static, "", 172, 100, 29, 58, 8},
    {K::Static, "", 179, 22, 37, 16, 8},
    {K::Static, "", 153, 40, 37, 58, 8},
    {K::Static, "", 173, 100, 37, 58, 8},
    {K::Static, "", 180, 22, 45, 16, 8},
    {K::Static, "", 154, 40, 45, 58, 8},
    {K::Static, "", 174, 100, 45, 58, 8},
    {K::Static, "", 181, 22, 53, 16, 8},
    {K::Static, "", 155, 40, 53, 58, 8},
    {K::Static, "", 175, 100, 53, 58, 8},
    {K::Static, "", 202, 22, 61, 16, 8},
    {K::Static, "", 156, 40, 61, 58, 8},
    {K::Static, "", 198, 100, 61, 58, 8},
    {K::Static, "", 203, 22, 69, 16, 8},
    {K::Static, "", 157, 40, 69, 58, 8},
    {K::Static, "", 199, 100, 69, 58, 8},
    {K::Static, "", 204, 22, 77, 16, 8},
    {K::Static, "", 158, 40, 77, 58, 8},
    {K::Static, "", 200, 100, 77, 58, 8},
    {K::Static, "", 205, 22, 85, 16, 8},
    {K::Static, "", 169, 40, 85, 58, 8},
    {K::Static, "", 201, 100, 85, 58, 8},
    {K::ScrollBar, "", 123, 162, 12, 10, 82, kStyleVertical},
    {K::Static, "Punkt:", S, 180, 8, 30, 8},
    {K::Static, "", 206, 212, 8, 30, 8},
    {K::Static, "x:", S, 180, 24, 10, 8},
    {K::Edit, "", 101, 192, 22, 60, 12},
    {K::Static, "y:", S, 180, 40, 10, 8},
    {K::Edit, "", 102, 192, 38, 60, 12},
    {K::Static, "Ilość punktów:", S, 180, 58, 50, 8},
    {K::Edit, "", 103, 232, 56, 20, 12},
    {K::GroupBox, "Stan transmisji", S, 6, 100, 166, 36},
    {K::Static, "", 142, 12, 112, 154, 8},
    {K::Static, "", 143, 12, 124, 154, 8},
    {K::PushButton, "Wyślij", 132, 180, 76, 72, 13},
    {K::PushButton, "Odczytaj", 133, 180, 92, 72, 13},
    {K::PushButton, "Wyczyść tablice", 134, 180, 108, 72, 13},
    {K::DefPushButton, "Zamknij", 2, 180, 124, 72, 13},
};

constexpr ControlData kRs485Settings[] = {
    {K::GroupBox, "Prędkość", S, 6, 4, 70, 76},
    {K::RadioButton, "1200", 122, 12, 16, 56, 10, kStyleGroup},
    {K::RadioButton, "4800", 137, 12, 28, 56, 10},
    {K::RadioButton, "9600", 138, 12, 40, 56, 10},
    {K::RadioButton, "19200", 139, 12, 52, 56, 10},
    {K::RadioButton, "38400", 140, 12, 64, 56, 10},
    {K::GroupBox, "Parzystość", S, 82, 4, 84, 40},
    {K::RadioButton, "paity ODD", 118, 88, 16, 72, 10, kStyleGroup},
    {K::RadioButton, "parity off", 120, 88, 28, 72, 10},
    {K::PushButton, "Programuj KVTX", 132, 82, 50, 84, 14, kStyleGroup},
    {K::Static, "", 131, 82, 70, 84, 8},
    {K::DefPushButton, "Ustaw", 1, 6, 86, 70, 14},
    {K::PushButton, "Zamknij", 2, 96, 86, 70, 14},
};

constexpr ControlData kRegistersRead[] = {
    {K::Static, "Adres start", S, 6, 8, 50, 8},
    {K::Edit, "", 101, 58, 6, 40, 12},
    {K::Static, "Adres koniec", S, 6, 24, 50, 8},
    {K::Edit, "", 102, 58, 22, 40, 12},
    {K::Static, "Adres:", S, 150, 8, 26, 8},
    {K::Edit, "", 104, 178, 6, 30, 12},
    {K::Edit, "", 103, 6, 40, 228, 60, kStyleReadOnly | kStyleMultiLine},
    {K::DefPushButton, "Odczytaj", 132, 6, 106, 64, 14},
    {K::PushButton, "Float_to_int", 133, 76, 106, 64, 14},
    {K::PushButton, "Zamknij", 2, 170, 106, 64, 14},
};

constexpr ControlData kRegistersWrite[] = {
    {K::Static, "Adres start", S, 6, 8, 50, 8},
    {K::Edit, "", 101, 58, 6, 40, 12},
    {K::Static, "", 131, 6, 24, 50, 8},
    {K::Edit, "", 102, 58, 22, 40, 12, kStyleReadOnly},
    {K::Static, "Adres:", S, 150, 8, 26, 8},
    {K::Edit, "", 104, 178, 6, 30, 12},
    {K::Static, "Dane:", S, 6, 40, 50, 8},
    {K::Edit, "", 103, 6, 50, 150, 50, kStyleMultiLine},
    {K::GroupBox, "Zapisz:", S, 162, 40, 72, 40},
    {K::RadioButton, "1 rejestr", 110, 168, 52, 60, 10, kStyleGroup},
    {K::RadioButton, "4 rejestry", 111, 168, 64, 60, 10},
    {K::CheckBox, "EEPROM", 119, 168, 86, 60, 10, kStyleGroup},
    {K::DefPushButton, "Wyslij", 132, 6, 106, 64, 14},
    {K::PushButton, "Zamknij", 2, 170, 106, 64, 14},
};

constexpr ControlData kRqnsOutput[] = {
    {K::Static, "Ustaw wyjście:", S, 10, 8, 80, 8},
    {K::RadioButton, "0...20mA", 110, 16, 22, 60, 10, kStyleGroup},
    {K::RadioButton, "4...20mA", 111, 16, 34, 60, 10},
    {K::RadioButton, "0...5mA", 112, 16, 46, 60, 10},
    {K::RadioButton, "0...10V", 113, 16, 58, 60, 10},
    {K::DefPushButton, "OK", 1, 96, 20, 50, 14, kStyleGroup},
    {K::PushButton, "Zamknij", 2, 96, 40, 50, 14},
};

constexpr DialogData kDialogs[] = {
    {dialog_id::kAbout, "O KVTX_WIN", 210, 80, kAbout},
    {dialog_id::kDisplay, "Wyświetlanie", 234, 176, kDisplay},
    {dialog_id::kProgramming, "Programowanie", 334, 212, kProgramming},
    {dialog_id::kInitialization, "Inicjalizacja", 222, 196, kInitialization},
    {dialog_id::kPasswordEntry, "Hasło", 150, 44, kPasswordEntry},
    {dialog_id::kPasswordChange, "Zmień hasło", 180, 80, kPasswordChange},
    {dialog_id::kStatusPanel, "", 80, 160, kStatusPanel},
    {dialog_id::kCharacteristicTable, "y=f(x)", 258, 142, kCharacteristicTable},
    {dialog_id::kRs485Settings, "RS485", 172, 106, kRs485Settings},
    {dialog_id::kRegistersRead, "Rejestry - odczyt", 240, 126, kRegistersRead},
    {dialog_id::kRegistersWrite, "Rejestry - zapis", 240, 126, kRegistersWrite},
    {dialog_id::kRqnsOutput, "RQNS_wyjście", 152, 76, kRqnsOutput},
};

}  // namespace

std::span<const DialogData> dialogs() { return kDialogs; }

const DialogData* findDialog(int id) {
  for (const DialogData& dialog : kDialogs)
    if (dialog.id == id) return &dialog;
  return nullptr;
}

}  // namespace kvtx::resources
