/*
 * Renders logged line traffic as readable Polish text, one line for each frame found. Each log
 * entry is split into frames by the protocol of its link mode, or by the other protocol if that
 * finds none. Every frame then becomes a row of parts separated by " | ": command, address, data
 * size or exception, status, decoded values and checksum. Codes are named through small tables and
 * a resource lookup, and an unknown code is shown by its number alone.
 */
#include "kvtx/shell/frame_text.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "kvtx/link/value_encoding.h"
#include "kvtx/shell/hart_status.h"
#include "resources/kvtx/code_texts.h"

namespace kvtx {

namespace {

struct Name {
  int code;
  std::string_view name;
};

constexpr Name kHartCommands[] = {
    {0, "Identyfikacja"},
    {1, "Odczyt PV"},
    {2, "Odczyt prądu wyjściowego"},
    {6, "Zapis adresu"},
    {14, "Dane czujnika"},
    {15, "Odczyt zakresu"},
    {35, "Zapis zakresu"},
    {40, "Ustawienie prądu"},
    {43, "Zerowanie"},
    {49, "Zapis nr czujnika"},
    {136, "Kalibracja wejścia 300 Ohm / 80 mV"},
    {137, "Kalibracja wejścia 100 Ohm / 0 mV"},
    {139, "Przywrócenie kalibracji fabrycznej"},
    {145, "Kalibracja wyjścia A"},
    {146, "Kalibracja wyjścia B"},
    {147, "Typ czujnika"},
    {200, "Próg"},
    {201, "Filtr"},
    {202, "Temperatura wewnętrzna"},
    {203, "Korekta kompensacji"},
    {212, "Odczyt tekstu"},
    {217, "Zapis tekstu"},
    {220, "Punkt tabeli y=f(x)"},
    {221, "Liczba punktów tabeli"},
};

// Codes from 0x74 on are in hexadecimal, the lower ones in decimal. Neighbouring calibration codes
// share a name, so only the number in the text tells them apart.
constexpr Name kModbusFunctions[] = {
    {3, "Odczyt rejestrów"},      {6, "Zapis rejestru"},        {16, "Zapis rejestrów"},
    {0x74, "Zapis EEPROM"},       {0x88, "Kalibracja wejścia"}, {0x89, "Kalibracja wejścia"},
    {0x91, "Kalibracja wyjścia"}, {0x92, "Kalibracja wyjścia"},
};

constexpr Name kExceptions[] = {
    {1, "niedozwolona funkcja"},
    {2, "niedozwolony adres"},
    {3, "niedozwolona wartość"},
    {4, "błąd urządzenia"},
};

// An empty result means that the code has no name, and callers then leave the name out.
std::string_view nameOf(std::span<const Name> names, int code) {
  for (const Name& name : names)
    if (name.code == code) return name.name;
  return {};
}

// The digit count is a minimum, filled with zeros: 5 with two digits gives "05", while a larger
// value is not cut.
std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// %g keeps six significant digits, which hides the noise of a float widened to double: 0.1f prints
// as 0.1 and 20.123456 as 20.1235.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string_view fieldName(FrameField field) {
  switch (field) {
    case FrameField::UnitCode:
      return "jednostka";
    case FrameField::PrimaryValue:
      return "PV";
    case FrameField::LoopCurrent:
      return "prąd";
    case FrameField::PercentOfRange:
      return "% zakresu";
    case FrameField::InternalTemperature:
      return "temp. wewn.";
    case FrameField::UpperRange:
      return "zakres max";
    case FrameField::LowerRange:
      return "zakres min";
    case FrameField::PollingAddress:
      return "nowy adres";
    case FrameField::SensorByte:
      return "bajt czujnika";
    case FrameField::ThresholdMode:
      return "tryb progu";
    case FrameField::Threshold:
      return "próg";
    case FrameField::SwitchBackPoint:
      return "punkt powrotu";
    case FrameField::FilterOrder:
      return "rząd filtru";
    case FrameField::FilterTimeCode:
      return "kod czasu";
    case FrameField::Delta:
      return "DELTA";
    case FrameField::DeviceId:
      return "nr seryjny";
    case FrameField::SoftwareRevision:
      return "wersja oprogramowania";
    case FrameField::HardwareRevision:
      return "wersja sprzętu";
    case FrameField::StartRegister:
      return "rejestr";
    case FrameField::RegisterCount:
      return "liczba rejestrów";
    case FrameField::RegisterValue:
      return "wartość";
    case FrameField::ByteCount:
      return "bajtów";
    case FrameField::RegisterWord:
      return "rejestry";
  }
  return {};
}

std::string valueText(const FrameValue& value) {
  std::string text(fieldName(value.field));
  text += " ";
  if (value.field == FrameField::UnitCode) {
    const auto code = static_cast<std::uint8_t>(value.value);
    const std::string_view suffix = resources::unitSuffix(code);
    // The suffix's first character is dropped inside the brackets. The test for an empty suffix
    // must stay, because substr(1) on an empty view throws.
    return text + std::to_string(code) +
           (suffix.empty() ? std::string() : " (" + std::string(suffix.substr(1)) + ")");
  }
  // Register words are shown as four hexadecimal digits without a prefix; the byte codes below get
  // "0x" and two digits.
  if (value.field == FrameField::RegisterWord)
    return text + hex(static_cast<unsigned>(value.value), 4);
  if (value.field == FrameField::SensorByte || value.field == FrameField::FilterTimeCode)
    return text + "0x" + hex(static_cast<unsigned>(value.value), 2);
  return text + number(value.value);
}

std::string statusText(std::uint8_t status1, std::uint8_t status2) {
  std::string text = "status " + hex(status1, 2) + " " + hex(status2, 2);
  std::string meanings;
  // The meanings are collected through a callback and joined with commas; empty ones are skipped
  // so that no stray comma appears.
  showHartStatus(status1, status2, [&](int, std::string_view meaning) {
    if (meaning.empty()) return;
    meanings += (meanings.empty() ? "" : ", ") + std::string(meaning);
  });
  // The first byte is read as a response code only when bits 7 and 6 are both clear and the rest
  // is not zero, so the code lies between 1 and 63. It goes before the other meanings: 0x05 adds
  // "kod odpowiedzi 5", while 0x85 and 0x45 add nothing here.
  if ((status1 & 0x80) == 0 && (status1 & 0x7F) != 0 && (status1 & 0x40) == 0)
    meanings = "kod odpowiedzi " + std::to_string(status1 & 0x7F) +
               (meanings.empty() ? "" : ", " + meanings);
  return meanings.empty() ? text : text + " (" + meanings + ")";
}

// A HART checksum is one byte and a Modbus CRC two, hence two or four digits. The wording differs
// as well, because "suma" is feminine and "CRC" is treated as neuter. On a mismatch both the
// received and the expected value are shown.
std::string checksumText(const DecodedFrame& frame) {
  const int digits = frame.protocol == FrameProtocol::Hart ? 2 : 4;
  const std::string_view what = frame.protocol == FrameProtocol::Hart ? "suma kontrolna" : "CRC";
  if (frame.checksumOk)
    return std::string(what) + (frame.protocol == FrameProtocol::Hart ? " poprawna" : " poprawne");
  return std::string(what) + " " + hex(frame.checksum, digits) +
         (frame.protocol == FrameProtocol::Hart ? ", powinna być " : ", powinno być ") +
         hex(frame.expected, digits);
}

// Every mode other than RS-485 is taken as HART.
FrameProtocol protocolOf(LinkMode mode) {
  return mode == LinkMode::Rs485 ? FrameProtocol::Modbus : FrameProtocol::Hart;
}

std::string notAFrame(std::span<const std::uint8_t> bytes) {
  std::string text = std::to_string(bytes.size()) + " B: ";
  // Up to three bytes are spelled out, as in "2 B: 01 FF"; a longer run gets only its size and a
  // remark.
  if (bytes.size() > 3) return text + "nie ramka";
  for (std::size_t i = 0; i < bytes.size(); ++i) text += (i ? " " : "") + hex(bytes[i], 2);
  return text;
}

}  // namespace

