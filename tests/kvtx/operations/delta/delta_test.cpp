// "Ustaw DELTA": only with the service code; 0 ... 200, kept in KVTX.INI.
#include "kvtx/operations/delta_dialog.h"

#include "kvtx/shell/access_decision.h"
#include "kvtx/shell/kvtx_settings.h"
#include "kvtx/shell/kvtx_view.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/support/temp_root.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/core/root.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

class Delta : public w16::testing::UiTest {
 protected:
  // The `root` member is built with the fixture, so the temporary root already exists when
  // ensureRoot() runs here.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(w16::ensureRoot().ok());
    resources::registerResources();
    w16::setProgramTitle("KVTX WIN");
    // These values outlive a single test; without the reset, a service code granted in one would
    // open the dialog in the next.
    accessDecision() = AccessDecision{};
    deltaValue() = 5;
  }
  // The script must be queued first, because the modal dialog consumes it before command()
  // returns.
  void command(std::string_view script) {
    useScript(script);
    w16::Window owner;
    DeltaDialog::command(owner);
  }
  // The fallback "(none)" tells a key that was never written from a stored number.
  std::string stored() const {
    return settings::read(settings::TextSetting{"DELTA", "DELTA"}, "(none)");
  }
  w16::testing::TempRoot root;
};

TEST_F(Delta, WithoutTheServiceCodeTheDialogNeverOpens) {
  command("answer IDOK\n");
  // Comparing the whole transcript, not just the boxes, proves that nothing but the refusal
  // appeared.
  EXPECT_EQ(lines,
            (std::vector<std::string>{at(0, "msgbox show \"Dostęp zabroniony\" \"\" style=0x0000"),
                                      at(0, "msgbox answer IDOK")}));
  EXPECT_EQ(stored(), "(none)");
}

TEST_F(Delta, TwoHundredIsStoredAndTwoHundredAndOneRefused) {
  accessDecision().serviceCode = true;
  // The answer is queued ahead of the click that raises the box. 201 stays in the field after the
  // refusal, and the second click accepts 200.
  command(
      "expect 127/101 \"5\"\ntype 101 \"201\"\nanswer IDOK\nclick 1\nexpect 127/101 \"201\"\n"
      "type 101 \"200\"\nclick 1\n");
  EXPECT_EQ(linesOf({"msgbox show"}),
            (std::vector<std::string>{at(0,
                                         "msgbox show \"Please enter an integer between 0 and "
                                         "200.\" \"KVTX WIN\" style=0x0030")}));
  EXPECT_EQ(deltaValue(), 200);
  EXPECT_EQ(stored(), "200");
}

TEST_F(Delta, AnulujChangesNothing) {
  accessDecision().serviceCode = true;
  command("type 101 \"7\"\nclick 2\n");
  EXPECT_EQ(deltaValue(), 5);
  EXPECT_EQ(stored(), "(none)");
}

}  // namespace
}  // namespace kvtx
