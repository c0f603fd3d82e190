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

constexpr ControlData kOutputCurrent[] = {
    {K::Static, "wy", 152, 8, 12, 80, 8, kStyleRight},
    {K::Edit, "", 101, 92, 10, 48, 12},
    {K::ScrollBar, "", 123, 141, 8, 10, 16},
    {K::Static, "mA", 151, 156, 12, 20, 8},
    {K::Static, "Wyjście", 131, 8, 32, 170, 8},
    {K::PushButton, "Ustaw", 132, 8, 48, 50, 14},
    {K::PushButton, "Zeruj", 133, 66, 48, 50, 14},
    {K::DefPushButton, "Zamknij", 1, 128, 48, 50, 14},
};

constexpr ControlData kGuidedCalibration[] = {
    {K::Static, "", 133, 8, 6, 180, 8},
    {K::Edit, "", 101, 8, 20, 60, 12},
    {K::PushButton, "Wyślij", 143, 76, 19, 50, 14},
    {K::DefPushButton, "Zamknij", 1, 138, 19, 50, 14},
    {K::GroupBox, "Stan transmisji", S, 6, 40, 184, 34},
    {K::Static, "", 132, 12, 52, 172, 8},
    {K::Static, "", 131, 12, 62, 172, 8},
    {K::Static, "Wejście:", S, 8, 84, 32, 8},
    {K::Edit, "", 102, 42, 82, 84, 12, kStyleReadOnly},
    {K::PushButton, "Odczytaj", 144, 138, 81, 50, 14},
};

constexpr ControlData kCalibrationSettings[] = {
    {K::GroupBox, "Kalibracja", S, 6, 6, 116, 82},
    {K::PushButton, "all", 115, 12, 18, 40, 14},
    {K::ManualCheckBox, "wejścia", 110, 12, 38, 50, 10},
    {K::CheckBox, "odwrotnie", 119, 64, 38, 54, 10},
    {K::ManualCheckBox, "wyjścia", 111, 12, 54, 50, 10},
    {K::ManualCheckBox, "kompensacji", 114, 12, 70, 60, 10},
    {K::GroupBox, "Trymowanie", S, 128, 6, 72, 46},
    {K::RadioButton, "ustaw", 112, 134, 20, 50, 10, kStyleGroup},
    {K::RadioButton, "anuluj", 113, 134, 34, 50, 10},
    {K::DefPushButton, "OK", 1, 128, 58, 72, 14, kStyleGroup},
    {K::PushButton, "Anuluj", 2, 128, 76, 72, 14},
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

constexpr ControlData kFactoryRestore[] = {
    {K::Static, "", 133, 8, 8, 164, 8},
    {K::GroupBox, "Stan transmisji", S, 6, 22, 168, 34},
    {K::Static, "", 132, 12, 34, 156, 8},
    {K::Static, "", 131, 12, 44, 156, 8},
    {K::DefPushButton, "Zamknij", 1, 65, 62, 50, 14},
};

constexpr ControlData kDelta[] = {
    {K::Static, "Ustaw DELTA", S, 8, 10, 50, 8},
    {K::Edit, "", 101, 60, 8, 40, 12},
    {K::DefPushButton, "OK", 1, 110, 6, 50, 14},
    {K::PushButton, "Anuluj", 2, 110, 24, 50, 14},
};

constexpr ControlData kServiceCalibration[] = {
    {K::GroupBox, "Wejście", S, 6, 6, 202, 62},
    {K::Static, "100 Ohm, 0mV", S, 12, 20, 64, 8},
    {K::PushButton, "We min", 132, 82, 18, 50, 14},
    {K::Static, "300 Ohm, 80mV", S, 12, 36, 64, 8},
    {K::PushButton, "We max", 133, 82, 34, 50, 14},
    {K::Edit, "", 102, 12, 50, 120, 12, kStyleReadOnly},
    {K::PushButton, "Odczytaj", 143, 140, 49, 50, 14},
    {K::GroupBox, "Wyjście", S, 6, 72, 202, 56},
    {K::PushButton, "Ustaw 5,6", 134, 12, 86, 54, 14},
    {K::Edit, "", 103, 72, 87, 56, 12},
    {K::PushButton, "Kalibruj", 173, 140, 86, 50, 14},
    {K::PushButton, "Ustaw 18,4", 160, 12, 106, 54, 14},
    {K::Edit, "", 104, 72, 107, 56, 12},
    {K::PushButton, "Kalibruj", 174, 140, 106, 50, 14},
    {K::GroupBox, "Temperatura kompensacji", S, 6, 132, 202, 32},
    {K::PushButton, "Odczytaj", 145, 12, 144, 54, 14},
    {K::Edit, "", 105, 72, 145, 56, 12},
    {K::PushButton, "Kalibruj", 144, 140, 144, 50, 14},
    {K::GroupBox, "Info", S, 6, 168, 202, 26},
    {K::Static, "", 131, 12, 180, 190, 8},
    {K::DefPushButton, "Zamknij", 1, 216, 10, 50, 14},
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
    {dialog_id::kOutputCurrent, "Prąd wyjściowy", 186, 70, kOutputCurrent},
    {dialog_id::kGuidedCalibration, "Kalibracja wejścia", 196, 102, kGuidedCalibration},
    {dialog_id::kCalibrationSettings, "Ustawienia kalibracji", 206, 96, kCalibrationSettings},
    {dialog_id::kInitialization, "Inicjalizacja", 222, 196, kInitialization},
    {dialog_id::kPasswordEntry, "Hasło", 150, 44, kPasswordEntry},
    {dialog_id::kPasswordChange, "Zmień hasło", 180, 80, kPasswordChange},
    {dialog_id::kStatusPanel, "", 80, 160, kStatusPanel, DialogFrame::Docked},
    {dialog_id::kFactoryRestore, "", 180, 82, kFactoryRestore, DialogFrame::WithoutCaption},
    {dialog_id::kDelta, "DELTA", 168, 44, kDelta},
    {dialog_id::kServiceCalibration, "Kalibracja", 274, 200, kServiceCalibration},
};

}  // namespace

std::span<const DialogData> dialogs() { return kDialogs; }

const DialogData* findDialog(int id) {
  for (const DialogData& dialog : kDialogs)
    if (dialog.id == id) return &dialog;
  return nullptr;
}

}  // namespace kvtx::resources
