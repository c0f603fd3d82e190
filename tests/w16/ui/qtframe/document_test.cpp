// Single-document handling and the common dialogs, played by headless UI scripts on a fresh
// machine root: the file dialog's filter, default extension and checks, Save As, the recent
// files, and the print dialog.

#include "w16/ui/frame_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_root.h"
#include "w16/core/clock.h"
#include "w16/core/dos_path.h"
#include "w16/core/profile.h"
#include "w16/core/root.h"
#include "w16/core/transcript.h"
#include "w16/ui/commondialog.h"
#include "w16/ui/commondialog_texts.h"
#include "w16/ui/constants.h"
#include "w16/ui/frame.h"
#include "w16/ui/headless_view.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/resources.h"
#include "w16/ui/ui.h"

namespace {

using namespace w16;

// A document of one line of text.
class TextDocument final : public Document {
 public:
  std::string text = "new";
  void onNewDocument() override { text = "new"; }
  // A path that doesn't resolve becomes an empty host path, which can't be opened, so a bad DOS
  // path and a missing file end in the same error.
  Status onOpenDocument(const std::string& path) override {
    auto host = resolveDosPath(path);
    std::ifstream file(host ? *host : std::filesystem::path());
    if (!file) return Error{"cannot open"};
    // Only the first line is read, without its line break; onSaveDocument adds the break back, so
    // a saved text reads back unchanged.
    std::getline(file, text);
    return success();
  }
  Status onSaveDocument(const std::string& path) override {
    auto host = resolveDosPath(path);
    std::ofstream file(host ? *host : std::filesystem::path());
    if (!file) return Error{"cannot write"};
    file << text << "\n";
    return success();
  }
};

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ensureRoot());
    setClock(std::make_unique<VirtualClock>());
    // Drops the nine-character prefix of a transcript line (an eight-wide column and a space), so
    // expectations hold just the event. A line shorter than nine characters would make substr
    // throw.
    transcript::setSink([this](std::string_view line) { lines.emplace_back(line.substr(9)); });
    std::filesystem::create_directories(root_.driveC() / "DANE");
    std::ofstream(root_.driveC() / "DANE" / "A.PRG") << "alpha\n";
    ASSERT_TRUE(setCurrentDrive('C'));
    // Names typed without a folder resolve against this directory: BRAK.PRG in the language test
    // is reported as C:\BRAK.PRG.
    ASSERT_TRUE(setCurrentDirectory("C:\\"));
    resources().clear();
    // Registered under 2, the resource id the tests pass to createFrame. The grayed recent-file
    // placeholder is item 4 of the popup, where the first recent file is looked for later.
    resources().add<MenuTemplate>(2, MenuTemplate{{{"&Dane konfiguracyjne",
                                                    0,
                                                    MF_POPUP,
                                                    {{"&Nowe\tCtrl+N", ID_FILE_NEW, 0},
                                                     {"&Pobierz...\tCtrl+O", ID_FILE_OPEN, 0},
                                                     {"Za&chowaj\tCtrl+S", ID_FILE_SAVE, 0},
                                                     {"Zac&howaj jako...", ID_FILE_SAVE_AS, 0},
                                                     {"Poprzednie", ID_FILE_MRU_FILE1, MF_GRAYED},
                                                     {"&Wyjście", ID_APP_EXIT, 0}}}}});
  }
  void TearDown() override {
    transcript::setSink({});
    ui::installView(nullptr);
  }

  // Each test that uses a script calls this before opening its frame or dialogs. A failed parse
  // returns only from this helper: the test is marked as failed but runs on without the new view.
  void play(std::string_view script) {
    auto parsed = parseUiScript(script);
    ASSERT_TRUE(parsed) << parsed.error();
    ui::installView(std::make_unique<HeadlessView>(*parsed));
  }

  // Compares whole lines, so a caption with anything extra in it does not count as seen.
  bool saw(std::string_view text) const {
    for (const auto& line : lines)
      if (line == text) return true;
    return false;
  }

  w16::testing::TempRoot root_;
  std::vector<std::string> lines;
};

// Newline-separated fields, of which the tests see the window title, the document's name, the file
// filter and the default extension at work. The title's trailing space is kept, hence the two
// spaces before the dash in the captions.
constexpr std::string_view kTemplate =
    "KVTX WIN 5.33 \nKvtx\nKVTX\nDane Kvtx(*.prg)\n.prg\nDane Kvtx\nDane Kvtx";

