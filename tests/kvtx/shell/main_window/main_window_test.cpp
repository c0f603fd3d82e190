// The main window as start-up makes it: the password dialog and the access level it decides
// (toolbar list, menu states, placement, the log row), and the settings it reads.
#include "kvtx/shell/splitter_frame.h"

#include <fstream>

#include "kvtx/link/link_settings.h"
#include "kvtx/shell/access_decision.h"
#include "kvtx/shell/command_table.h"
#include "kvtx/shell/kvtx_settings.h"
#include "kvtx/shell/kvtx_view.h"
#include "kvtx/shell/password_digest.h"
#include "kvtx/shell/transmitter_config.h"
#include "resources/kvtx/kvtx_menu.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/support/temp_root.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/core/root.h"

namespace kvtx {
namespace {

using namespace resources::menu_id;

// Each test writes an optional profile, builds the frame through create(), and then reads the
// frame, the UI transcript and the objects that start-up fills. Those objects (link settings,
// transmitter configuration, access decision, delta) are reached through free functions and
// outlive a test, so SetUp puts them back to known values. The order matters: profile() has to
// come before create(), because the settings, and the password dialog that depends on them, are
// read while the main window is being made.
class MainWindow : public w16::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(w16::ensureRoot().ok());
    resources::registerResources();
    // Every toolbar command has a dialog here, so only the access level can disable one.
    for (const int id : toolbarCommands(ToolbarList::Full))
      setDialogCommand(id, [](w16::Window&) {});
    linkSettings() = LinkSettings{};
    transmitterConfig() = TransmitterConfig{};
    accessDecision() = AccessDecision{};
    // 3 is neither the 5 of an empty profile nor the 9 written by a later test, so finding either
    // one proves that start-up stored it.
    deltaValue() = 3;
  }
  void TearDown() override {
    // The frame goes first, while the UI set up by the base fixture still exists; the commands
    // registered in SetUp are global and would otherwise reach the next test.
    frame.reset();
    clearDialogCommands();
    UiTest::TearDown();
  }

  void profile(const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // create() runs.
    std::ofstream(root.driveC() / "WINDOWS" / "KVTX.INI") << text;
  }
  static std::string digest(const char* password) {
    return *digestPassword(password, DigestCost::Minimal);
  }

  void create(const char* script = "") {
    // The script is installed before the frame is made because the password dialog runs inside
    // createMainWindow(). Lines that start-up does not use stay for the dialogs opened later by
    // menu commands.
    useScript(script);
    frame = std::make_unique<CSplitterFrame>();
    ASSERT_TRUE(frame->createMainWindow());
  }
  std::vector<int> toolbarButtons() const {
    // Commands are kept in button order, repeats included, so comparing with list() checks the
    // order and the number of buttons as well as their ids.
    std::vector<int> commands;
    for (const auto& button : frame->toolbar()->buttons()) commands.push_back(button.command);
    return commands;
  }
  static std::vector<int> list(ToolbarList which) {
    const auto commands = toolbarCommands(which);
    return {commands.begin(), commands.end()};
  }
  bool available(int id) const { return frame->commandState(id).enabled; }
  bool passwordDialogShown() const { return !linesOf({"dialog 116 create"}).empty(); }

  // Built with the fixture object, so the directory exists before SetUp calls ensureRoot();
  // declared before the frame, so it is also destroyed after it.
  w16::testing::TempRoot root;
  std::unique_ptr<CSplitterFrame> frame;
};

TEST_F(MainWindow, AnEmptyProfileGivesTheStandardWindow) {
  create();
  EXPECT_FALSE(passwordDialogShown());
  EXPECT_EQ(toolbarButtons(), list(ToolbarList::Standard));
  EXPECT_EQ(frame->toolbar()->buttonSize().cx, 60);
  EXPECT_EQ(frame->toolbar()->imageSize().cy, 50);
  EXPECT_EQ(frame->toolbar()->height(), 65);
  EXPECT_EQ(frame->rect(), (w16::Rect{50, 100, 550, 130}));
  EXPECT_EQ(linkSettings().mode, LinkMode::Hart);
  EXPECT_EQ(linkSettings().pollingAddress, 0);
  EXPECT_EQ(deltaValue(), 5);
  // Handling off: every command is available; the unused buttons carry 61212, which nobody handles.
  EXPECT_TRUE(available(kRam0));
  EXPECT_FALSE(available(kNoCommand));
  EXPECT_EQ(frame->dialogBar()->itemText(149), ".");
  // The log row stays closed.
  EXPECT_EQ(frame->splitter()->idealHeight(0), 768 - w16::Frame::kCaptionHeight);
  EXPECT_EQ(frame->menu().GetMenuState(kModeHart) & w16::MF_CHECKED, w16::MF_CHECKED);
}

