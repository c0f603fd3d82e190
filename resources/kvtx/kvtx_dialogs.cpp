/*
 * Holds the dialog templates as constant tables: an array of controls for each dialog, and
 * kDialogs, which joins each array to an id, caption, kind and size. Callers take one template
 * from findDialog or the whole list from dialogs; both hand out the same read-only data, and no
 * window is created here. A control row gives kind, text, id, x, y, width, height and sometimes a
 * style, measured in dialog units. Row order matters, because a radio group runs from one
 * kStyleGroup row to the next.
 */
#include "resources/kvtx/kvtx_dialogs.h"

namespace kvtx::resources {
namespace {

using K = ControlKind;
// The id shared by controls that need no id of their own, mostly fixed labels and frames. Since
// many rows of a dialog carry it, it cannot single one out: a label whose text or visibility has
// to change needs its own id, as kTemperatureLabel has in kDisplay.
constexpr int S = kStaticId;

// Apart from the button, the rows use the shared id, so their texts are changed here and not by
// looking a control up. The icon row has no text either; it only reserves a square of 20 x 20
// units to the left of the lines, which start at x 44.
constexpr ControlData kAbout[] = {
    {K::Icon, "", S, 12, 12, 20, 20},
    {K::Static, "KVTX WIN Ver. 5.32", S, 44, 12, 120, 8},
    {K::Static, "uaktualnienia", S, 44, 28, 120, 8},
    {K::Static, "https://kvtx.example.org/aktualizacje", S, 44, 40, 150, 8},
    {K::DefPushButton, "Zamknij", 1, 80, 58, 50, 14},
};

namespace display = display_id;
// Serial number and address are the two fields left open for typing; the other five edits are
// read-only and just show values. The temperature label has its own id, so it can be changed or
// hidden together with its field. The start/stop button begins with the text "Stop", which fits a
// display that is already running when it opens; the status and error lines begin empty.
constexpr ControlData kDisplay[] = {
    {K::Static, "Typ przetwornika:", S, 10, 10, 70, 8},
    {K::Edit, "", display::kModel, 84, 8, 80, 12, kStyleReadOnly},
    {K::Static, "Nr seryjny:", S, 10, 26, 70, 8},
    {K::Edit, "", display::kSerial, 84, 24, 80, 12},
    {K::Static, "Adres:", S, 10, 42, 70, 8},
    {K::Edit, "", display::kAddress, 84, 40, 30, 12},
    {K::Static, "Czujnik:", S, 10, 58, 70, 8},
    {K::Edit, "", display::kSensor, 84, 56, 80, 12, kStyleReadOnly},
    {K::Static, "PV:", S, 10, 78, 70, 8},
    {K::Edit, "", display::kPrimaryValue, 84, 76, 80, 12, kStyleReadOnly},
    {K::Static, "Wyjście: ", S, 10, 94, 70, 8},
    {K::Edit, "", display::kOutputValue, 84, 92, 80, 12, kStyleReadOnly},
    {K::Static, "Temp. otocz.:", display::kTemperatureLabel, 10, 110, 70, 8},
    {K::Edit, "", display::kTemperature, 84, 108, 80, 12, kStyleReadOnly},
    {K::GroupBox, "Stan transmisji", S, 6, 128, 200, 40},
    {K::Static, "", display::kStatusLine, 12, 140, 188, 8},
    {K::Static, "", display::kErrorLine, 12, 152, 188, 8},
    {K::PushButton, "Stop", display::kStartStop, 176, 8, 50, 14},
    {K::DefPushButton, "Zamknij", 1, 176, 28, 50, 14},
};

namespace console = hart_console_id;
// Two separate work areas share the dialog: the instruction with its send button on the left, the
// number conversion with its two buttons on the right. Both edits carry the lowercase style, so
// code reading them should expect hex digits as a...f. The default button is "Wyślij" with an id
// of its own, and closing is 2 here, where many other dialogs close with 1.
constexpr ControlData kHartConsole[] = {
    {K::GroupBox, "Instrukcja HART", S, 6, 4, 200, 140},
    {K::MultilineEdit, "", console::kInstruction, 12, 16, 188, 122, kStyleLowercase},
    {K::GroupBox, "Konwersja", S, 212, 4, 120, 140},
    {K::MultilineEdit, "", console::kConversion, 218, 16, 108, 122, kStyleLowercase},
    {K::DefPushButton, "Wyślij", console::kSend, 6, 150, 54, 14},
    {K::PushButton, "-> float", console::kToFloat, 212, 150, 54, 14},
    {K::PushButton, "-> HART", console::kToHart, 278, 150, 54, 14},
    {K::PushButton, "Zamknij", 2, 146, 150, 54, 14},
};

// The height of the drop list, 120, counts the opened list as Windows does, not just the closed
// field. That is why 22 + 120 = 142 may reach past the dialog's 76 units and past the buttons at
// 54; cutting it to the visible height would leave no room for the list of ports.
constexpr ControlData kPort[] = {
    {K::Static, "Wybierz port komunikacyjny", S, 10, 8, 140, 8},
    {K::DropList, "", port_id::kCombo, 10, 22, 80, 120},
    {K::DefPushButton, "OK", 1, 10, 54, 50, 14},
    {K::PushButton, "Anuluj", 2, 100, 54, 50, 14},
};

namespace output = output_current_id;
// The label and the unit have their own ids, so "wy" and "mA" are only starting texts that code
// can replace. The scroll bar belongs to the edit: it starts one unit after the edit ends (92 + 48
// = 140) and spans 8 to 24 around the edit's 10 to 22. Move the two together.
constexpr ControlData kOutputCurrent[] = {
    {K::StaticRight, "wy", output::kLabel, 8, 12, 80, 8},
    {K::Edit, "", output::kValue, 92, 10, 48, 12},
    {K::ScrollBarVertical, "", output::kScrollBar, 141, 8, 10, 16},
    {K::Static, "mA", output::kUnit, 156, 12, 20, 8},
    {K::Static, "Wyjście", output::kStatusLine, 8, 32, 170, 8},
    {K::PushButton, "Ustaw", output::kSet, 8, 48, 50, 14},
    {K::PushButton, "Zeruj", output::kRelease, 66, 48, 50, 14},
    {K::DefPushButton, "Zamknij", 1, 128, 48, 50, 14},
};

namespace guided = guided_calibration_id;
// The instruction line starts empty and has its own id, so the same layout can serve successive
// steps with different prompts. The upper edit takes the value to send; the lower one, filled
// after "Odczytaj", is read-only, which keeps a measured input from being mistaken for an entry.
constexpr ControlData kGuidedCalibration[] = {
    {K::Static, "", guided::kInstruction, 8, 6, 180, 8},
    {K::Edit, "", guided::kValue, 8, 20, 60, 12},
    {K::PushButton, "Wyślij", guided::kSend, 76, 19, 50, 14},
    {K::DefPushButton, "Zamknij", 1, 138, 19, 50, 14},
    {K::GroupBox, "Stan transmisji", S, 6, 40, 184, 34},
    {K::Static, "", guided::kStatusLine, 12, 52, 172, 8},
    {K::Static, "", guided::kErrorLine, 12, 62, 172, 8},
    {K::Static, "Wejście:", S, 8, 84, 32, 8},
    {K::Edit, "", guided::kInput, 42, 82, 84, 12, kStyleReadOnly},
    {K::PushButton, "Odczytaj", guided::kReadInput, 138, 81, 50, 14},
};

namespace stages = calibration_settings_id;
// The three stage boxes are of the manual kind, while "odwrotnie" is an ordinary check box, so
// take care which row is copied when adding one. The two trim radio buttons form one group, opened
// by kStyleGroup on "ustaw" and closed by the same style on OK; without the second mark the group
// would run on into the buttons.
constexpr ControlData kCalibrationSettings[] = {
    {K::GroupBox, "Kalibracja", S, 6, 6, 116, 82},
    {K::PushButton, "all", stages::kAll, 12, 18, 40, 14},
    {K::ManualCheckBox, "wejścia", stages::kInput, 12, 38, 50, 10},
    {K::CheckBox, "odwrotnie", stages::kReverse, 64, 38, 54, 10},
    {K::ManualCheckBox, "wyjścia", stages::kOutput, 12, 54, 50, 10},
    {K::ManualCheckBox, "kompensacji", stages::kCompensation, 12, 70, 60, 10},
    {K::GroupBox, "Trymowanie", S, 128, 6, 72, 46},
    {K::RadioButton, "ustaw", stages::kSetTrim, 134, 20, 50, 10, kStyleGroup},
    {K::RadioButton, "anuluj", stages::kCancelTrim, 134, 34, 50, 10},
    {K::DefPushButton, "OK", 1, 128, 58, 72, 14, kStyleGroup},
    {K::PushButton, "Anuluj", 2, 128, 76, 72, 14},
};

// The readout is a multiline edit so that progress can run over several lines, and read-only so
// that typing cannot alter it. The button is centred by its numbers: (166 - 50) / 2 = 58, which
// has to be worked out again if the dialog's width changes.
constexpr ControlData kMemoryReadout[] = {
    {K::MultilineEdit, "", memory_readout_id::kProgress, 8, 8, 150, 40, kStyleReadOnly},
    {K::GroupBox, "Stan transmisji", S, 6, 54, 154, 24},
    {K::Static, "", memory_readout_id::kStatusLine, 12, 64, 142, 8},
    {K::DefPushButton, "Zamknij", 1, 58, 84, 50, 14},
};

namespace initialization = initialization_id;
// Each of the ten upper lines is a single static, 200 units wide, that holds the label and has
// room for the value after it. Code that sets such a line must therefore supply the label again;
// the texts of outputTypeText, which start with "Rodzaj wyjścia:" themselves, suit this. The lines
// are 12 units apart, from 8 to 116, and the address is the only entry field.
constexpr ControlData kInitialization[] = {
    {K::Static, "Typ przetwornika: ", initialization::kModel, 10, 8, 200, 8},
    {K::Static, "Nr seryjny: ", initialization::kSerial, 10, 20, 200, 8},
    {K::Static, "Typ czujnika: ", initialization::kSensor, 10, 32, 200, 8},
    {K::Static, "Rodzaj wyjścia: ", initialization::kOutput, 10, 44, 200, 8},
    {K::Static, "Sygnalizacja przerwy:", initialization::kBreak, 10, 56, 200, 8},
    {K::Static, "Zakres min: ", initialization::kRangeMin, 10, 68, 200, 8},
    {K::Static, "Zakres max: ", initialization::kRangeMax, 10, 80, 200, 8},
    {K::Static, "Próg:", initialization::kThreshold, 10, 92, 200, 8},
    {K::Static, "Histereza:", initialization::kHysteresis, 10, 104, 200, 8},
    {K::Static, "Filtracja:", initialization::kFilter, 10, 116, 200, 8},
    {K::Static, "Adres:", S, 10, 134, 30, 8},
    {K::Edit, "", initialization::kAddress, 42, 132, 30, 12},
    {K::GroupBox, "Transmisja", S, 6, 150, 210, 40},
    {K::Static, "Static", initialization::kStatusLine, 12, 162, 198, 8},
    {K::Static, "Static", initialization::kErrorLine, 12, 174, 198, 8},
    {K::DefPushButton, "Zamknij", 1, 166, 130, 50, 14},
};

namespace password = password_id;
// The password style hides what is typed. There is no cancel button: the one button is OK with id
// 1, so code that opens this dialog must also expect an empty entry, or a dialog closed by other
// means.
constexpr ControlData kPasswordEntry[] = {
    {K::Static, "Podaj hasło:", S, 10, 10, 60, 8},
    {K::Edit, "", password::kPassword, 10, 22, 80, 12, kStylePassword},
    {K::DefPushButton, "OK", 1, 100, 21, 40, 14},
};

// The three levels are one radio group, so a single level is chosen for the password being
// entered. The group ends at the label "Wprowadź hasło:", which carries kStyleGroup for that
// reason alone, though it is only a text. "Zapisz" has its own id and is separate from OK, so a
// password can be saved for one level after another while the dialog stays open.
constexpr ControlData kPasswordChange[] = {
    {K::RadioButton, "serwis", password::kLevelSerwis, 10, 10, 70, 10, kStyleGroup},
    {K::RadioButton, "kalibracja", password::kLevelKalibracja, 10, 22, 70, 10},
    {K::RadioButton, "programowanie", password::kLevelProgramowanie, 10, 34, 70, 10},
    {K::Static, "Wprowadź hasło:", S, 90, 10, 70, 8, kStyleGroup},
    {K::Edit, "", password::kPassword, 90, 22, 70, 12, kStyleLowercase},
    {K::PushButton, "Zapisz", password::kSave, 90, 40, 50, 14},
    {K::CheckBox, "Włączona obsługa haseł", password::kHandling, 10, 60, 110, 10, kStyleGroup},
    {K::DefPushButton, "OK", 1, 130, 58, 40, 14},
};

namespace sensor = sensor_id;
// The four lines are statics with their own ids, wide enough (180 units) for a value to follow the
// label inside the same control. Setting one replaces the whole text, label included. The number
// itself is not edited here; the button leads to a separate entry, for which kSensorSerial has the
// field.
constexpr ControlData kSensor[] = {
    {K::Static, "Numer seryjny czujnika:", sensor::kSerialLine, 10, 10, 180, 8},
    {K::Static, "Wartość minimalna:", sensor::kLowerLimit, 10, 26, 180, 8},
    {K::Static, "Wartość maksymalna:", sensor::kUpperLimit, 10, 38, 180, 8},
    {K::Static, "Rozpietość minimalna:", sensor::kMinimumSpan, 10, 50, 180, 8},
    {K::PushButton, "Zmień numer czujnika", sensor::kChangeSerial, 10, 68, 90, 14},
    {K::DefPushButton, "Zamknij", 1, 140, 68, 50, 14},
};

// "Zapisz" and OK are different commands: the first has its own id, the second is the default
// button with id 1. Code must not treat OK as a request to save merely because it is the button
// that the Enter key picks in a Windows dialog.
constexpr ControlData kSensorSerial[] = {
    {K::Static, "Podaj nowy numer:", S, 10, 10, 70, 8},
    {K::Edit, "", sensor_serial_id::kNumber, 10, 22, 80, 12},
    {K::PushButton, "Zapisz", sensor_serial_id::kSave, 110, 8, 50, 14},
    {K::DefPushButton, "OK", 1, 110, 26, 50, 14},
};

namespace text_memo = text_memo_id;
// The status line starts as a single dot, which stands there until code sets a real text. The
// close button is the default one but has id 2, the Windows number for cancel, so a handler that
// waits for 1 would not see it.
constexpr ControlData kTextMemo[] = {
    {K::Static, "Tekst:", S, 10, 10, 30, 8},
    {K::Edit, "", text_memo::kText, 42, 8, 120, 12},
    {K::Static, ".", text_memo::kStatusLine, 10, 28, 152, 8},
    {K::PushButton, "Wyślij", text_memo::kSend, 42, 44, 50, 14},
    {K::DefPushButton, "Zamknij", 2, 112, 44, 50, 14},
};

namespace line_monitor = line_monitor_id;
// The monitor edit is not read-only, unlike the result fields of other dialogs, so its content can
// be changed by typing. The status text is 20 units high instead of the usual 8, which leaves room
// for two lines; it still ends at 148, inside the frame that ends at 152.
constexpr ControlData kLineMonitor[] = {
    {K::MultilineEdit, "", line_monitor::kMonitor, 6, 6, 228, 110},
    {K::GroupBox, "Stan transmisji", S, 6, 120, 160, 32},
    {K::Static, "", line_monitor::kStatusLine, 12, 128, 148, 20},
    {K::PushButton, "Stop", line_monitor::kStartStop, 180, 122, 54, 14},
    {K::DefPushButton, "Zamknij", 1, 180, 138, 54, 14},
};

namespace restore = factory_restore_id;
// This template is used without a caption, so the first line, empty here, is the place to tell the
// user which action is running. Status and error each have a line of their own, and an error need
// not overwrite the status. The button is centred: (180 - 50) / 2 = 65.
constexpr ControlData kFactoryRestore[] = {
    {K::Static, "", restore::kAction, 8, 8, 164, 8},
    {K::GroupBox, "Stan transmisji", S, 6, 22, 168, 34},
    {K::Static, "", restore::kStatusLine, 12, 34, 156, 8},
    {K::Static, "", restore::kErrorLine, 12, 44, 156, 8},
    {K::DefPushButton, "Zamknij", 1, 65, 62, 50, 14},
};

// OK and "Anuluj" use 1 and 2, the Windows numbers for accepting and cancelling, as in kPort and
// kCalibrationSettings. The value should be read only when the dialog ends with 1.
constexpr ControlData kDelta[] = {
    {K::Static, "Ustaw DELTA", S, 8, 10, 50, 8},
    {K::Edit, "", delta_id::kValue, 60, 8, 40, 12},
    {K::DefPushButton, "OK", 1, 110, 6, 50, 14},
    {K::PushButton, "Anuluj", 2, 110, 24, 50, 14},
};

namespace service = service_calibration_id;
// Several buttons have the same text, "Odczytaj" twice and "Kalibruj" three times, so only the id
// tells which quantity is meant. Each output point is a row of its own: set the current, type the
// value into the edit, then calibrate; the ids ending in A and B must stay paired within a row.
// The input field is read-only, whereas the temperature field can be typed into. All of them
// report through the one line in the "Info" frame.
constexpr ControlData kServiceCalibration[] = {
    {K::GroupBox, "Wejście", S, 6, 6, 202, 62},
    {K::Static, "100 Ohm, 0mV", S, 12, 20, 64, 8},
    {K::PushButton, "We min", service::kInputLow, 82, 18, 50, 14},
    {K::Static, "300 Ohm, 80mV", S, 12, 36, 64, 8},
    {K::PushButton, "We max", service::kInputHigh, 82, 34, 50, 14},
    {K::Edit, "", service::kInput, 12, 50, 120, 12, kStyleReadOnly},
    {K::PushButton, "Odczytaj", service::kReadInput, 140, 49, 50, 14},
    {K::GroupBox, "Wyjście", S, 6, 72, 202, 56},
    {K::PushButton, "Ustaw 5,6", service::kSetPointA, 12, 86, 54, 14},
    {K::Edit, "", service::kValueA, 72, 87, 56, 12},
    {K::PushButton, "Kalibruj", service::kCalibratePointA, 140, 86, 50, 14},
    {K::PushButton, "Ustaw 18,4", service::kSetPointB, 12, 106, 54, 14},
    {K::Edit, "", service::kValueB, 72, 107, 56, 12},
    {K::PushButton, "Kalibruj", service::kCalibratePointB, 140, 106, 50, 14},
    {K::GroupBox, "Temperatura kompensacji", S, 6, 132, 202, 32},
    {K::PushButton, "Odczytaj", service::kReadTemperature, 12, 144, 54, 14},
    {K::Edit, "", service::kTemperature, 72, 145, 56, 12},
    {K::PushButton, "Kalibruj", service::kCalibrateTemperature, 140, 144, 50, 14},
    {K::GroupBox, "Info", S, 6, 168, 202, 26},
    {K::Static, "", service::kLine, 12, 180, 190, 8},
    {K::DefPushButton, "Zamknij", 1, 216, 10, 50, 14},
};

namespace panel = status_panel_id;
// A docked panel and not a dialog to be answered, hence no button at all. Each flag has its own
// line, 12 units below the one before, and starts as a dot until code writes its state. The lower
// frame ends at 156 of the panel's 160 units, so one more flag needs a taller frame and a taller
// entry in kDialogs.
constexpr ControlData kStatusPanel[] = {
    {K::GroupBox, "Błędy kom.", S, 4, 4, 72, 62},
    {K::Static, ".", panel::kParity, 8, 16, 64, 8},
    {K::Static, ".", panel::kOverrun, 8, 28, 64, 8},
    {K::Static, ".", panel::kFraming, 8, 40, 64, 8},
    {K::Static, ".", panel::kChecksum, 8, 52, 64, 8},
    {K::GroupBox, "Status", S, 4, 70, 72, 86},
    {K::Static, ".", panel::kMalfunction, 8, 82, 64, 8},
    {K::Static, ".", panel::kConfigChanged, 8, 94, 64, 8},
    {K::Static, ".", panel::kColdStart, 8, 106, 64, 8},
    {K::Static, ".", panel::kOutputFixed, 8, 118, 64, 8},
    {K::Static, ".", panel::kBreak, 8, 130, 64, 8},
    {K::Static, ".", panel::kOutOfRange, 8, 142, 64, 8},
};

namespace programming = programming_id;
// The sensor choice is one radio group across two frames: it opens at "Pt 100", takes in the
// thermocouples and the R and U tables, and closes at the button "tabela". A kStyleGroup on any
// row between would allow two sensors at once. Frames do not separate groups; only the style does,
// which is why the rows after the other radio sets carry it too. The bars for min and max touch,
// 132 + 16 = 148, so the two rows cannot move closer. The ids for counts 2 and 3 are reckoned from
// kCount1 and must stay free.
constexpr ControlData kProgramming[] = {
    {K::GroupBox, "Czujnik:", S, 6, 4, 120, 84},
    {K::RadioButton, "Pt 100", programming::kPt100, 12, 16, 60, 10, kStyleGroup},
    {K::RadioButton, "Ni 100", programming::kNi100, 12, 28, 60, 10},
    {K::RadioButton, "Rezystancja", programming::kResistance, 12, 40, 60, 10},
    {K::RadioButton, "Napięcie", programming::kVoltage, 12, 52, 60, 10},
    {K::RadioButton, "'K'", programming::kThermocoupleK, 80, 16, 40, 10},
    {K::RadioButton, "'J'", programming::kThermocoupleJ, 80, 28, 40, 10},
    {K::RadioButton, "'S'", programming::kThermocoupleS, 80, 40, 40, 10},
    {K::RadioButton, "'B'", programming::kThermocoupleB, 80, 52, 40, 10},
    {K::RadioButton, "'N'", programming::kThermocoupleN, 80, 64, 40, 10},
    {K::RadioButton, "'T'", programming::kThermocoupleT, 80, 76, 40, 10},
    {K::GroupBox, "y=f(x)", S, 6, 92, 120, 26},
    {K::RadioButton, "R", programming::kTableResistance, 12, 104, 24, 10},
    {K::RadioButton, "U", programming::kTableVoltage, 40, 104, 24, 10},
    {K::PushButton, "tabela", programming::kTableButton, 76, 102, 42, 13, kStyleGroup},
    {K::GroupBox, "Zakres:", S, 6, 122, 120, 44},
    {K::Static, "min", S, 12, 136, 16, 8},
    {K::Edit, "", programming::kRangeMin, 30, 134, 50, 12},
    {K::Static, "", programming::kRangeMinUnit, 82, 136, 18, 8},
    {K::ScrollBarVertical, "", programming::kRangeMinBar, 102, 132, 8, 16},
    {K::Static, "max", S, 12, 152, 16, 8},
    {K::Edit, "", programming::kRangeMax, 30, 150, 50, 12},
    {K::Static, "", programming::kRangeMaxUnit, 82, 152, 18, 8},
    {K::ScrollBarVertical, "", programming::kRangeMaxBar, 102, 148, 8, 16},
    {K::GroupBox, "Filtr:", S, 132, 4, 120, 50},
    {K::Static, "czas:", S, 138, 18, 24, 8},
    {K::Edit, "", programming::kFilterTime, 164, 16, 30, 12, kStyleReadOnly},
    {K::Static, "sek", S, 196, 18, 16, 8},
    {K::ScrollBarVertical, "", programming::kFilterBar, 214, 14, 8, 16},
    {K::Static, "Rząd:", S, 138, 38, 24, 8},
    {K::RadioButton, "'0'", programming::kOrder0, 164, 37, 24, 10, kStyleGroup},
    {K::RadioButton, "'1'", programming::kOrder1, 190, 37, 24, 10},
    {K::RadioButton, "'2'", programming::kOrder2, 216, 37, 24, 10},
    {K::GroupBox, "Próg:", S, 132, 58, 120, 76},
    {K::Static, "wartość:", S, 138, 72, 34, 8},
    {K::Edit, "", programming::kThreshold, 174, 70, 40, 12, kStyleGroup},
    {K::Static, "", programming::kThresholdUnit, 216, 72, 16, 8},
    {K::ScrollBarVertical, "", programming::kThresholdBar, 234, 68, 8, 16},
    {K::Static, "histereza:", S, 138, 88, 34, 8},
    {K::Edit, "", programming::kHysteresis, 174, 86, 40, 12},
    {K::Static, "", programming::kHysteresisUnit, 216, 88, 16, 8},
    {K::ScrollBarVertical, "", programming::kHysteresisBar, 234, 84, 8, 16},
    {K::CheckBox, "On/off", programming::kThresholdOn, 138, 106, 40, 10},
    {K::RadioButton, "min", programming::kBelow, 190, 104, 34, 10, kStyleGroup},
    {K::RadioButton, "max", programming::kAbove, 190, 118, 34, 10},
    {K::GroupBox, "Sygn. przerwy", S, 258, 4, 70, 40},
    {K::RadioButton, "na max", programming::kBreakOnMaximum, 264, 16, 56, 10, kStyleGroup},
    {K::RadioButton, "na min", programming::kBreakOnMinimum, 264, 28, 56, 10},
    {K::GroupBox, "Adres:", S, 258, 48, 70, 28},
    {K::CheckBox, "", programming::kWriteAddress, 264, 60, 10, 10, kStyleGroup},
    {K::Edit, "", programming::kAddress, 280, 58, 30, 12, kStyleReadOnly},
    {K::GroupBox, "Ilość czujników", S, 258, 80, 70, 50},
    {K::CheckBox, "aktywne", programming::kCountActive, 264, 92, 56, 10},
    {K::RadioButton, "1", programming::kCount1, 264, 104, 24, 10, kStyleGroup},
    {K::RadioButton, "2", programming::kCount1 + 1, 294, 104, 24, 10},
    {K::RadioButton, "3", programming::kCount1 + 2, 264, 116, 24, 10},
    {K::RadioButton, "4", programming::kCount4, 294, 116, 24, 10},
    {K::PushButton, "RQNS_WY", programming::kOutputButton, 258, 134, 70, 14, kStyleGroup},
    {K::Static, "Typ przetwornika: ", programming::kModel, 132, 140, 120, 8},
    {K::GroupBox, "Stan transmisji", S, 6, 170, 246, 36},
    {K::Static, "", programming::kStatusLine, 12, 182, 234, 8},
    {K::Static, "", programming::kErrorLine, 12, 194, 234, 8},
    {K::PushButton, "Wyślij", programming::kSend, 258, 172, 70, 14},
    {K::DefPushButton, "Zamknij", 2, 258, 190, 70, 14},
};

// Ten rows of point number, x and y; a row is 8 units (13 pixels) high from 13 units (21
// pixels) down, so that a click picks its row by the pixel.
namespace table = table_id;
// The rows are only a view of ten points; code scrolls by writing other texts into the same
// statics, and a point is edited in the fields on the right. Row i lies at 13 + 8 * i, so the
// last, i = 9, starts at 85 and ends at 93, level with the scroll bar that ends at 94. An eleventh
// would end at 101 and run into the status frame at 100. Number, x and y of a row must use the
// same index into their id arrays.
constexpr ControlData kCharacteristicTable[] = {
    {K::Static, "Nr", S, 22, 4, 16, 8},
    {K::Static, "x", S, 40, 4, 56, 8},
    {K::Static, "y", S, 100, 4, 56, 8},
    {K::Static, "", table::kNumberRows[0], 22, 13, 16, 8},
    {K::Static, "", table::kXRows[0], 40, 13, 58, 8},
    {K::Static, "", table::kYRows[0], 100, 13, 58, 8},
    {K::Static, "", table::kNumberRows[1], 22, 21, 16, 8},
    {K::Static, "", table::kXRows[1], 40, 21, 58, 8},
    {K::Static, "", table::kYRows[1], 100, 21, 58, 8},
    {K::Static, "", table::kNumberRows[2], 22, 29, 16, 8},
    {K::Static, "", table::kXRows[2], 40, 29, 58, 8},
    {K::Static, "", table::kYRows[2], 100, 29, 58, 8},
    {K::Static, "", table::kNumberRows[3], 22, 37, 16, 8},
    {K::Static, "", table::kXRows[3], 40, 37, 58, 8},
    {K::Static, "", table::kYRows[3], 100, 37, 58, 8},
    {K::Static, "", table::kNumberRows[4], 22, 45, 16, 8},
    {K::Static, "", table::kXRows[4], 40, 45, 58, 8},
    {K::Static, "", table::kYRows[4], 100, 45, 58, 8},
    {K::Static, "", table::kNumberRows[5], 22, 53, 16, 8},
    {K::Static, "", table::kXRows[5], 40, 53, 58, 8},
    {K::Static, "", table::kYRows[5], 100, 53, 58, 8},
    {K::Static, "", table::kNumberRows[6], 22, 61, 16, 8},
    {K::Static, "", table::kXRows[6], 40, 61, 58, 8},
    {K::Static, "", table::kYRows[6], 100, 61, 58, 8},
    {K::Static, "", table::kNumberRows[7], 22, 69, 16, 8},
    {K::Static, "", table::kXRows[7], 40, 69, 58, 8},
    {K::Static, "", table::kYRows[7], 100, 69, 58, 8},
    {K::Static, "", table::kNumberRows[8], 22, 77, 16, 8},
    {K::Static, "", table::kXRows[8], 40, 77, 58, 8},
    {K::Static, "", table::kYRows[8], 100, 77, 58, 8},
    {K::Static, "", table::kNumberRows[9], 22, 85, 16, 8},
    {K::Static, "", table::kXRows[9], 40, 85, 58, 8},
    {K::Static, "", table::kYRows[9], 100, 85, 58, 8},
    {K::ScrollBarVertical, "", table::kScrollBar, 162, 12, 10, 82},
    {K::Static, "Punkt:", S, 180, 8, 30, 8},
    {K::Static, "", table::kSelected, 212, 8, 30, 8},
    {K::Static, "x:", S, 180, 24, 10, 8},
    {K::Edit, "", table::kX, 192, 22, 60, 12},
    {K::Static, "y:", S, 180, 40, 10, 8},
    {K::Edit, "", table::kY, 192, 38, 60, 12},
    {K::Static, "Ilość punktów:", S, 180, 58, 50, 8},
    {K::Edit, "", table::kCount, 232, 56, 20, 12},
    {K::GroupBox, "Stan transmisji", S, 6, 100, 166, 36},
    {K::Static, "", table::kStatusLine, 12, 112, 154, 8},
    {K::Static, "", table::kErrorLine, 12, 124, 154, 8},
    {K::PushButton, "Wyślij", table::kSend, 180, 76, 72, 13},
    {K::PushButton, "Odczytaj", table::kRead, 180, 92, 72, 13},
    {K::PushButton, "Wyczyść tablice", table::kClear, 180, 108, 72, 13},
    {K::DefPushButton, "Zamknij", 2, 180, 124, 72, 13},
};

namespace rs485 = rs485_id;
// Speed and parity are two independent radio groups, each opened by its own kStyleGroup. The
// captions must keep the order of kBaudRadios: a handler that goes by the index takes entry 2 for
// 9600. "Ustaw" (id 1) and "Programuj KVTX" are separate commands, and the result line beneath the
// latter starts empty.
constexpr ControlData kRs485Settings[] = {
    {K::GroupBox, "Prędkość", S, 6, 4, 70, 76},
    {K::RadioButton, "1200", rs485::kBaudRadios[0], 12, 16, 56, 10, kStyleGroup},
    {K::RadioButton, "4800", rs485::kBaudRadios[1], 12, 28, 56, 10},
    {K::RadioButton, "9600", rs485::kBaudRadios[2], 12, 40, 56, 10},
    {K::RadioButton, "19200", rs485::kBaudRadios[3], 12, 52, 56, 10},
    {K::RadioButton, "38400", rs485::kBaudRadios[4], 12, 64, 56, 10},
    {K::GroupBox, "Parzystość", S, 82, 4, 84, 40},
    {K::RadioButton, "paity ODD", rs485::kOddParity, 88, 16, 72, 10, kStyleGroup},
    {K::RadioButton, "parity off", rs485::kNoParity, 88, 28, 72, 10},
    {K::PushButton, "Programuj KVTX", rs485::kProgram, 82, 50, 84, 14, kStyleGroup},
    {K::Static, "", rs485::kResult, 82, 70, 84, 8},
    {K::DefPushButton, "Ustaw", 1, 6, 86, 70, 14},
    {K::PushButton, "Zamknij", 2, 96, 86, 70, 14},
};

namespace registers = registers_id;
// Uses the same id set as kRegistersWrite, which works because an id only has to be unique within
// one dialog. Here both addresses can be typed and the result is read-only. The default button is
// "Odczytaj" with its own id, so reading can be repeated without closing; only "Zamknij" has a
// standard number, 2.
constexpr ControlData kRegistersRead[] = {
    {K::Static, "Adres start", S, 6, 8, 50, 8},
    {K::Edit, "", registers::kStart, 58, 6, 40, 12},
    {K::Static, "Adres koniec", S, 6, 24, 50, 8},
    {K::Edit, "", registers::kEnd, 58, 22, 40, 12},
    {K::Static, "Adres:", S, 150, 8, 26, 8},
    {K::Edit, "", registers::kAddress, 178, 6, 30, 12},
    {K::MultilineEdit, "", registers::kResult, 6, 40, 228, 60, kStyleReadOnly},
    {K::DefPushButton, "Odczytaj", registers::kRead, 6, 106, 64, 14},
    {K::PushButton, "Float_to_int", registers::kFloat, 76, 106, 64, 14},
    {K::PushButton, "Zamknij", 2, 170, 106, 64, 14},
};

// The roles of the shared ids change against kRegistersRead: kResult is now the field where data
// is typed, and kEnd is read-only, so the end address is for code to fill in. Its label has an id
// and no text, which lets code show it only when an end address applies, for instance when four
// registers are written and not one. The EEPROM box opens a new group to end the radio pair.
constexpr ControlData kRegistersWrite[] = {
    {K::Static, "Adres start", S, 6, 8, 50, 8},
    {K::Edit, "", registers::kStart, 58, 6, 40, 12},
    {K::Static, "", registers::kEndLabel, 6, 24, 50, 8},
    {K::Edit, "", registers::kEnd, 58, 22, 40, 12, kStyleReadOnly},
    {K::Static, "Adres:", S, 150, 8, 26, 8},
    {K::Edit, "", registers::kAddress, 178, 6, 30, 12},
    {K::Static, "Dane:", S, 6, 40, 50, 8},
    {K::MultilineEdit, "", registers::kResult, 6, 50, 150, 50},
    {K::GroupBox, "Zapisz:", S, 162, 40, 72, 40},
    {K::RadioButton, "1 rejestr", registers::kOneRegister, 168, 52, 60, 10, kStyleGroup},
    {K::RadioButton, "4 rejestry", registers::kFourRegisters, 168, 64, 60, 10},
    {K::CheckBox, "EEPROM", registers::kEeprom, 168, 86, 60, 10, kStyleGroup},
    {K::DefPushButton, "Wyslij", registers::kSend, 6, 106, 64, 14},
    {K::PushButton, "Zamknij", 2, 170, 106, 64, 14},
};

// The four kinds have consecutive ids, counted up from kFirstKind, so code can turn the chosen
// button into an index by subtraction: kFirstKind + 2 gives 2, that is 0...5mA. Reordering the
// rows without their ids, or the reverse, would change which output gets selected.
constexpr ControlData kRqnsOutput[] = {
    {K::Static, "Ustaw wyjście:", S, 10, 8, 80, 8},
    {K::RadioButton, "0...20mA", rqns_output_id::kFirstKind, 16, 22, 60, 10, kStyleGroup},
    {K::RadioButton, "4...20mA", rqns_output_id::kFirstKind + 1, 16, 34, 60, 10},
    {K::RadioButton, "0...5mA", rqns_output_id::kFirstKind + 2, 16, 46, 60, 10},
    {K::RadioButton, "0...10V", rqns_output_id::kLastKind, 16, 58, 60, 10},
    {K::DefPushButton, "OK", 1, 96, 20, 50, 14, kStyleGroup},
    {K::PushButton, "Zamknij", 2, 96, 40, 50, 14},
};

using D = DialogKind;
// A control array has no effect until an entry here names it. The entry gives id, caption, kind,
// x, y, width, height and controls; the size has to enclose the controls, as 176 does for
// kDisplay, whose lowest frame ends at 168. The docked panel and the captionless dialog have empty
// captions. Only the port dialog has a starting position other than 0, 0. Ids must differ, because
// findDialog stops at the first match and a second entry with the same id would never be found.
constexpr DialogData kDialogs[] = {
    {dialog_id::kAbout, "O KVTX_WIN", D::Modal, 0, 0, 210, 80, kAbout},
    {dialog_id::kDisplay, "Wyświetlanie", D::Modal, 0, 0, 234, 176, kDisplay},
    {dialog_id::kProgramming, "Programowanie", D::Modal, 0, 0, 334, 212, kProgramming},
    {dialog_id::kHartConsole, "Wyślij instrukcje", D::Modal, 0, 0, 338, 170, kHartConsole},
    {dialog_id::kPort, "Port szeregowy", D::Modal, 20, 20, 160, 76, kPort},
    {dialog_id::kOutputCurrent, "Prąd wyjściowy", D::Modal, 0, 0, 186, 70, kOutputCurrent},
    {dialog_id::kGuidedCalibration, "Kalibracja wejścia", D::Modal, 0, 0, 196, 102,
     kGuidedCalibration},
    {dialog_id::kCalibrationSettings, "Ustawienia kalibracji", D::Modal, 0, 0, 206, 96,
     kCalibrationSettings},
    {dialog_id::kMemoryReadout, "Odczyt RAM", D::Modal, 0, 0, 166, 104, kMemoryReadout},
    {dialog_id::kInitialization, "Inicjalizacja", D::Modal, 0, 0, 222, 196, kInitialization},
    {dialog_id::kPasswordEntry, "Hasło", D::Modal, 0, 0, 150, 44, kPasswordEntry},
    {dialog_id::kPasswordChange, "Zmień hasło", D::Modal, 0, 0, 180, 80, kPasswordChange},
    {dialog_id::kSensor, "Czujnik", D::Modal, 0, 0, 200, 90, kSensor},
    {dialog_id::kSensorSerial, "Numer seryjny czujnika", D::Modal, 0, 0, 170, 44, kSensorSerial},
    {dialog_id::kStatusPanel, "", D::Docked, 0, 0, 80, 160, kStatusPanel},
    {dialog_id::kTextMemo, "Wyślij tekst", D::Modal, 0, 0, 172, 66, kTextMemo},
    {dialog_id::kCharacteristicTable, "y=f(x)", D::Modal, 0, 0, 258, 142, kCharacteristicTable},
    {dialog_id::kRs485Settings, "RS485", D::Modal, 0, 0, 172, 106, kRs485Settings},
    {dialog_id::kRegistersRead, "Rejestry - odczyt", D::Modal, 0, 0, 240, 126, kRegistersRead},
    {dialog_id::kRegistersWrite, "Rejestry - zapis", D::Modal, 0, 0, 240, 126, kRegistersWrite},
    {dialog_id::kRqnsOutput, "RQNS_wyjście", D::Modal, 0, 0, 152, 76, kRqnsOutput},
    {dialog_id::kLineMonitor, "Monitor linii", D::Modal, 0, 0, 240, 158, kLineMonitor},
    {dialog_id::kFactoryRestore, "", D::Captionless, 0, 0, 180, 82, kFactoryRestore},
    {dialog_id::kDelta, "DELTA", D::Modal, 0, 0, 168, 44, kDelta},
    {dialog_id::kServiceCalibration, "Kalibracja", D::Modal, 0, 0, 274, 200, kServiceCalibration},
};

}  // namespace

// The span covers the constant table itself, in its written order. Nothing is copied, so it stays
// valid for the whole run and can be used even while other static objects are being initialized.
std::span<const DialogData> dialogs() { return kDialogs; }

// Searches the table from the top, which is enough for a list this short and leaves the entries
// free to stand in any order. The pointer leads into the table: the caller must not delete it and
// may keep it.
const DialogData* findDialog(int id) {
  // The loop variable has to be a reference. With a copy, the address returned below would point
  // at a local object that is gone once the function ends.
  for (const DialogData& dialog : kDialogs)
    if (dialog.id == id) return &dialog;
  // An unknown id is an ordinary outcome and not an error here, so callers must test for null
  // before using the template.
  return nullptr;
}

}  // namespace kvtx::resources
