#pragma once
// The texts the transmitter dialogs share: the status and error lines of the exchanges. Each
// dialog's own texts stand in its own source; these are the ones several of them show.

#include <string_view>

namespace kvtx::resources::text {

// The two spellings the dialogs use when the port will not open (each dialog names its own).
inline constexpr std::string_view kOpenFailure = "Bład w otwarciu portu";
inline constexpr std::string_view kOpenFailureAccented = "Błąd w otwarciu portu";
inline constexpr std::string_view kNoReply = "Brak odpowiedzi";
inline constexpr std::string_view kPortInitialisation = "Inicjalizacja portu";
inline constexpr std::string_view kReadingData = "Czytanie danych";
// Before the count of bytes received (memory read-out, line monitor).
inline constexpr std::string_view kReceivedCount = "\r\nIlość RX: ";
// What a comm-error line says without the service code.
inline constexpr std::string_view kCommunicationError = "Błąd komunikacji";

}  // namespace kvtx::resources::text

// The status panel's texts of the two HART status bytes.
namespace kvtx::resources::status_text {

// Communication errors the field device saw (status byte 1 with bit 7 set).
inline constexpr std::string_view kParity = "Parzystość";
inline constexpr std::string_view kOverrun = "Przepełnienie";
inline constexpr std::string_view kFraming = "Ramka";
inline constexpr std::string_view kChecksum = "Suma kontrolna";
// A response code with bit 6 set.
inline constexpr std::string_view kNotImplemented = "Kom nie implem";
// The field-device status (status byte 2).
inline constexpr std::string_view kMalfunction = "Błąd działania";
inline constexpr std::string_view kConfigChanged = "Konfig. zm.";
inline constexpr std::string_view kColdStart = "Wł. zasilanie";
inline constexpr std::string_view kOutputFixed = "Prąd ustawiony";
inline constexpr std::string_view kBreak = "Przerwa";
inline constexpr std::string_view kOutOfRange = "PV poza zakres";

}  // namespace kvtx::resources::status_text
