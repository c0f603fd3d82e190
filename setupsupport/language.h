#pragma once
// The language of the setup programs' built-in texts (button captions, the copy window's
// labels): an index 0 ... 6 and the table of texts per index.

#include <string>

namespace setupsupport {

enum LanguageIndex : int {
  kUkEnglish = 0,
  kUsEnglish = 1,
  kFrench = 2,
  kGerman = 3,
  kItalian = 4,
  kSpanish = 5,
  kDutch = 6,
};
inline constexpr int kLanguageCount = 7;

// Base ids of the language texts.
namespace language_text {
inline constexpr int kOk = 14000;
inline constexpr int kCancel = 14010;
inline constexpr int kExit = 14020;
inline constexpr int kQuit = 14030;
inline constexpr int kAbout = 14040;
inline constexpr int kRetry = 14050;
inline constexpr int kIgnore = 14060;
inline constexpr int kInstall = 14070;
inline constexpr int kDeinstall = 14080;
inline constexpr int kContinue = 14090;
inline constexpr int kSourceFile = 14100;
inline constexpr int kDestinationFile = 14110;
inline constexpr int kBack = 14180;
inline constexpr int kPath = 14220;
inline constexpr int kBrowse = 14230;
inline constexpr int kCurrentDirectory = 14240;
inline constexpr int kDirectories = 14250;
inline constexpr int kDrives = 14260;
}  // namespace language_text

// Country code (WIN.INI "Intl"/"iCountry") to index: 1 or 2 -> 1, 33 -> 2, 49 -> 3, else 0.
int LanguageIndexForCountry(int country);

// The index in force: set explicitly, or taken once from WIN.INI "Intl"/"iCountry"
// (default 44) on first use.
int CurrentLanguage();
// Sets the index (0 ... 6; other values are ignored).
void SetLanguage(int index);
// Forgets an explicit choice, so the next use reads WIN.INI again (tests).
void ResetLanguage();

// Text base + index for the current language; when that text is empty, text base + 0.
// Empty for a base outside the table.
std::string LanguageText(int base);
std::string LanguageText(int base, int index);

}  // namespace setupsupport
