/*
 * Turns the bytes of a profile into the names in its section lines. ReadApplicationListing loads
 * the file, up to a size limit, and passes the text on to ApplicationsInListing, which needs no
 * file. An unreadable or empty file gives an empty list.
 */
#include "unsetup/application_listing.h"

#include <algorithm>

#include "setupsupport/file_object.h"
#include "w16/core/files.h"

namespace unsetup {

namespace {

// A profile far beyond any UNSETUP.INI is not read whole.
constexpr long kLongestListing = 1 << 20;

}  // namespace

std::vector<std::string> ApplicationsInListing(std::string_view text) {
  std::vector<std::string> applications;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t end = std::min(text.find("\r\n", position), text.size());
    std::string_view line = text.substr(position, end - position);
    // A line of 200 characters is taken as 129 and then 71, and the second piece is tested for "["
    // by itself.
    if (line.size() > kListingLineLength) {
      line = line.substr(0, kListingLineLength);
      position += kListingLineLength;
    } else {
      position = end + 2;
    }
    if (!line.empty() && line.front() == '[')
      applications.emplace_back(line.size() < 2 ? std::string_view()
                                                : line.substr(1, line.size() - 2));
  }
  return applications;
}

std::vector<std::string> ReadApplicationListing(std::string_view profile) {
  setupsupport::FileObject file;
  if (!file.Open(profile, w16::OF_READ | w16::OF_SHARE_DENY_NONE)) return {};
  const long size = std::min(file.Size(), kLongestListing);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  const long read = file.Read(text.data(), text.size());
  // A short read leaves zero bytes at the end, and these are cut off before parsing.
  text.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  return ApplicationsInListing(text);
}

}  // namespace unsetup
