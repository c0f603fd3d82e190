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
