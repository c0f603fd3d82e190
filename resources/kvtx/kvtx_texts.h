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

}  // namespace kvtx::resources::text