// Releasing the right mouse button over the view scrolls it back to the origin; the left one
// leaves it where it is.
TEST_F(MainWindow, TheRightButtonOverTheViewScrollsItHome) {
  create();
  CKvtxView* view = &frame->view();
  view->move({0, 0, 100, 100});
  view->ScrollToPosition({40, 70});
  const CKvtxView& scrolling = *view;
  ASSERT_TRUE(view->mouseButton(w16::MouseButton::Left, false, {5, 5}));
  EXPECT_EQ(scrolling.GetScrollPosition(), (w16::POINT{40, 70}));
  ASSERT_TRUE(view->mouseButton(w16::MouseButton::Right, true, {5, 5}));
  EXPECT_EQ(scrolling.GetScrollPosition(), (w16::POINT{40, 70})) << "not on the press";
  ASSERT_TRUE(view->mouseButton(w16::MouseButton::Right, false, {5, 5}));
  EXPECT_EQ(scrolling.GetScrollPosition(), (w16::POINT{0, 0}));
  // The last mouse line must be the release: "up" corresponds to the false passed above, and the
  // position is the 5, 5 of the call.
  EXPECT_EQ(linesOf({"input mouse"}).back(), at(0, "input mouse main/59648 right up 5 5"));
}

TEST_F(MainWindow, P1AndP3EqualGiveProgrammingWithTheLargeWindow) {
  // The typed password fits both P1 and P3, so this fixes which wins: the level of P3, not the
  // Serwis level that P1 alone gives.
  profile("[PASSWORD]\nP0=1\nP1=" + digest("tajne1") + "\nP2=" + digest("kal") +
          "\nP3=" + digest("tajne1") + "\n");
  create("type 101 \"tajne1\"\nclick 1\n");
  EXPECT_TRUE(passwordDialogShown());
  EXPECT_EQ(accessDecision().level, AccessLevel::Programowanie);
  EXPECT_EQ(toolbarButtons(), list(ToolbarList::Programming));
  EXPECT_EQ(frame->rect(), (w16::Rect{10, 10, 750, 550}));
  // SetUp gave every toolbar command a dialog, so these two are disabled by the access level
  // alone.
  EXPECT_FALSE(available(kCalibration));
  EXPECT_FALSE(available(kRam0));
  EXPECT_TRUE(available(kProgramming));
  EXPECT_TRUE(available(kDisplay));
}

TEST_F(MainWindow, APasswordTypedInOtherLettersOpensNothing) {
  profile("[PASSWORD]\nP0=1\nP1=" + digest("serwis") + "\nP2=" + digest("kal") +
          "\nP3=" + digest("prog") + "\n");
  // Only the capital S differs from P1. The window is still created after the failed match, but
  // with the shortest toolbar and the small placement.
  create("type 101 \"Serwis\"\nclick 1\n");
  EXPECT_EQ(accessDecision().level, AccessLevel::NoPassword);
  EXPECT_EQ(toolbarButtons(), list(ToolbarList::Minimal));
  EXPECT_EQ(frame->rect(), (w16::Rect{50, 100, 550, 130}));
  EXPECT_FALSE(available(kProgramming));
  EXPECT_TRUE(available(kInitialization));
}

TEST_F(MainWindow, APlainTextP1OfAnEarlierInstallationStillOpensSerwis) {
  // The three entries are passwords as typed, not digests, so the comparison has to accept both
  // forms of a stored value.
  profile("[PASSWORD]\nP0=1\nP1=serwis\nP2=kal\nP3=prog\n");
  create("type 101 \"serwis\"\nclick 1\n");
  EXPECT_EQ(accessDecision().level, AccessLevel::Serwis);
  EXPECT_EQ(toolbarButtons(), list(ToolbarList::Full));
  EXPECT_EQ(frame->rect(), (w16::Rect{10, 10, 750, 550}));
  EXPECT_TRUE(available(kEepromLow));
}

TEST_F(MainWindow, TheServiceCodeOpensTheLogRow) {
  profile("[PASSWORD]\nP0=1\nP1=a1\nP2=b2\nP3=c3\n");
  // The typed text equals none of P1, P2 and P3, so the level cannot come from a profile entry.
  create("type 101 \"vukd\"\nclick 1\n");
  EXPECT_EQ(accessDecision().level, AccessLevel::Service);
  EXPECT_TRUE(accessDecision().serviceCode);
  EXPECT_EQ(toolbarButtons(), list(ToolbarList::Full));
  // The division comes first and drops the remainder: a height of 748 would give 74 * 6 = 444, not
  // 448. The expected value has to round in the same order as the frame does.
  EXPECT_EQ(frame->splitter()->idealHeight(0), (768 - w16::Frame::kCaptionHeight) / 10 * 6);
}

