/*
 * Creates and checks stored password digests with libsodium. passwordMatches is the entry for
 * checking: it sorts out empty and plain-text values, then has digestCostWithinLimits read the
 * cost from the digest before the costly verification runs. digestPassword makes the values that
 * later come back as stored. Both digest paths go through libraryReady first, since libsodium must
 * be initialised before use.
 */
#include "kvtx/shell/password_digest.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace kvtx {
namespace {

bool libraryReady() {
  // sodium_init returns 1 when the library was initialised before, so 0 and 1 both mean ready. The
  // static keeps the first result, and a failure is not retried.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

constexpr std::string_view kDigestPrefix = "$argon2";

// The cost of what the program stores (crypto_pwhash_*_INTERACTIVE): memory in KiB, passes,
// lanes. A stored digest may ask for no more; a profile line could otherwise make a check take
// hours (t=4294967295) or gigabytes (m=4194304).
constexpr unsigned long kMostMemoryKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
constexpr unsigned long kMostPasses = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr unsigned long kMostLanes = 1;

}  // namespace

// Reads "m=N,t=N,p=N" from a digest string "$argon2id$v=19$m=65536,t=2,p=1$salt$hash".
bool digestCostWithinLimits(std::string_view stored) {
  std::size_t start = 0;
  // Moves start behind the third '$': the first stands before "argon2id", the second before
  // "v=19", the third before "m=". A text with fewer is refused.
  for (int field = 0; field < 3; ++field) {
    start = stored.find('$', start);
    if (start == std::string_view::npos) return false;
    ++start;
  }
  std::string_view parameters = stored.substr(start);
  parameters = parameters.substr(0, parameters.find('$'));
  unsigned long memory = 0, passes = 0, lanes = 0;
  const struct {
    std::string_view name;
    unsigned long* value;
  } fields[] = {{"m=", &memory}, {"t=", &passes}, {"p=", &lanes}};
  // The names must come in this order. from_chars takes no blank and no sign for an unsigned value
  // and reports overflow as an error, so "m=-1" or an oversized number is refused instead of
  // wrapping round to a small cost.
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (!parameters.starts_with(fields[i].name)) return false;
    parameters.remove_prefix(fields[i].name.size());
    const auto [end, error] =
        std::from_chars(parameters.data(), parameters.data() + parameters.size(), *fields[i].value);
    if (error != std::errc() || end == parameters.data()) return false;
    parameters.remove_prefix(static_cast<std::size_t>(end - parameters.data()));
    if (i + 1 < std::size(fields)) {
      if (!parameters.starts_with(',')) return false;
      parameters.remove_prefix(1);
    }
  }
  // Leftover text after the lanes also fails. The program's own digests lie exactly on the limits
  // (m=65536,t=2,p=1) and pass, because the comparison includes equality.
  return parameters.empty() && memory <= kMostMemoryKiB && passes <= kMostPasses &&
         lanes <= kMostLanes;
}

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
  // crypto_pwhash_str ends its output with a zero byte within the buffer, which is where the
  // string stops.
  return std::string(digest);
}

bool isPasswordDigest(std::string_view stored) { return stored.starts_with(kDigestPrefix); }

bool passwordMatches(std::string_view stored, std::string_view entered) {
  // Must come before the plain-text comparison, where an empty entry would equal an empty stored
  // value.
  if (stored.empty()) return false;
  if (!isPasswordDigest(stored)) return stored == entered;
  // The longest valid digest has STRBYTES - 1 characters, as the constant counts the closing zero.
  if (!libraryReady() || stored.size() >= crypto_pwhash_STRBYTES) return false;
  // Verification works with the cost written in the digest, so the limit has to be tested before
  // it.
  if (!digestCostWithinLimits(stored)) {
    std::fprintf(stderr,
                 "kvtx: a stored password digest is damaged or asks for more work than the "
                 "program's own (m=%lu,t=%lu,p=%lu at most); it is not checked and matches "
                 "nothing\n",
                 kMostMemoryKiB, kMostPasses, kMostLanes);
    return false;
  }
  // A string_view need not end in a zero byte, but the verify function expects a C string.
  const std::string terminated(stored);
  return crypto_pwhash_str_verify(terminated.c_str(), entered.data(), entered.size()) == 0;
}

bool hasOnlyPasswordCharacters(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    // As unsigned values, the bytes of accented letters lie above 0x7A even where char is signed.
    // An empty text passes this test, so callers check for it themselves.
    const auto code = static_cast<unsigned char>(c);
    return code >= 0x30 && code <= 0x7A;
  });
}

}  // namespace kvtx
