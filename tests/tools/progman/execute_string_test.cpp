/*
 * Checks the parser for Program Manager execute strings, such as [CreateGroup(A)][Reload()],
 * against a table. Each result is flattened to one line of text, so that accepted and refused
 * strings can be compared in the same way.
 */
#include "tools/progman/execute_string.h"

#include <gtest/gtest.h>

namespace progman {
namespace {

using namespace std::literals;

// Commands joined back as name(arg|arg...) for the comparison; "-" for a string that does not
// parse.
std::string shape(std::string_view text) {
  // An empty string parses to no commands and gives "", which is different from the "-" of a
  // refusal.
  const auto commands = parseExecuteString(text);
  if (!commands) return "-";
  std::string out;
  for (const Command& command : *commands) {
    out += command.name + "(";
    // Separators go between arguments, so "A(|)" means two empty ones. No argument and one empty
    // argument both give "()", which is why the test counts them separately at the end.
    for (std::size_t i = 0; i < command.arguments.size(); ++i)
      out += (i > 0 ? "|" : "") + command.arguments[i];
    out += ")";
  }
  return out;
}

TEST(ExecuteString, ParsesTheCommandLanguage) {
  const struct {
    // A view keeps its length, so the row with an embedded zero reaches the parser whole; a C
    // string would end there.
    std::string_view text;
    std::string_view shape;
  } cases[] = {
      {R"([CreateGroup("KVTX Win")])", "CreateGroup(KVTX Win)"},
      {R"([CreateGroup("KVTX Win","C:\W\K.GRP")][ShowGroup("KVTX Win",1)])",
       "CreateGroup(KVTX Win|C:\\W\\K.GRP)ShowGroup(KVTX Win|1)"},
      // The quotes enclose the program only; the parameters follow them.
      {R"([AddItem("C:\MY APP\RUN.EXE" /X,"Tools")])", "AddItem(C:\\MY APP\\RUN.EXE /X|Tools)"},
      {R"([AddItem(B.EXE,"Dir",,,-1,-1,C:\D)])", "AddItem(B.EXE|Dir|||-1|-1|C:\\D)"},
      {"[Reload()]", "Reload()"},
      {"[Reload]", "Reload()"},
      {R"([Reload(""))])", "-"},
      {R"([Reload("")])", "Reload()"},  // one empty argument
      {" [ Reload ( ) ] \r\n[ExitProgman(1)]", "Reload()ExitProgman(1)"},
      {"[A( x , y )]", "A(x|y)"},
      {"[A(,)]", "A(|)"},
      {"[Reload()]\0"sv, "Reload()"},  // the terminating zero of CF_TEXT
      {"", ""},
      {R"([A("a,b)c]")])", "A(a,b)c])"},
      {"Reload()", "-"},
      {"[Reload()", "-"},
      {"[Reload(]", "-"},
      {R"([A("open)])", "-"},
      {"[()]", "-"},
      {"[A(x(y))]", "-"},
      {"[A(x)] junk", "-"},
      {"[A B()]", "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(shape(c.text), c.shape) << c.text;
  EXPECT_EQ(parseExecuteString(R"([Reload("")])")->front().arguments.size(), 1u);
  EXPECT_TRUE(parseExecuteString("[Reload()]")->front().arguments.empty());
}

}  // namespace
}  // namespace progman
