/*
 * Gives the engine tests a script interpreter whose contacts with the user are replaced by memory.
 * A test queues answers and window titles in the host, calls run, and then reads the variables,
 * the files and what the host recorded. The host and interpreter are made anew for each test, but
 * within a test they last, so variables, answers and records carry over from one run to the next
 * unless the test replaces them.
 */
#pragma once
// A script run inside the test: a fresh machine root, scripts written to drive C:, message
// boxes answered from a queue and recorded, the debug log captured in memory.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "resources/scrx16/string_table.h"
#include "scrx16/engine/interpreter.h"
#include "scrx16/engine/system_host.h"
#include "setupsupport/language.h"
#include "setupsupport/string_table.h"
#include "tests/support/temp_root.h"

namespace scrx16::testing {

class TestHost : public SystemHost {
 public:
  int messageBox(std::string_view text, std::string_view caption, unsigned style) override {
    boxes.push_back(std::string(caption) + "|" + std::to_string(style) + "|" + std::string(text));
    // With no answer queued the box returns 1, the value of IDOK, so a test that does not care
    // about boxes need not prepare any.
    if (answers.empty()) return 1;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void debugLog(std::string_view text) override { log += text; }
  bool debugLogEnabled() override { return true; }
  bool windowExists(std::string_view title) override {
    for (const auto& window : windows)
      if (window == title) return true;
    return false;
  }
  void sendCommand(std::string_view title, int id) override {
    commands.push_back(std::string(title) + ":" + std::to_string(id));
  }
  void setLanguageIndex(int index) override {
    languageIndex = index;
    // The base class is still called, so that recording the index does not replace its own
    // handling.
    SystemHost::setLanguageIndex(index);
  }

  std::deque<int> answers;
  std::vector<std::string> boxes;
  std::vector<std::string> windows;
  std::vector<std::string> commands;
  std::string log;
  int languageIndex = 0;
};

// Lines joined with CR LF, each line ended by one.
inline std::string scriptText(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (auto line : lines) text.append(line).append("\r\n");
  return text;
}

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    setupsupport::SetStringTable(
        [](unsigned id) { return std::string(resources::LoadString(static_cast<int>(id))); });
    setupsupport::ResetLanguage();
    std::filesystem::create_directories(root.driveC() / "WINDOWS" / "SYSTEM");
    std::filesystem::create_directories(root.driveC() / "S");
    host = std::make_unique<TestHost>();
    interpreter = std::make_unique<Interpreter>(*host);
  }

  void writeFile(const std::string& relative, const std::string& bytes) {
    const auto path = root.driveC() / relative;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps CR LF as written. The stream is a temporary, so the file is closed before
    // the next statement can read it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string readFile(const std::string& relative) {
    // A file that cannot be opened reads as an empty string, so a test cannot tell a missing file
    // from an empty one here.
    std::ifstream in(root.driveC() / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // Writes C:\S\MAIN.SCR and runs it; returns the code that ended the run.
  Code run(const std::string& script, const std::string& commandLine = "C:\\S\\MAIN.SCR") {
    writeFile("S/MAIN.SCR", script);
    return interpreter->RunScript(commandLine);
  }
  std::string variable(const std::string& name) { return interpreter->GetVariable(name); }

  // The order matters at the end: members are destroyed in reverse, so the interpreter goes before
  // the host it was constructed on, and the root goes last.
  w16::testing::TempRoot root;
  std::unique_ptr<TestHost> host;
  std::unique_ptr<Interpreter> interpreter;
};

}  // namespace scrx16::testing
