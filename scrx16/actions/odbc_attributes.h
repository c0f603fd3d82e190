#pragma once
// The attributes a script gives ODBCCONFIGDATASOURCE( for a data source: "key=value" pairs, one
// a line.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scrx16 {

inline constexpr std::size_t kMaxOdbcAttributes = 30;

// The pairs of the text: the characters up to "=" are the key, then the value up to the line
// break (CR LF, CR or LF); an "=" in a value ends it and starts a new key. At most
// kMaxOdbcAttributes pairs; a line without "=" is a key with an empty value.
std::vector<std::pair<std::string, std::string>> OdbcAttributePairs(std::string_view text);

}  // namespace scrx16
