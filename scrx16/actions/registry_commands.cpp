// The registration database commands and file associations. A script names the root key by a
// number: on Windows up to 3.11 every number is the classes root (the only root of the 16-bit
// database); on a later Windows 2 to 7 are the predefined keys of the 32-bit registry, and any
// other number is the classes root.

#include <array>

#include "scrx16/actions/actions.h"
#include "scrx16/actions/win_ini_change.h"
#include "w16/core/profile.h"
#include "w16/core/registry.h"

namespace scrx16 {
namespace {

constexpr int kLastSixteenBitWindows = 311;
constexpr std::size_t kMaxValueLength = 300;

w16::HKEY rootKey(Interpreter& run, std::int32_t number) {
  static constexpr std::array<w16::HKEY, 6> kLaterRoots = {
      w16::HKEY_CURRENT_USER,     w16::HKEY_LOCAL_MACHINE,  w16::HKEY_USERS,
      w16::HKEY_PERFORMANCE_DATA, w16::HKEY_CURRENT_CONFIG, w16::HKEY_DYN_DATA};
  if (run.host.windowsVersion() <= kLastSixteenBitWindows || number < 2 || number > 7)
    return w16::HKEY_CLASSES_ROOT;
  return kLaterRoots[static_cast<std::size_t>(number - 2)];
}

// The text of the value sub-key of root\key, or nothing when either cannot be read.
std::optional<std::string> readSetting(w16::HKEY root, const std::string& key,
                                       const std::string& value) {
  w16::HKEY opened = 0;
  if (w16::RegOpenKey(root, key, &opened) != w16::ERROR_SUCCESS) return std::nullopt;
  std::string text;
  const bool read = w16::RegQueryValue(opened, value, text) == w16::ERROR_SUCCESS;
  w16::RegCloseKey(opened);
  if (!read) return std::nullopt;
  if (text.size() > kMaxValueLength) text.resize(kMaxValueLength);
  return text;
}

// Creates root\key and sets its value sub-key; 10062 when either fails.
Code writeSetting(w16::HKEY root, const std::string& key, const std::string& value,
                  const std::string& text) {
  w16::HKEY created = 0;
  if (w16::RegCreateKey(root, key, &created) != w16::ERROR_SUCCESS) return kErrRegistryEntryFailed;
  const long result = w16::RegSetValue(created, value, w16::REG_SZ, text);
  w16::RegCloseKey(created);
  return result == w16::ERROR_SUCCESS ? kOk : kErrRegistryEntryFailed;
}

// The leading number of a text, as atol reads it: blanks, a sign, digits.
std::int32_t leadingNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  std::uint32_t number = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    number = number * 10 + static_cast<std::uint32_t>(text[i] - '0');
  return static_cast<std::int32_t>(negative ? 0u - number : number);
}

// The three arguments every registry command starts with: the root number and two names (the
// key and its value sub-key, or the sub-key to delete), after the kinds of all arguments are
// checked against `marks`.
struct Place {
  w16::HKEY root = w16::HKEY_CLASSES_ROOT;
  std::string key, value;
};
Code takePlace(Interpreter& run, std::string_view marks, Place& place) {
  if (Code code = run.CheckArguments(marks)) return code;
  std::int32_t root = 0;
  if (Code code = run.TakeNumbers(0, root)) return code;
  place = {rootKey(run, root), run.TakeString(1), run.TakeString(2)};
  return kOk;
}

// REGGETSETTING( root, key, value, default, %V% ): V = the text, default when it cannot be read.
Code HandleRegGetSetting(Interpreter& run) {
  Place place;
  if (Code code = takePlace(run, "nsssV", place)) return code;
  const std::string fallback = run.TakeString(3);
  const std::string name = run.TakeVariableName();
  return run.SetVariable(name, readSetting(place.root, place.key, place.value).value_or(fallback));
}

// REGGETINT( root, key, value, default, %V% ): V = the number the text starts with.
Code HandleRegGetInt(Interpreter& run) {
  Place place;
  if (Code code = takePlace(run, "nssnV", place)) return code;
  std::int32_t fallback = 0;
  if (Code code = run.TakeNumbers(3, fallback)) return code;
  const std::string name = run.TakeVariableName();
  const std::string text =
      readSetting(place.root, place.key, place.value).value_or(std::to_string(fallback));
  return run.SetNumber(name, leadingNumber(text));
}

// REGWRITESETTING( root, key, value, text )
Code HandleRegWriteSetting(Interpreter& run) {
  Place place;
  if (Code code = takePlace(run, "nsss", place)) return code;
  return writeSetting(place.root, place.key, place.value, run.TakeString(3));
}

// REGWRITEINT( root, key, value, n )
Code HandleRegWriteInt(Interpreter& run) {
  Place place;
  if (Code code = takePlace(run, "nssn", place)) return code;
  std::int32_t number = 0;
  if (Code code = run.TakeNumbers(3, number)) return code;
  return writeSetting(place.root, place.key, place.value, std::to_string(number));
}

// REGDELETESETTING( root, key, sub ): deletes key\sub, or key itself when sub is empty;
// failures are ignored.
Code HandleRegDeleteSetting(Interpreter& run) {
  Place place;
  if (Code code = takePlace(run, "nss", place)) return code;
  if (place.value.empty()) {
    (void)w16::RegDeleteKey(place.root, place.key);
  } else if (w16::HKEY opened = 0; w16::RegOpenKey(place.root, place.key, &opened) == 0) {
    (void)w16::RegDeleteKey(opened, place.value);
    w16::RegCloseKey(opened);
  }
  return kOk;
}

// SETASSOCIATION( extension, program ): files .extension open with the program (WIN.INI
// [Extensions] and the classes root); an empty program removes both.
Code HandleSetAssociation(Interpreter& run) {
  if (Code code = run.CheckArguments("ss")) return code;
  const std::string extension = run.TakeString(0), program = run.TakeString(1);
  if (program.empty())
    (void)w16::WriteProfileString("Extensions", extension, nullptr);
  else
    (void)w16::WriteProfileString("Extensions", extension, program + " ^." + extension);
  BroadcastWinIniChange();
  const w16::HKEY root = rootKey(run, 1);
  if (program.empty())
    (void)w16::RegDeleteKey(root, "." + extension);
  else
    (void)writeSetting(root, "." + extension + "\\Shell\\Open", "Command", program + " %1");
  return kOk;
}

}  // namespace

void InstallRegistryCommands(Interpreter& run) {
  InstallCommands(run, {{kw::REGGETSETTING, HandleRegGetSetting},
                        {kw::REGGETINT, HandleRegGetInt},
                        {kw::REGWRITESETTING, HandleRegWriteSetting},
                        {kw::REGWRITEINT, HandleRegWriteInt},
                        {kw::REGDELETESETTING, HandleRegDeleteSetting},
                        {kw::SETASSOCIATION, HandleSetAssociation}});
}

}  // namespace scrx16
