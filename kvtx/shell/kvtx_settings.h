#pragma once
// The settings kept in KVTX.INI (the program's private profile in the Windows directory):
// section, key and the value used when the entry is absent. Every value is written as decimal
// text. Parity of the RS485 line is not stored: every run starts with odd parity.

#include <string>
#include <string_view>

#include "kvtx/link/link_settings.h"
#include "kvtx/shell/access_decision.h"

namespace kvtx::settings {

inline constexpr std::string_view kProfileFile = "KVTX.INI";

struct IntegerSetting {
  std::string_view section;
  std::string_view key;
  int absent;
  // The values the setting can take; a stored value outside them reads as `absent`, so a
  // hand-edited ADRES=-5 never becomes the address byte 0xFB.
  int lowest;
  int highest;
};

struct TextSetting {
  std::string_view section;
  std::string_view key;
};

inline constexpr IntegerSetting kPort{"COM", "COM", -1, -1, 11};  // 0..11 = COM1..COM12, -1 none
inline constexpr IntegerSetting kRs485{"Transmisja", "RS485", 0, 0, 1};  // 1 = MODBUS over RS485
inline constexpr IntegerSetting kBaud{"BAUD", "BAUD", 0, -1, 4};         // RS485 baud index 0..4
inline constexpr IntegerSetting kPollingAddress{"Polling_adres", "ADRES", 0, 0, 127};
inline constexpr IntegerSetting kDelta{"DELTA", "DELTA", 5, 0, 200};
// 0 turns the frame checks of replies off (checksum, CRC, echoes): only the length counts.
inline constexpr IntegerSetting kReplyChecks{"Transmisja", "KONTROLA", 1, 0, 1};
// 1: the adapter echoes every request; the echo is dropped before the reply is read.
inline constexpr IntegerSetting kAdapterEcho{"Transmisja", "ECHO", 0, 0, 1};

inline constexpr TextSetting kPasswordHandling{"PASSWORD", "P0"};  // "1" = on
inline constexpr TextSetting kPasswords[3] = {
    {"PASSWORD", "P1"},  // serwis
    {"PASSWORD", "P2"},  // kalibracja
    {"PASSWORD", "P3"},  // programowanie
};

// The maker's two codes. Each holds a digest (or plain text) like the passwords; without an
// entry the factory code applies, kept here only as its digest.
inline constexpr TextSetting kServiceCode{"SERWIS", "KOD"};
inline constexpr TextSetting kLogCode{"SERWIS", "LOG"};
inline constexpr std::string_view kFactoryServiceCodeDigest =
    "$argon2id$v=19$m=65536,t=2,p=1$5LsBI9hppzPzGnyT5TH4fw$YM3AnGXso+"
    "UEMp1jlFkbZckSeL1EmRXJxAfRPOCGx2Y";
inline constexpr std::string_view kFactoryLogCodeDigest =
    "$argon2id$v=19$m=65536,t=2,p=1$C4V0W++fmVc01MIX8gD1xw$"
    "GnzfcvTZdLE7ySLkhejXp9HfDrdmEKst9JQcJtmG5JM";

// A stored baud index of -1 means the first one.
constexpr int baudIndexFromProfile(int stored) { return stored == -1 ? 0 : stored; }
// Only 0 turns the reply checks off; any other value keeps them.
constexpr ReplyChecks replyChecksFromProfile(int stored) {
  return stored == 0 ? ReplyChecks::Off : ReplyChecks::On;
}

constexpr AdapterEcho adapterEchoFromProfile(int stored) {
  return stored == 1 ? AdapterEcho::On : AdapterEcho::Off;
}

// Reading and writing KVTX.INI. Integers are written as decimal text; a failed write returns
// false and changes nothing. An integer outside its range reads as its absent value.
int read(const IntegerSetting& setting);
bool write(const IntegerSetting& setting, int value);
std::string read(const TextSetting& setting, std::string_view absent = {});
bool write(const TextSetting& setting, std::string_view value);

// The password section and the two codes, as stored.
PasswordSettings readPasswordSettings();

// Stores the digest of `password` as the password of level 0 (serwis), 1 (kalibracja) or
// 2 (programowanie); false when no digest could be made or the profile cannot be written.
bool storePassword(int level, std::string_view password);

}  // namespace kvtx::settings