TEST_F(MainWindow, HandlingWithAnEmptyP2AsksNothing) {
  // P0=1 turns handling on, but without a P2 no dialog appears and the standard toolbar is used.
  // The other sections are still read: address 7 and delta 9.
  profile("[PASSWORD]\nP0=1\nP1=a1\nP3=c3\n[Polling_adres]\nADRES=7\n[DELTA]\nDELTA=9\n");
  create();
  EXPECT_FALSE(passwordDialogShown());
  EXPECT_EQ(toolbarButtons(), list(ToolbarList::Standard));
  EXPECT_EQ(linkSettings().pollingAddress, 7);
  EXPECT_EQ(deltaValue(), 9);
}

TEST_F(MainWindow, ModeSwitchesSetTheTurnaroundAndTheChecks) {
  profile("[BAUD]\nBAUD=2\n");
  create();
  linkSettings().baudIndex = 2;
  frame->onCommand(kModeRs485, 0);  // the RS485 dialog is not there: the baud index stays
  EXPECT_EQ(linkSettings().mode, LinkMode::Rs485);
  EXPECT_EQ(linkSettings().turnaroundDelay, 20);
  // The switch is written to the profile at once, not only kept in memory.
  EXPECT_EQ(settings::read(settings::kRs485), 1);
  EXPECT_EQ(settings::read(settings::kBaud), 2);
  EXPECT_EQ(frame->menu().GetMenuState(kModeRs485) & w16::MF_CHECKED, w16::MF_CHECKED);
  EXPECT_EQ(frame->menu().GetMenuState(kModeHart) & w16::MF_CHECKED, 0u);
  frame->onCommand(kModeHart, 0);
  EXPECT_EQ(linkSettings().mode, LinkMode::Hart);
  EXPECT_EQ(linkSettings().turnaroundDelay, 300);
  // Going back to HART resets the index from 2 to 0, unlike the switch to RS485 above.
  EXPECT_EQ(linkSettings().baudIndex, 0);
  EXPECT_EQ(settings::read(settings::kRs485), 0);
  frame->onCommand(kFamilyRqns, 0);
  EXPECT_EQ(frame->menu().GetMenuState(kFamilyRqns) & w16::MF_CHECKED, w16::MF_CHECKED);
  EXPECT_EQ(frame->menu().GetMenuState(kFamilyKvtx) & w16::MF_CHECKED, 0u);
}

