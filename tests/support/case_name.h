#pragma once
// Readable names for the cases of parameterised tests. CTest lists every case by its name, so a
// case reads as what it checks ("Cases/TrimTextTest.Modes/BothEndsOfBlanks") instead of "/3" or
// the bytes of its parameter. Give every INSTANTIATE_TEST_SUITE_P a name generator: NameMember
// for cases with a `name`, PrintedName for cases that print themselves, or a lambda that builds
// the name from the fields with caseName.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace w16::testing {

// A valid case name from any text: letters and digits stay, a minus sign that starts a number
// becomes "minus", every run of other characters becomes one '_' (none at either end), an empty
// result becomes "Empty". Names must be unique within their suite; GoogleTest refuses a suite with
// two cases of the same name.
inline std::string caseName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool startsNumber = i == 0 || std::isalnum(static_cast<unsigned char>(text[i - 1])) == 0;
    if (c == '-' && startsNumber && i + 1 < text.size() &&
        std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0) {
      if (gap && !name.empty()) name.push_back('_');
      name += "minus";
      gap = false;
    } else if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      if (gap && !name.empty()) name.push_back('_');
      name.push_back(c);
      gap = false;
    } else {
      gap = true;
    }
  }
  return name.empty() ? "Empty" : name;
}

// A number as a name part: "0.05" gives 0_05, "-2.5" minus2_5, 1e-9 1e_09.
inline std::string numberName(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return caseName(text);
}

// The generator for cases that print themselves readably (PrintTo or operator<<).
struct PrintedName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return caseName(::testing::PrintToString(info.param));
  }
};

// The generator for cases that carry their own `name`.
struct NameMember {
  template <class Info>
  std::string operator()(const Info& info) const {
    return caseName(info.param.name);
  }
};

}  // namespace w16::testing
