#pragma once
// The program's string table as the support library sees it. Each setup program installs the
// lookup of its own resources at start-up; until then every id loads as empty text.

#include <functional>
#include <string>

namespace setupsupport {

// The program title's string id.
inline constexpr unsigned kProgramTitleId = 57344;

using StringLookup = std::function<std::string(unsigned id)>;
void SetStringTable(StringLookup lookup);

// String `id`, cut at `maxLength` characters; empty when the table has no such string.
std::string LoadString(unsigned id, std::size_t maxLength = 255);

// True once a program installed its table (the debug log titles itself "GlobalStart" before).
bool HaveStringTable();

}  // namespace setupsupport
