/*
 * Turns the stored passwords and the typed text into one AccessDecision. With handling off the
 * default decision is returned; otherwise it starts at the minimal toolbar and matches raise it.
 * accessDecision holds the shared result that other code reads.
 */
#include "kvtx/shell/access_decision.h"

#include <algorithm>

#include "kvtx/shell/password_digest.h"

namespace kvtx {

bool PasswordSettings::handlingOn() const {
  return handling == "1" && std::none_of(passwords.begin(), passwords.end(),
                                         [](const std::string& p) { return p.empty(); });
}

AccessDecision decideAccess(const PasswordSettings& settings, std::string_view entered) {
  AccessDecision decision;
  // The codes are compared with what was typed; with handling off nothing was typed.
  const std::string_view typed = settings.handlingOn() ? entered : std::string_view{};
  // The empty check keeps a blank entry from setting either flag, whatever passwordMatches returns
  // for it.
  decision.serviceCode = !typed.empty() && passwordMatches(settings.serviceCode, typed);
  decision.logCode = !typed.empty() && passwordMatches(settings.logCode, typed);
  if (!settings.handlingOn()) return decision;

  decision.passwordHandling = true;
  decision.level = AccessLevel::NoPassword;
  decision.toolbar = ToolbarList::Minimal;
  if (typed.empty()) return decision;
  struct Rule {
    AccessLevel level;
    ToolbarList toolbar;
    bool large;
  };
  constexpr std::array<Rule, 3> kRules{{
      {AccessLevel::Serwis, ToolbarList::Full, true},
      {AccessLevel::Kalibracja, ToolbarList::Standard, false},
      {AccessLevel::Programowanie, ToolbarList::Programming, false},
  }};
  auto apply = [&](const Rule& rule) {
    decision.level = rule.level;
    decision.toolbar = rule.toolbar;
    if (rule.large) decision.placement = kLargePlacement;
  };
  // There is no break, so the last match wins: text equal to "P1" and "P3" ends as Programowanie
  // with the Programming toolbar, yet keeps the large placement.
  for (std::size_t i = 0; i < kRules.size(); ++i)
    if (passwordMatches(settings.passwords[i], typed)) apply(kRules[i]);
  if (decision.serviceCode) apply({AccessLevel::Service, ToolbarList::Full, true});
  return decision;
}

AccessDecision& accessDecision() {
  static AccessDecision decision;
  return decision;
}

}  // namespace kvtx