// The document commands run the framework's common file dialog (template 1536, name edit 1152),
// as a user fills it in.
class DocumentCommands : public MainWindow {
 protected:
  std::filesystem::path file(const char* name) const { return root.driveC() / name; }
  // Binary mode keeps the bytes untranslated. A file that cannot be opened gives an empty vector,
  // so tests check the size before indexing.
  std::vector<std::uint8_t> bytesOf(const char* name) const {
    std::ifstream in(file(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Counts the file dialogs opened since the test began, which shows whether a command asked for a
  // name or reused the old one.
  std::size_t fileDialogs() const { return linesOf({"dialog 1536 create"}).size(); }
};

TEST_F(DocumentCommands, ANewDocumentSavesThreeHundredAndOneBytes) {
  // The name without an extension gets the template's ".prg".
  create("type 1536/1152 \"C:\\\\NOWY\"\nclick 1536/1\n");
  frame->menuCommand(kFileNew);
  frame->menuCommand(kFileSaveAs);
  const auto bytes = bytesOf("NOWY.prg");
  // With an empty model name the file is one length byte, here 0, followed by 300 bytes of fixed
  // size.
  ASSERT_EQ(bytes.size(), 301u);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(frame->text(), "KVTX WIN 5.33  - NOWY.prg");
  EXPECT_EQ(settings::read(settings::TextSetting{"Recent File List", "File1"}), "C:\\NOWY.prg");
  EXPECT_EQ(frame->menu().GetMenuState(kRecentFirst) & w16::MF_GRAYED, 0u);
}

TEST_F(DocumentCommands, AModelNameGrowsTheFileAndSaveKeepsTheName) {
  create("type 1536/1152 \"C:\\\\K22.PRG\"\nclick 1536/1\n");
  transmitterConfig().modelName = "KVTX-22";
  frame->menuCommand(kFileSave);  // no name yet: Save asks for one
  transmitterConfig().serialNumber = 77;
  frame->menuCommand(kFileSave);  // the second Save writes to the same file without asking
  const auto bytes = bytesOf("K22.PRG");
  // The seven characters of "KVTX-22" follow the length byte: 301 + 7 = 308.
  ASSERT_EQ(bytes.size(), 308u);
  EXPECT_EQ(bytes[0], 7);
  // Skips the length byte and the seven characters, then 40 bytes of the record: index 48. The
  // value 77 fits in one byte.
  EXPECT_EQ(bytes[1 + 7 + 40], 77);
  EXPECT_EQ(fileDialogs(), 1u);
}

TEST_F(DocumentCommands, SaveAsOverAnExistingFileAsksFirst) {
  std::ofstream(file("STARY.PRG")) << "old";
  // The first line serves the first Save As, refused and then cancelled; the second serves the
  // next one, where the overwrite is accepted.
  create(
      "type 1536/1152 \"C:\\\\STARY.PRG\"\nclick 1536/1\nanswer IDNO\nclick 1536/2\n"
      "type 1536/1152 \"C:\\\\STARY.PRG\"\nclick 1536/1\nanswer IDYES\n");
  frame->menuCommand(kFileSaveAs);  // "No" keeps the dialog open; Cancel ends it
  EXPECT_EQ(bytesOf("STARY.PRG").size(), 3u);
  EXPECT_EQ(frame->text(), "KVTX WIN 5.33  - Kvtx");
  frame->menuCommand(kFileSaveAs);
  EXPECT_EQ(bytesOf("STARY.PRG").size(), 301u);
  EXPECT_EQ(frame->text(), "KVTX WIN 5.33  - STARY.PRG");
}

TEST_F(DocumentCommands, OpenKeepsTheLastTableValueAndRefusesATruncatedFile) {
  create(
      "type 1536/1152 \"C:\\\\A.PRG\"\nclick 1536/1\n"
      "type 1536/1152 \"c:\\\\a.prg\"\nclick 1536/1\n"
      "type 1536/1152 \"C:\\\\CUT.PRG\"\nclick 1536/1\nanswer IDOK\n");
  transmitterConfig().modelName = "RQNS-22";
  transmitterConfig().rangeMax = 450.0f;
  characteristicTable().pointCount = 20;
  characteristicTable().values.fill(2.5f);
  frame->menuCommand(kFileSaveAs);

  // Memory is cleared after saving, so the values checked below can only come from the file.
  transmitterConfig() = TransmitterConfig{};
  characteristicTable() = CharacteristicTable{};
  // A marker unlike the saved 2.5: opening must replace entry 62 but leave entry 63 alone, so 77
  // has to survive.
  characteristicTable().values[63] = 77.0f;
  frame->menuCommand(kFileOpen);  // the name as the disk has it: "A.PRG"
  EXPECT_EQ(transmitterConfig().modelName, "RQNS-22");
  EXPECT_EQ(transmitterConfig().rangeMax, 450.0f);
  EXPECT_EQ(characteristicTable().pointCount, 20);
  EXPECT_EQ(characteristicTable().values[62], 2.5f);
  EXPECT_EQ(characteristicTable().values[63], 77.0f);

  // A file cut short: the framework's message, and the record exactly as it was before.
  auto bytes = bytesOf("A.PRG");
  // The whole file has 301 + 7 = 308 bytes, so 200 ends well inside the record, after the model
  // name.
  bytes.resize(200);
  std::ofstream(file("CUT.PRG"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), 200);
  // Taken just before the failing open, so a load that stored some fields before reaching the end
  // of the data would show as a difference.
  const TransmitterConfig before = transmitterConfig();
  const CharacteristicTable tableBefore = characteristicTable();
  frame->menuCommand(kFileOpen);
  EXPECT_EQ(transmitterConfig(), before);
  EXPECT_EQ(characteristicTable(), tableBefore);
  const auto boxes = linesOf({"msgbox show"});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("\"Nieoczekiwany format pliku.\""), std::string::npos) << boxes[0];
  EXPECT_EQ(frame->text(), "KVTX WIN 5.33  - A.PRG");  // the document was not opened
  EXPECT_EQ(settings::read(settings::TextSetting{"Recent File List", "File1"}), "C:\\A.PRG");
  // One for Save As and two for Open, the refused file included.
  EXPECT_EQ(fileDialogs(), 3u);
}

TEST_F(DocumentCommands, ARecentFileOpensFromTheMenu) {
  create("type 1536/1152 \"C:\\\\B.PRG\"\nclick 1536/1\n");
  transmitterConfig().modelName = "KVTX-22";
  frame->menuCommand(kFileSaveAs);
  // New empties the model name, so finding it again after the recent entry is chosen proves a read
  // from disk. The script holds answers for one file dialog only, already used by Save As.
  frame->menuCommand(kFileNew);
  EXPECT_EQ(transmitterConfig().modelName, "");
  EXPECT_EQ(frame->text(), "KVTX WIN 5.33  - Kvtx");
  frame->menuCommand(kRecentFirst);
  EXPECT_EQ(transmitterConfig().modelName, "KVTX-22");
  EXPECT_EQ(frame->text(), "KVTX WIN 5.33  - B.PRG");
}

}  // namespace
}  // namespace kvtx
