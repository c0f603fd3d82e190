/*
 * Reads and writes single profile entries and builds the password functions on top of them.
 * Nothing is cached here: each call goes to the profile, so a stored change is seen by the next
 * read.
 */
#include "kvtx/shell/kvtx_settings.h"

#include "kvtx/shell/password_digest.h"
#include "w16/core/profile.h"

namespace kvtx::settings {
namespace {

// Enough for a digest (about a hundred characters) and any plain value a profile holds.
constexpr std::size_t kTextBufferSize = 512;

}  // namespace

int read(const IntegerSetting& setting) {
  const int value =
      w16::GetPrivateProfileInt(setting.section, setting.key, setting.absent, kProfileFile);
  // Both limits are allowed values: for the polling address 127 is kept, while 128 gives the
  // absent value 0.
  return value < setting.lowest || value > setting.highest ? setting.absent : value;
}

bool write(const IntegerSetting& setting, int value) {
  return w16::WritePrivateProfileString(setting.section, setting.key, std::to_string(value),
                                        kProfileFile);
}

std::string read(const TextSetting& setting, std::string_view absent) {
  return w16::GetPrivateProfileString(setting.section, setting.key, absent, kTextBufferSize,
                                      kProfileFile);
}

bool write(const TextSetting& setting, std::string_view value) {
  return w16::WritePrivateProfileString(setting.section, setting.key, value, kProfileFile);
}

PasswordSettings readPasswordSettings() {
  PasswordSettings stored;
  // The handling entry and the three passwords have no default, so a missing entry reads as empty
  // text; only the two codes fall back to a digest.
  stored.handling = read(kPasswordHandling);
  for (std::size_t level = 0; level < stored.passwords.size(); ++level)
    stored.passwords[level] = read(kPasswords[level]);
  stored.serviceCode = read(kServiceCode, kFactoryServiceCodeDigest);
  stored.logCode = read(kLogCode, kFactoryLogCodeDigest);
  return stored;
}

bool storePassword(int level, std::string_view password) {
  if (level < 0 || level > 2) return false;
  const auto digest = digestPassword(password);
  // When no digest could be made, write() is not reached and the old password stays.
  return digest && write(kPasswords[level], *digest);
}

}  // namespace kvtx::settings
