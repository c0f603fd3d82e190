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

constexpr DialogData kDialogs[] = {
    {dialog_id::kAbout, "O KVTX_WIN", 210, 80, kAbout},
    {dialog_id::kDisplay, "Wyświetlanie", 234, 176, kDisplay},
    {dialog_id::kInitialization, "Inicjalizacja", 222, 196, kInitialization},
    {dialog_id::kPasswordEntry, "Hasło", 150, 44, kPasswordEntry},
    {dialog_id::kPasswordChange, "Zmień hasło", 180, 80, kPasswordChange},
    {dialog_id::kStatusPanel, "", 80, 160, kStatusPanel},
};

}  // namespace

const DialogData* findDialog(int id) {
  for (const DialogData& dialog : kDialogs)
    if (dialog.id == id) return &dialog;
  return nullptr;
}

}  // namespace kvtx::resources
