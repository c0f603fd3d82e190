#pragma once
// Who serves a serial port link that points at a pseudo-terminal. A simulator (txsim, the
// configurator's demo) links dosdevices/comN to its terminal and records itself beside the
// link in ".comN.owner": its pid, the start time of that process and the terminal. When it
// dies without removing the link (SIGKILL), the terminal's number is free for another program
// to get, and the link would send frames into a stranger's terminal: the comm service refuses
// such a link, and the next simulator replaces it.

#include <filesystem>
#include <optional>
#include <string>

#include "w16/core/result.h"

namespace w16 {

// The record's path for a link: ".<name>.owner" in the link's folder.
std::filesystem::path portOwnerRecord(const std::filesystem::path& link);

// Records this process as the server of `terminal`, which `link` points at.
Status recordPortOwner(const std::filesystem::path& link, const std::filesystem::path& terminal);

// Removes the record (when there is one).
void removePortOwner(const std::filesystem::path& link);

// Why `link` must not be used: its record names the terminal the link points at and the
// process that recorded it has ended. Nothing for a link without a record, or whose record
// is about another terminal (the link was made again by hand), or whose server still runs.
std::optional<std::string> stalePortLink(const std::filesystem::path& link);

}  // namespace w16
