#pragma once
// Deciding the access level once, at main-window creation, from the stored passwords and what
// the user typed into the password dialog.

#include <array>
#include <string>
#include <string_view>

#include "kvtx/shell/access_levels.h"

namespace kvtx {

// The "PASSWORD" section of KVTX.INI and the two service settings, as stored (digests or the
// plain text of earlier installations).
struct PasswordSettings {
  std::string handling;                  // "P0": "1" = on
  std::array<std::string, 3> passwords;  // "P1" serwis, "P2" kalibracja, "P3" programowanie
  std::string serviceCode;
  std::string logCode;

  // On only when "P0" is "1" and all three passwords are set.
  bool handlingOn() const;
};

// Compares `entered` with "P1", "P2", "P3" and the service code in this order, a later match
// overriding an earlier one (the large placement of a "P1" match stays). With handling off the
// dialog is not shown, nothing was entered, and the standard list applies.
AccessDecision decideAccess(const PasswordSettings& settings, std::string_view entered);

// The access decided for this run (HandlingOff until the main window decides it).
AccessDecision& accessDecision();

}  // namespace kvtx