TEST_F(DocumentTest, OpenSaveAsAndRecentFilesThroughTheFileDialog) {
  // In the script 1536 is the file dialog, 1152 its name field, and 1 and 2 are OK and Cancel. An
  // "answer" line stands before the click that raises the message box, because that click doesn't
  // return until the box is answered.
  play(
      // Open: the filter's pattern lists the files; a name without extension gets ".prg".
      "menu 57601\n"
      "type 1536/1152 \"C:\\\\DANE\\\\*.prg\"\n"
      "click 1536/1\n"
      "type 1536/1152 \"A\"\n"
      "click 1536/1\n"
      // Save As a new name.
      "menu 57604\n"
      "type 1536/1152 \"C:\\\\DANE\\\\B\"\n"
      "click 1536/1\n"
      // Save As over an existing file: the user says no, then cancels.
      "menu 57604\n"
      "type 1536/1152 \"C:\\\\DANE\\\\A.PRG\"\n"
      "answer IDNO\n"
      "click 1536/1\n"
      "click 1536/2\n"
      // Open a file that is not there: the dialog says so and stays.
      "menu 57601\n"
      "type 1536/1152 \"C:\\\\DANE\\\\NONE\"\n"
      "answer IDOK\n"
      "click 1536/1\n"
      "click 1536/2\n"
      // The second recent file is A.PRG.
      "menu 57617\n");
  Frame frame;
  ASSERT_TRUE(frame.createFrame("", Rect{50, 100, 550, 130}, 2));
  ui::setMainWindow(&frame);
  TextDocument document;
  SingleDocument documents(frame, document, kTemplate, "KVTX.INI");
  EXPECT_EQ(frame.text(), "KVTX WIN 5.33  - Kvtx");
  for (int i = 0; i < 6; ++i) pumpMessages();

  // The list shows the name in lower case although the file on disk is A.PRG.
  EXPECT_TRUE(saw("item 1536/1120 add 0 \"a.prg\"")) << "the pattern lists the file";
  EXPECT_TRUE(saw("caption 0 \"KVTX WIN 5.33  - B.prg\""))
      << "a new file takes the extension as given";
  // Style 0x34 is MB_YESNO (4) with the exclamation icon (0x30); the missing-file box below has
  // 0x30, the same icon with OK alone.
  EXPECT_TRUE(
      saw("msgbox show \"C:\\\\DANE\\\\A.PRG already exists.\\nDo you want to replace it?\" "
          "\"Save As\" style=0x0034"));
  EXPECT_TRUE(
      saw("msgbox show \"C:\\\\DANE\\\\NONE.prg\\nFile not found.\\nPlease verify the "
          "correct filename was given.\" \"Open\" style=0x0030"));
  // Neither the refused overwrite nor the failed open changed the document; the last command then
  // switched it from B.prg back to A.PRG.
  EXPECT_EQ(document.text, "alpha");
  EXPECT_EQ(document.pathName(), "C:\\DANE\\A.PRG");
  EXPECT_EQ(frame.text(), "KVTX WIN 5.33  - A.PRG");
  std::ifstream saved(root_.driveC() / "DANE" / "B.prg");
  std::string content;
  std::getline(saved, content);
  EXPECT_EQ(content, "alpha");
  // Opening A gives the list A; saving as B gives B, A; command 57617 picks the second entry and
  // moves it up, giving A, B.
  EXPECT_EQ(GetPrivateProfileString("Recent File List", "File1", "", 260, "KVTX.INI"),
            "C:\\DANE\\A.PRG");
  EXPECT_EQ(GetPrivateProfileString("Recent File List", "File2", "", 260, "KVTX.INI"),
            "C:\\DANE\\B.prg");
  const Menu::Item* file = frame.menu().popup(0);
  ASSERT_NE(file, nullptr);
  // The first recent file has taken the place of the "Poprzednie" placeholder.
  EXPECT_EQ(file->items[4].text, "&1 C:\\DANE\\A.PRG");
  frame.destroy();
}

