// The dialog base: the comm-error line by the access level, the timers forwarded to the
// engines, and the closing rules at the dialog's end.
#include "kvtx/operations/transmitter_dialog.h"

#include "kvtx/shell/access_decision.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "tools/txsim/simulator.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/resources.h"

namespace kvtx {
namespace {

// The test's own template, registered in SetUp with just the two text lines that the dialog base
// writes to.
constexpr int kTemplate = 900;
constexpr int kStatus = 131;
constexpr int kError = 132;

// 0x0012 is CE_BREAK (0x0010) plus CE_OVERRUN (0x0002). With the service code both names are
// joined, each with its trailing blanks; without it the flags give one general message.
TEST(CommErrorText, FlagNamesOnlyWithTheServiceCode) {
  EXPECT_EQ(commErrorText(0x0012, ServiceAccess::WithServiceCode),
            "Error CE_BREAK,              Error CE_OVERRUN,              ");
  EXPECT_EQ(commErrorText(0x0012, ServiceAccess::Without), "Błąd komunikacji");
}

// A dialog of one request on timer 1 whose closing is the test's to choose.
class OneReadDialog final : public TransmitterDialog {
 public:
  OneReadDialog(LinkContext& link, ClosingSteps closing)
      : TransmitterDialog(kTemplate, {kStatus, kError}, nullptr, link) {
    setClosing(closing);
  }
  // The request starts only if the port opened; the dialog itself is created either way.
  bool onInitDialog() override {
    if (openPort()) read_.start();
    return true;
  }
  using TransmitterDialog::closeDeviceNow;
  using TransmitterDialog::leavePortAlone;

 private:
  // Added while the members are initialised, so the engine exists before onInitDialog starts it.
  // Its single row ends the sequence at the first reply and leaves "Koniec" in the status line.
  ExchangeEngine& read_ =
      addExchange({{.row = {hart::kReadIdentity, std::nullopt},
                    .status = "Czytanie danych",
                    .onReply = [](const Reply&) { return endSequence("Koniec"); }}});
};

class DialogBase : public w16::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The template has to be registered before a test creates the dialog from it.
    w16::resources().addDialog(kTemplate, dialogWith({item(w16::ControlClass::Static, kStatus, 0),
                                                      item(w16::ControlClass::Static, kError, 0)}));
    settings.portIndex = 0;
    // The access decision is shared by the whole program, and a test here changes it; without the
    // reset the change would carry over into the next test.
    accessDecision() = AccessDecision{};
  }
  LinkState state;
  LinkSettings settings;
  LinkContext link{w16CommDriver(), state, settings};
  // Each exchange reports the communication error 0x0010, CE_BREAK, so the error line has
  // something to show.
  txsim::Simulator simulator{[] {
    txsim::SimulatorOptions options;
    options.faults.commErrors = 0x0010;
    return options;
  }()};
  // Declared after the simulator it is attached to, so it is destroyed first and never outlives
  // it.
  w16::VirtualSerialLine line{"COM1", simulator};
};

TEST_F(DialogBase, TimersReachTheEngineAndCommErrorsShowByTheAccessLevel) {
  for (const bool serviceCode : {false, true}) {
    SCOPED_TRACE(serviceCode);
    accessDecision().serviceCode = serviceCode;
    OneReadDialog dialog(link, {});
    ASSERT_TRUE(dialog.createModeless());
    // Lets the timers run long enough for the request, its reply and the end of the sequence.
    w16::waitFor(2000);
    EXPECT_EQ(dialog.itemText(kStatus), "Koniec");
    EXPECT_EQ(dialog.itemText(kError),
              serviceCode ? "Error CE_BREAK,              " : "Błąd komunikacji");
    dialog.destroy();
    // Destroying the dialog closes the port, so the second pass can open it again through the same
    // link state.
    EXPECT_FALSE(state.portOpen);
  }
}

TEST_F(DialogBase, TheClosingRulesAtTheEnd) {
  struct Case {
    const char* name;
    ClosingSteps closing;
    // Runs between the finished exchange and the destruction; an empty function means there is
    // nothing to do.
    std::function<void(OneReadDialog&)> before;
    std::vector<std::string> lines;
    bool portOpenAfter;
  };
  const Case cases[] = {
      {"whole sequence",
       {},
       {},
       {"serial COM1 write FF", "serial COM1 RTS 0", "serial COM1 close"},
       false},
      {"no byte, RTS unchanged",
       {.closingByte = ClosingByte::None, .receiveRts = false},
       {},
       {"serial COM1 close"},
       false},
      {"device closed by the sequence",
       {},
       [](OneReadDialog& d) { d.closeDeviceNow(); },
       {"serial COM1 close"},
       false},
      {"another dialog's port", {}, [](OneReadDialog& d) { d.leavePortAlone(); }, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneReadDialog dialog(link, c.closing);
    ASSERT_TRUE(dialog.createModeless());
    w16::waitFor(2000);
    // Drops the lines of opening and reading. What follows comes from `before` and the destruction
    // together, so a device closed early must show exactly one close.
    lines.clear();
    if (c.before) c.before(dialog);
    dialog.destroy();
    EXPECT_EQ(linesOf({"serial"}).size(), c.lines.size());
    // The size check above does not stop the test, so the loop is bounded by both lists to stay in
    // range when they differ.
    for (std::size_t i = 0; i < c.lines.size() && i < linesOf({"serial"}).size(); ++i)
      EXPECT_EQ(linesOf({"serial"})[i].substr(9), c.lines[i]);
    EXPECT_EQ(state.portOpen, c.portOpenAfter);
    // A port left alone is still open here and is closed by hand, so that the next case starts
    // with a closed one.
    if (state.portOpen) link.closePort();
  }
}

}  // namespace
}  // namespace kvtx
