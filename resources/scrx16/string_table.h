#pragma once
// The string table of SCRX16: the overwrite question 1200, the de-install script's header and
// section markers 1201 to 1210, the error texts 10000 and up (with their %1 to %5 fill-ins) and
// the program title 57344. The language texts are the support library's.

#include <string_view>

namespace scrx16::resources {

// The text of the id, empty when the table has none.
std::string_view LoadString(int id);

}  // namespace scrx16::resources