std::string_view directionLabel(LineDirection direction) {
  // Both labels are four characters wide, so the texts after them line up.
  return direction == LineDirection::Transmitted ? "TX  " : "RX  ";
}

std::string frameText(const DecodedFrame& frame, std::span<const std::uint8_t> bytes) {
  const bool hart = frame.protocol == FrameProtocol::Hart;
  std::string text = hart ? "HART " : "MODBUS ";
  // A Modbus exception reply repeats the function code with its high bit set, so 0x83 is shown and
  // named as 3. Without an exception the code stays whole, since functions such as 0x88 use that
  // bit themselves.
  const int code = frame.exception ? frame.command & 0x7F : frame.command;
  text += std::to_string(code);
  const std::string_view name = hart ? nameOf(kHartCommands, code) : nameOf(kModbusFunctions, code);
  if (!name.empty()) text += " " + std::string(name);
  if (hart && frame.burst) text += " (burst)";
  text += " | adres " + (hart ? "0x" + hex(frame.address, 2) : std::to_string(frame.address));
  if (frame.exception) {
    const std::string_view meaning = nameOf(kExceptions, *frame.exception);
    text += " | wyjątek " + std::to_string(*frame.exception) +
            (meaning.empty() ? "" : " (" + std::string(meaning) + ")");
  } else {
    text += " | " + std::to_string(frame.byteCount) + " B danych";
  }
  // The status part appears only when both bytes are present.
  if (frame.status1 && frame.status2) text += " | " + statusText(*frame.status1, *frame.status2);
  std::string values;
  // Remembers the field before the current one, so that only the first word of a run gets the
  // name. It starts empty and equals no field, so the first value is always named.
  std::optional<FrameField> previous;
  for (const FrameValue& value : frameValues(frame, bytes)) {
    // The words of a read reply follow one name: "rejestry 0001 0B5A".
    if (value.field == FrameField::RegisterWord && previous == value.field)
      values += " " + hex(static_cast<unsigned>(value.value), 4);
    else
      values += (values.empty() ? "" : ", ") + valueText(value);
    previous = value.field;
  }
  if (!values.empty()) text += " | " + values;
  return text + " | " + checksumText(frame);
}

