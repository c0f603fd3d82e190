// The help book of the configurator (docs/help/kvtx) is whole: every dialog of the program and
// the main window have a page, every page the map names is there, every link of a page leads to
// a page of the book, and every page has its title.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "kvtx/shell/help_commands.h"
#include "resources/kvtx/kvtx_dialogs.h"
#include "resources/kvtx/kvtx_menu.h"
#include "resources/kvtx/kvtx_resources.h"
#include "w16/ui/help.h"

namespace kvtx {
namespace {

namespace fs = std::filesystem;

// Holds the help pages in the source tree against the program's dialogs and menu commands. Two
// tests look topics up with w16::findHelpTopic, which the fixture points at docs/help through an
// environment variable. The third reads map.txt and the pages straight from kBook. In the dialog
// and command tests an answer of index.html counts as a missing page.
const fs::path kBook = fs::path(W16_SOURCE_DIR) / "docs" / "help" / "kvtx";

// A file that cannot be opened gives an empty string, which then fails the title check.
std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HelpBook : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("W16_HELP_PATH", (fs::path(W16_SOURCE_DIR) / "docs" / "help").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("W16_HELP_PATH"); }
};

TEST_F(HelpBook, EveryDialogAndTheMainWindowHaveAPage) {
  std::vector<int> ids;
  for (const resources::DialogData& dialog : resources::dialogs()) ids.push_back(dialog.id);
  ids.push_back(resources::kMainMenuId);
  for (const int id : ids) {
    // Dialogs and the main menu are looked up from HID_BASE_RESOURCE, menu commands from
    // HID_BASE_COMMAND, so the two kinds of id need different bases.
    const auto topic =
        w16::findHelpTopic(kHelpFile, w16::HELP_CONTEXT, w16::HID_BASE_RESOURCE + id);
    ASSERT_TRUE(topic) << "dialog " << id;
    EXPECT_NE(topic->page.filename(), "index.html") << "dialog " << id << " has no page";
  }
}

TEST_F(HelpBook, TheMapAndTheLinksLeadToPagesWithTitles) {
  std::ifstream map(kBook / "map.txt");
  std::set<std::string> pages;
  for (std::string line; std::getline(map, line);) {
    // Blank lines and lines starting with # are skipped; others need a key and a page, and further
    // words are ignored.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key, page;
    ASSERT_TRUE(words >> key >> page) << line;
    EXPECT_TRUE(fs::exists(kBook / page)) << line;
  }
  // The whole href value is taken as a file name in the book's folder, so a web address or a link
  // with a #fragment would fail.
  const std::regex link("href=\"([^\"]+)\"");
  for (const auto& entry : fs::directory_iterator(kBook)) {
    if (entry.path().extension() != ".html") continue;
    const std::string html = readFile(entry.path());
    EXPECT_NE(html.find("<title>"), std::string::npos) << entry.path();
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos) << entry.path();
    // The iterator refers to html and link without copying them, so both must be named variables
    // that outlive the loop.
    for (auto match = std::sregex_iterator(html.begin(), html.end(), link);
         match != std::sregex_iterator(); ++match)
      EXPECT_TRUE(fs::exists(kBook / (*match)[1].str())) << entry.path() << " -> " << (*match)[1];
  }
  for (const unsigned command : {w16::HELP_INDEX, w16::HELP_HELPONHELP})
    EXPECT_TRUE(w16::findHelpTopic(kHelpFile, command, 0)) << command;
}

TEST_F(HelpBook, ContextHelpOfEveryMenuCommandHasItsOwnPage) {
  using namespace resources::menu_id;
  // This list is kept by hand: a new menu command is checked only once it is added here.
  for (const int command :
       {kInitialization, kDisplay,         kProgramming,   kCalibration,    kSensor,
        kText,           kOutputCurrent,   kPasswords,     kPort,           kModeRs485,
        kRam0,           kEepromLow,       kRegistersRead, kRegistersWrite, kLineMonitor,
        kHartCommand,    kFactorySettings, kDelta,         kFileOpen,       kFilePrint,
        kAppAbout}) {
    const auto topic =
        w16::findHelpTopic(kHelpFile, w16::HELP_CONTEXT, w16::HID_BASE_COMMAND + command);
    ASSERT_TRUE(topic) << command;
    EXPECT_NE(topic->page.filename(), "index.html") << command;
  }
}

}  // namespace
}  // namespace kvtx
