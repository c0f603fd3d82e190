#pragma once
// Stored passwords and codes are salted one-way digests (libsodium's crypto_pwhash_str, an
// Argon2id string that carries its own salt and cost). A stored value without the digest form
// is a plain-text password written by an earlier installation; it is still compared as it is,
// and replaced by its digest the next time that password is saved.

#include <optional>
#include <string>
#include <string_view>

namespace kvtx {

enum class DigestCost {
  Interactive,  // what the program stores
  Minimal,      // the library's lowest cost, for tests that store many digests
};

// A new digest of `password`, with a fresh salt; nothing when the library fails (out of memory).
std::optional<std::string> digestPassword(std::string_view password,
                                          DigestCost cost = DigestCost::Interactive);

// True when `stored` has the digest form.
bool isPasswordDigest(std::string_view stored);

// True when the cost a digest names (memory, passes, lanes) can be read and is at most what
// digestPassword writes.
bool digestCostWithinLimits(std::string_view stored);

// True when `entered` is the password `stored` holds, as a digest or in plain text. An empty
// stored value matches nothing, and so does a digest whose cost (memory, passes, lanes) is
// above what digestPassword writes: it is never run, and standard error says why.
bool passwordMatches(std::string_view stored, std::string_view entered);

// A password is 1 to 8 characters from '0' (0x30) to 'z' (0x7A).
inline constexpr std::size_t kMaxPasswordLength = 8;
bool hasOnlyPasswordCharacters(std::string_view text);

}  // namespace kvtx