TEST_F(DocumentTest, NewAsksAboutAModifiedDocument) {
  // Two rounds of an answer followed by New (57600): the first is cancelled and must leave the
  // document modified, or the second round would not ask again.
  play("answer IDCANCEL\nmenu 57600\nanswer IDNO\nmenu 57600\n");
  Frame frame;
  ASSERT_TRUE(frame.createFrame("", Rect{50, 100, 550, 130}, 2));
  ui::setMainWindow(&frame);
  TextDocument document;
  SingleDocument documents(frame, document, kTemplate, "KVTX.INI");
  // Assigning the text doesn't mark the document as modified; the flag has to be set separately.
  document.text = "edited";
  document.setModifiedFlag();
  pumpMessages();
  EXPECT_EQ(document.text, "new");
  EXPECT_FALSE(document.isModified());
  std::vector<std::string> boxes;
  // A position of 0 from rfind with start 0 means the line begins with the word.
  for (const auto& line : lines)
    if (line.rfind("msgbox", 0) == 0 || line.rfind("caption", 0) == 0) boxes.push_back(line);
  // The caption appears once, since the new document has the same name as the untitled one before
  // it. Style 0x33 is MB_YESNOCANCEL (3) with the exclamation icon.
  EXPECT_EQ(boxes,
            (std::vector<std::string>{
                "caption 0 \"KVTX WIN 5.33  - Kvtx\"",
                "msgbox show \"Save changes to Kvtx?\" \"\" style=0x0033", "msgbox answer IDCANCEL",
                "msgbox show \"Save changes to Kvtx?\" \"\" style=0x0033", "msgbox answer IDNO"}))
      << "the first New was cancelled, the second went ahead";
  frame.destroy();
}

TEST_F(DocumentTest, PrintDialogChoosesDestinationAndOrientation) {
  // The first four actions set landscape, take destination 1, enter two copies and press OK; the
  // last line cancels the second dialog. Index 1 is "Laser", the only printer passed in, so the
  // entry at index 0 comes from the dialog itself.
  play(
      "click 1538/1057\nselect 1538/1136 1\ntype 1538/1154 \"2\"\nclick 1538/1\n"
      "click 1538/2\n");
  const auto chosen = PrintDlg({"Laser"});
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->destination, PrintSetup::Destination::Printer);
  EXPECT_EQ(chosen->printerName, "Laser");
  EXPECT_EQ(chosen->orientation, Orientation::Landscape);
  EXPECT_EQ(chosen->copies, 2);
  EXPECT_FALSE(PrintDlg({"Laser"})) << "cancelled";
}

// The common dialogs speak the language the program chose, asked for when each one opens; a
// missing file is refused in that language too.
TEST_F(DocumentTest, CommonDialogsSpeakTheProgramsLanguage) {
  DialogLanguage language = DialogLanguage::Polish;
  // The callback reads the local variable by reference, so assigning Spanish below is enough to
  // change the next dialog.
  setCommonDialogLanguage([&language] { return language; });
  play(
      "expect 1536/1090 \"Nazwa &pliku:\"\nexpect 1536/2 \"Anuluj\"\ntype 1536/1152 \"BRAK.PRG\"\n"
      "click 1536/1\nanswer IDOK\nclick 1536/2\nexpect 1538/1 \"Aceptar\"\nclick 1538/2\n");
  FileDialogRequest request;
  request.filter = "Dane Kvtx(*.prg)";
  EXPECT_FALSE(GetOpenFileName(request));
  EXPECT_TRUE(saw("dialog 1536 create \"Otwórz\""));
  EXPECT_TRUE(
      saw("msgbox show \"C:\\\\BRAK.PRG\\nNie znaleziono pliku.\\nSprawdź, czy podano "
          "poprawną nazwę pliku.\" \"Otwórz\" style=0x0030"));
  language = DialogLanguage::Spanish;
  EXPECT_FALSE(PrintDlg({}));
  EXPECT_TRUE(saw("dialog 1538 create \"Imprimir\""));
  // Puts back a fixed language, because the setting outlives this test and the callback refers to
  // a local variable that is about to go.
  setCommonDialogLanguage(DialogLanguage::English);
}

TEST(FileFilter, PairsOrOneDescription) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(parseFileFilter("Dane Kvtx(*.prg)|*.prg||"), (Pairs{{"Dane Kvtx(*.prg)", "*.prg"}}));
  // With no separator, the pattern is taken from the parentheses in the description. The closing
  // bars in the case above end the list and add no empty pair.
  EXPECT_EQ(parseFileFilter("Dane Kvtx(*.prg)"), (Pairs{{"Dane Kvtx(*.prg)", "*.prg"}}));
  EXPECT_EQ(parseFileFilter("A|*.a|B|*.b"), (Pairs{{"A", "*.a"}, {"B", "*.b"}}));
  EXPECT_EQ(parseFileFilter(""), Pairs{});
}

}  // namespace