std::vector<std::string> decodedLogLines(const LineLog& log) {
  std::vector<std::string> lines;
  for (const LineLogEntry& entry : log.entries()) {
    const auto bytes = log.bytesOf(entry);
    // What was transmitted is decoded as a request and what was received as a reply, as the same
    // bytes can be laid out differently in the two.
    const FrameRole role =
        entry.direction == LineDirection::Transmitted ? FrameRole::Request : FrameRole::Reply;
    FrameProtocol protocol = protocolOf(entry.mode);
    SplitStream split = splitFrames(bytes, protocol, role);
    // If the entry's own protocol finds no frame, the other one is tried, and any frames it finds
    // are used instead.
    if (split.frames.empty()) {
      protocol = protocol == FrameProtocol::Hart ? FrameProtocol::Modbus : FrameProtocol::Hart;
      split = splitFrames(bytes, protocol, role);
    }
    const std::string label(directionLabel(entry.direction));
    // An entry without a frame in either protocol still gets one line, so it does not vanish from
    // the list.
    if (split.frames.empty()) lines.push_back(label + notAFrame(bytes));
    // One entry can hold several frames and then gives several lines with the same label. Each
    // span starts at its frame's first byte but runs to the end of the entry, so it may include
    // later frames.
    for (const auto& [offset, frame] : split.frames)
      lines.push_back(label + frameText(frame, bytes.subspan(offset)));
  }
  return lines;
}

}  // namespace kvtx
