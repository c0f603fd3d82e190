#include "kvtx/shell/password_digest.h"

#include <sodium.h>

#include <algorithm>

namespace kvtx {
namespace {

bool libraryReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

constexpr std::string_view kDigestPrefix = "$argon2";

}  // namespace

std::optional<std::string> digestPassword(std::string_view password, DigestCost cost) {
  if (!libraryReady()) return std::nullopt;
  const bool minimal = cost == DigestCost::Minimal;
  const unsigned long long operations =
      minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const std::size_t memory =
      minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  char digest[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(digest, password.data(), password.size(), operations, memory) != 0)
    return std::nullopt;
  return std::string(digest);
}

bool isPasswordDigest(std::string_view stored) { return stored.starts_with(kDigestPrefix); }

bool passwordMatches(std::string_view stored, std::string_view entered) {
  if (stored.empty()) return false;
  if (!isPasswordDigest(stored)) return stored == entered;
  if (!libraryReady() || stored.size() >= crypto_pwhash_STRBYTES) return false;
  const std::string terminated(stored);
  return crypto_pwhash_str_verify(terminated.c_str(), entered.data(), entered.size()) == 0;
}

bool hasOnlyPasswordCharacters(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 0x30 && code <= 0x7A;
  });
}

}  // namespace kvtx
