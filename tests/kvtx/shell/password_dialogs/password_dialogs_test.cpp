/*
 * Plays UI scripts against the password entry and password change dialogs and checks what they
 * leave behind. Each test hands over its script first, then runModal() runs the dialog to its
 * closing code. Afterwards the entered password is read from transmitterConfig(), and the stored
 * ones are read through settings.
 */
#include "kvtx/shell/password_dialogs.h"

#include "kvtx/shell/kvtx_settings.h"
#include "kvtx/shell/password_digest.h"
#include "kvtx/shell/transmitter_config.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/support/temp_root.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/core/root.h"
#include "w16/ui/constants.h"

namespace kvtx {
namespace {

class PasswordDialogs : public w16::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(w16::ensureRoot().ok());
    resources::registerResources();
    // A value known to be non-empty, so that the close box test proves the dialog cleared the
    // password and did not just leave it alone.
    transmitterConfig().enteredPassword = "previous";
  }
  w16::testing::TempRoot root;
};

TEST_F(PasswordDialogs, EntryKeepsTheTextExactlyAsTyped) {
  useScript("type 101 \"SerWis1\"\nclick 1\n");
  PasswordEntryDialog dialog;
  EXPECT_EQ(dialog.runModal(), w16::IDOK);
  EXPECT_EQ(transmitterConfig().enteredPassword, "SerWis1");
}

TEST_F(PasswordDialogs, EntryClosedWithTheCloseBoxLeavesNoPassword) {
  useScript("type 101 \"abc\"\nclose\n");
  PasswordEntryDialog dialog;
  EXPECT_EQ(dialog.runModal(), w16::IDCANCEL);
  EXPECT_EQ(transmitterConfig().enteredPassword, "");
}

TEST_F(PasswordDialogs, EntryRefusesNineCharactersAndStaysOpen) {
  // The limit is eight characters: nine bring up a message box, which the script answers, and the
  // same dialog then takes eight.
  useScript("type 101 \"123456789\"\nclick 1\nanswer IDOK\ntype 101 \"12345678\"\nclick 1\n");
  PasswordEntryDialog dialog;
  EXPECT_EQ(dialog.runModal(), w16::IDOK);
  EXPECT_EQ(transmitterConfig().enteredPassword, "12345678");
}

TEST_F(PasswordDialogs, SaveStoresADigestForTheSelectedLevel) {
  useScript("click 110\ntype 101 \"abcdefgh\"\nclick 132\nclick 1\n");
  PasswordChangeDialog dialog;
  EXPECT_EQ(dialog.runModal(), w16::IDOK);
  const std::string stored = settings::read(settings::kPasswords[0]);
  EXPECT_TRUE(isPasswordDigest(stored)) << stored;
  EXPECT_TRUE(passwordMatches(stored, "abcdefgh"));
  EXPECT_EQ(settings::read(settings::kPasswordHandling), "0");
}

TEST_F(PasswordDialogs, SaveRefusesCharactersAboveSmallZ) {
  // '{' is 0x7B, one past 'z'. The refused save leaves the dialog open, so the script can still
  // mark the check box and press OK.
  useScript("click 111\ntype 101 \"ab{\"\nclick 132\nanswer IDOK\nclick 119\nclick 1\n");
  PasswordChangeDialog dialog;
  EXPECT_EQ(dialog.runModal(), w16::IDOK);
  EXPECT_EQ(settings::read(settings::kPasswords[1]), "");
  EXPECT_EQ(linesOf({"msgbox show"}).size(), 1u);
  EXPECT_EQ(settings::read(settings::kPasswordHandling), "1");  // the check box was marked
}

TEST_F(PasswordDialogs, SaveWithoutALevelEmptiesTheEdit) {
  // The expect step looks at the edit while the dialog is still open; after runModal() it would be
  // too late.
  useScript("type 101 \"abc\"\nclick 132\nexpect 101 \"\"\nclose\n");
  PasswordChangeDialog dialog;
  EXPECT_EQ(dialog.runModal(), w16::IDCANCEL);
  EXPECT_EQ(settings::read(settings::kPasswords[0]), "");
}

}  // namespace
}  // namespace kvtx
