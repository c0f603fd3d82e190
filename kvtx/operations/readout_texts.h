/*
 * Holds the Polish texts as compile-time constants that every including source shares. Some are
 * labels padded with spaces up to the place of a value, some are complete lines that already
 * contain their state, and some are endings for a line begun elsewhere.
 */
#pragma once
// The line texts of the initialization read-out (dialog 113), with their fixed columns.

#include <string_view>

namespace kvtx::readout {

inline constexpr std::string_view kModelLine = "Typ przetwornika:       ";
inline constexpr std::string_view kSerialLine = "Nr seryjny:                 ";
inline constexpr std::string_view kSensorLine = "Typ czujnika:             ";
inline constexpr std::string_view kRangeMinLine = "Zakres min:               ";
inline constexpr std::string_view kRangeMaxLine = "Zakres max:              ";
// In UTF-8 the "ó" takes two bytes, so size() is one more than the number of characters shown; a
// column must not be calculated from it.
inline constexpr std::string_view kThresholdLine = "Próg:                        ";
inline constexpr std::string_view kHysteresisLine = "Histereza:                 ";
inline constexpr std::string_view kFilterLine = "Filtracja:                   ";
inline constexpr std::string_view kFilterOffLine = "Filtr:                         wyłączony";
inline constexpr std::string_view kBreakOnMinimum = "Sygnalizacja przerwy: na min";
inline constexpr std::string_view kBreakOnMaximum = "Sygnalizacja przerwy: na max";
inline constexpr std::string_view kThresholdOff = "Próg:                        nie aktywny";
inline constexpr std::string_view kThresholdNone = "Próg:                        brak";
// Starts with its own space and comma, so it can be put straight after a value.
inline constexpr std::string_view kThresholdBelow = " , min";
inline constexpr std::string_view kThresholdAbove = " , max";
inline constexpr std::string_view kFilterOrder = " ,rząd: ";
inline constexpr std::string_view kEnd = "Koniec";
inline constexpr std::string_view kChangePort = "Zmień port szeregowy ";

}  // namespace kvtx::readout
