#pragma once
// The string table of SCRX16: the error texts 10000 and up (with their %1 to %5 fill-ins),
// the program title 57344, and the language texts 14000 to 14269 (base + language index).

#include <string_view>

namespace scrx16::resources {

// The text of the id, empty when the table has none.
std::string_view LoadString(int id);

}  // namespace scrx16::resources
