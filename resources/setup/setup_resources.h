#pragma once
// The resources of SETUP: the bootstrap window's template 500 and the string table (the
// messages of a failed bootstrap, 201 ... 212, and the program title 57344).

namespace setup::resources {

inline constexpr int kBootstrapDialog = 500;

// The message of a failed step is its result code + this (there is no 205, 208 or 209).
inline constexpr int kFirstMessage = 200;

// Adds the template and the strings (ANSI texts, "\n" a line break) to the program's resource
// table (w16::resources()).
void RegisterResources();

}  // namespace setup::resources
