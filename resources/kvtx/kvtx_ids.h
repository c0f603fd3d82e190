/*
 * Names the numbers by which dialogs and their controls are addressed, as compile-time constants
 * with no code behind them. Dialog numbers share one space and must differ from each other, while
 * a control number has a meaning only inside its own dialog, so the same value recurs from
 * namespace to namespace. A constant taken from the wrong namespace still compiles and simply
 * addresses another control. Template and dialog class have to name the same constant, so a number
 * is changed here and nowhere else.
 */
#pragma once
// The ids of kvtx's dialogs and of their controls: the one source the templates
// (kvtx_dialogs.cpp) and the dialog classes both use.

namespace kvtx::resources {

namespace dialog_id {
// The list is not in numeric order: 106 stands before 105, and 125 comes after 133. Look through
// all of it before taking a new number, because templates are registered and found by this value.
inline constexpr int kAbout = 100;
inline constexpr int kDisplay = 104;
inline constexpr int kHartConsole = 106;
inline constexpr int kProgramming = 105;
inline constexpr int kPort = 107;
inline constexpr int kOutputCurrent = 109;
inline constexpr int kMemoryReadout = 110;
inline constexpr int kGuidedCalibration = 111;
inline constexpr int kCalibrationSettings = 112;
inline constexpr int kInitialization = 113;
inline constexpr int kPasswordEntry = 116;
inline constexpr int kPasswordChange = 117;
inline constexpr int kSensor = 118;
inline constexpr int kSensorSerial = 119;
inline constexpr int kStatusPanel = 122;
inline constexpr int kTextMemo = 123;
inline constexpr int kCharacteristicTable = 124;
inline constexpr int kRs485Settings = 128;
inline constexpr int kRegistersRead = 129;
inline constexpr int kRegistersWrite = 130;
inline constexpr int kRqnsOutput = 133;
inline constexpr int kLineMonitor = 125;
inline constexpr int kFactoryRestore = 126;
inline constexpr int kDelta = 127;
inline constexpr int kServiceCalibration = 134;
}  // namespace dialog_id

// Dialog 104, "Wyświetlanie".
namespace display_id {
inline constexpr int kPrimaryValue = 101;
inline constexpr int kOutputValue = 102;
inline constexpr int kTemperature = 103;
inline constexpr int kModel = 105;
inline constexpr int kSensor = 106;
inline constexpr int kAddress = 107;
inline constexpr int kSerial = 109;
inline constexpr int kErrorLine = 131;
inline constexpr int kStatusLine = 132;
inline constexpr int kTemperatureLabel = 133;
// 143 is the error line in programming_id and table_id, so code carried over from those dialogs
// must switch to this namespace.
inline constexpr int kStartStop = 143;
}  // namespace display_id

// Dialog 105, "Programowanie".
namespace programming_id {
// Sensor radios.
inline constexpr int kPt100 = 166;
inline constexpr int kNi100 = 167;
inline constexpr int kResistance = 168;
inline constexpr int kThermocoupleK = 169;
inline constexpr int kThermocoupleJ = 170;
// The sensor radios are not one run: 166 to 171 hold six of them, the others lie between 115 and
// 129 among unrelated controls. Handle them by name; a loop from the lowest to the highest id
// would also hit bars, units and order controls.
inline constexpr int kThermocoupleS = 115;
inline constexpr int kThermocoupleB = 116;
inline constexpr int kThermocoupleN = 171;
inline constexpr int kThermocoupleT = 128;
inline constexpr int kVoltage = 117;
inline constexpr int kTableResistance = 120;  // "R"
inline constexpr int kTableVoltage = 129;     // "U"
inline constexpr int kTableButton = 160;
// Range, filter, threshold.
inline constexpr int kRangeMin = 102;
inline constexpr int kRangeMax = 103;
inline constexpr int kRangeMinUnit = 133;
inline constexpr int kRangeMaxUnit = 134;
// The five bars occupy 123 to 127 without a gap, but in the order filter, range minimum, range
// maximum, threshold, hysteresis, which is not the order of the constants here.
inline constexpr int kRangeMinBar = 124;
inline constexpr int kRangeMaxBar = 125;
inline constexpr int kFilterTime = 106;
inline constexpr int kFilterBar = 123;
// Consecutive, so the order is the id less kOrder0: 139 - 137 = 2. Keep the three together if they
// are renumbered.
inline constexpr int kOrder0 = 137;
inline constexpr int kOrder1 = 138;
inline constexpr int kOrder2 = 139;
inline constexpr int kThreshold = 104;
inline constexpr int kHysteresis = 105;
inline constexpr int kThresholdUnit = 135;
inline constexpr int kHysteresisUnit = 136;
inline constexpr int kThresholdBar = 126;
inline constexpr int kHysteresisBar = 127;
inline constexpr int kThresholdOn = 119;
inline constexpr int kBelow = 121;  // "min"
inline constexpr int kAbove = 122;  // "max"
// Break signalling, address, sensor count, the rest.
inline constexpr int kBreakOnMaximum = 140;
inline constexpr int kBreakOnMinimum = 141;
inline constexpr int kWriteAddress = 147;
inline constexpr int kAddress = 101;
// Comes straight after the last sensor radio of the 166 to 171 run but is not one of them, so a
// range test on that run has to stop at 171.
inline constexpr int kCountActive = 172;
// The count is the id less kCount1 plus one: 163 - 161 + 1 = 3. The ids 162 and 163 have no
// constant of their own, yet they are taken.
inline constexpr int kCount1 = 161;  // 161 ... 164: one to four sensors
inline constexpr int kCount4 = 164;
inline constexpr int kOutputButton = 144;
inline constexpr int kModel = 131;
inline constexpr int kStatusLine = 142;
inline constexpr int kErrorLine = 143;
inline constexpr int kSend = 132;
}  // namespace programming_id

// Dialog 124, "y=f(x)".
namespace table_id {
inline constexpr int kX = 101;
inline constexpr int kY = 102;
inline constexpr int kCount = 103;
inline constexpr int kScrollBar = 123;
inline constexpr int kSelected = 206;
// Status line, error line and send button carry the same numbers as in programming_id, but 133 and
// 134 do not: there they are the range units, here the read and clear commands.
inline constexpr int kStatusLine = 142;
inline constexpr int kErrorLine = 143;
inline constexpr int kSend = 132;
inline constexpr int kRead = 133;
inline constexpr int kClear = 134;
// The ten visible rows, row 0 first.
inline constexpr int kRows = 10;
// Row 9 breaks the run: it is 169, where 150 + 9 would give 159. Go from row to id through the
// array, and from id to row by searching it. If kRows grows without new entries here, the added
// elements silently become id 0; if it shrinks, the surplus entries stop the build.
inline constexpr int kXRows[kRows] = {150, 151, 152, 153, 154, 155, 156, 157, 158, 169};
// The run breaks after row 5: row 6 is 198, not 176, which is already the number label of row 0.
inline constexpr int kYRows[kRows] = {170, 171, 172, 173, 174, 175, 198, 199, 200, 201};
// Breaks at the same row as kYRows: row 5 is 181 and row 6 is 202. An index must mean the same row
// in all three arrays.
inline constexpr int kNumberRows[kRows] = {176, 177, 178, 179, 180, 181, 202, 203, 204, 205};
}  // namespace table_id

// Dialog 128, "RS485".
namespace rs485_id {
// The position in the array is the baud index, so the order matters and the ids cannot be
// computed: index 0 is 122, but index 1 is 137. To turn a radio back into an index, search the
// array.
inline constexpr int kBaudRadios[] = {122, 137, 138, 139, 140};  // baud index 0 ... 4
inline constexpr int kOddParity = 118;
inline constexpr int kNoParity = 120;
inline constexpr int kProgram = 132;
inline constexpr int kResult = 131;
}  // namespace rs485_id

// Dialogs 129, "Rejestry - odczyt", and 130, "Rejestry - zapis".
namespace registers_id {
// Two dialogs draw on this one set, so the notes 129 and 130 tell which of them a constant belongs
// to; those without a note are not tied to one of the two here.
inline constexpr int kStart = 101;
inline constexpr int kEnd = 102;
inline constexpr int kResult = 103;  // 130: the values typed, then the result
inline constexpr int kAddress = 104;
// Same value as kSend below: 132 reads in dialog 129 and sends in dialog 130. Code serving both
// dialogs must know which one is open, and one switch cannot hold both names as case labels.
inline constexpr int kRead = 132;      // 129
inline constexpr int kFloat = 133;     // 129
inline constexpr int kEndLabel = 131;  // 130
inline constexpr int kOneRegister = 110;
inline constexpr int kFourRegisters = 111;
inline constexpr int kEeprom = 119;
inline constexpr int kSend = 132;  // 130
}  // namespace registers_id

// Dialog 133, "RQNS_wyjście".
namespace rqns_output_id {
// The position of a kind is its id less kFirstKind, so 112 is at position 2. The ids 111 and 112
// are in use although they have no names.
inline constexpr int kFirstKind = 110;  // 110 ... 113 in code order
inline constexpr int kLastKind = 113;
}  // namespace rqns_output_id

// Dialog 106, "Wyślij instrukcje" (the HART console).
namespace hart_console_id {
inline constexpr int kSend = 132;
inline constexpr int kToFloat = 133;
inline constexpr int kToHart = 134;
inline constexpr int kInstruction = 149;
inline constexpr int kConversion = 150;
}  // namespace hart_console_id

// Dialog 107, "Port szeregowy".
namespace port_id {
inline constexpr int kCombo = 148;
}  // namespace port_id

// Dialog 110, "Odczyt RAM" / "Odczyt EEPROM".
namespace memory_readout_id {
// Equal to dialog_id::kRegistersWrite without any conflict, since dialog and control numbers are
// looked up separately.
inline constexpr int kProgress = 130;
inline constexpr int kStatusLine = 143;
}  // namespace memory_readout_id
// Dialog 109, "Prąd wyjściowy".
namespace output_current_id {
inline constexpr int kValue = 101;
inline constexpr int kScrollBar = 123;
inline constexpr int kStatusLine = 131;
inline constexpr int kSet = 132;
inline constexpr int kRelease = 133;
inline constexpr int kUnit = 151;
inline constexpr int kLabel = 152;
}  // namespace output_current_id

// Dialog 111, "Kalibracja wejścia" (the guided calibration).
namespace guided_calibration_id {
inline constexpr int kValue = 101;
inline constexpr int kInput = 102;
// Error line before status line, 131 and 132, as in display_id and factory_restore_id. In
// programming_id the status line has the lower number, so the pair cannot be assumed to keep one
// order.
inline constexpr int kErrorLine = 131;
inline constexpr int kStatusLine = 132;
inline constexpr int kInstruction = 133;
inline constexpr int kSend = 143;
inline constexpr int kReadInput = 144;
}  // namespace guided_calibration_id

// Dialog 112, "Ustawienia kalibracji".
namespace calibration_settings_id {
inline constexpr int kInput = 110;
inline constexpr int kOutput = 111;
inline constexpr int kSetTrim = 112;
inline constexpr int kCancelTrim = 113;
inline constexpr int kCompensation = 114;
inline constexpr int kAll = 115;
inline constexpr int kReverse = 119;
}  // namespace calibration_settings_id

// Dialog 113, "Inicjalizacja".
namespace initialization_id {
inline constexpr int kAddress = 101;
// Ten fields follow each other from 131 to 140, then the two message lines at 143 and 144. Here
// 143 is the status line, whereas in programming_id it is the error line.
inline constexpr int kSensor = 131;
inline constexpr int kModel = 132;
inline constexpr int kSerial = 133;
inline constexpr int kRangeMin = 134;
inline constexpr int kRangeMax = 135;
inline constexpr int kThreshold = 136;
inline constexpr int kHysteresis = 137;
inline constexpr int kFilter = 138;
inline constexpr int kOutput = 139;
inline constexpr int kBreak = 140;
inline constexpr int kStatusLine = 143;
inline constexpr int kErrorLine = 144;
}  // namespace initialization_id

// Dialogs 116, "Hasło", and 117, "Zmień hasło".
namespace password_id {
inline constexpr int kPassword = 101;
// The three levels are adjacent, 110 to 112, and both password dialogs take their ids from this
// set, so renumbering one affects both templates.
inline constexpr int kLevelSerwis = 110;
inline constexpr int kLevelKalibracja = 111;
inline constexpr int kLevelProgramowanie = 112;
inline constexpr int kHandling = 119;
inline constexpr int kSave = 132;
}  // namespace password_id

// Dialog 118, "Czujnik".
namespace sensor_id {
inline constexpr int kSerialLine = 131;
inline constexpr int kChangeSerial = 132;
inline constexpr int kLowerLimit = 133;
inline constexpr int kUpperLimit = 134;
inline constexpr int kMinimumSpan = 135;
}  // namespace sensor_id

// Dialog 119, "Numer seryjny czujnika".
namespace sensor_serial_id {
inline constexpr int kNumber = 101;
inline constexpr int kSave = 132;
}  // namespace sensor_serial_id

// Dialog 123, "Wyślij tekst".
namespace text_memo_id {
inline constexpr int kText = 101;
inline constexpr int kStatusLine = 131;
inline constexpr int kSend = 132;
}  // namespace text_memo_id

// Dialog 125, "Monitor linii".
namespace line_monitor_id {
inline constexpr int kMonitor = 130;
inline constexpr int kStatusLine = 143;
// One higher than display_id::kStartStop; 143, the start/stop id there, is the status line here.
inline constexpr int kStartStop = 144;
}  // namespace line_monitor_id

// Dialog 126, the factory restore (no caption).
namespace factory_restore_id {
inline constexpr int kErrorLine = 131;
inline constexpr int kStatusLine = 132;
inline constexpr int kAction = 133;
}  // namespace factory_restore_id

// Dialog 127, "DELTA".
namespace delta_id {
inline constexpr int kValue = 101;
}  // namespace delta_id

// Dialog 134, "Kalibracja" (the service calibration).
namespace service_calibration_id {
inline constexpr int kInput = 102;
// The A and B ids of a pair have no fixed distance: the values are 103 and 104, the set points 134
// and 160, the calibrate commands 173 and 174. Choose the point by name, not by adding an offset.
inline constexpr int kValueA = 103;
inline constexpr int kValueB = 104;
inline constexpr int kTemperature = 105;
inline constexpr int kLine = 131;
inline constexpr int kInputLow = 132;
inline constexpr int kInputHigh = 133;
inline constexpr int kSetPointA = 134;
inline constexpr int kReadInput = 143;
inline constexpr int kCalibrateTemperature = 144;
inline constexpr int kReadTemperature = 145;
inline constexpr int kSetPointB = 160;
inline constexpr int kCalibratePointA = 173;
inline constexpr int kCalibratePointB = 174;
}  // namespace service_calibration_id

// Dialog 122, the status panel of the HART status bytes.
namespace status_panel_id {
// The ids run from 149 to 158 across both status bytes: four communication errors first, then six
// device states from 153 on. They are not bit numbers. status_text has one more entry,
// kNotImplemented, between the two groups, so texts and ids cannot be paired by position after the
// fourth.
inline constexpr int kParity = 149;
inline constexpr int kOverrun = 150;
inline constexpr int kFraming = 151;
inline constexpr int kChecksum = 152;
inline constexpr int kMalfunction = 153;
inline constexpr int kConfigChanged = 154;
inline constexpr int kColdStart = 155;
inline constexpr int kOutputFixed = 156;
inline constexpr int kBreak = 157;
inline constexpr int kOutOfRange = 158;
}  // namespace status_panel_id

}  // namespace kvtx::resources
