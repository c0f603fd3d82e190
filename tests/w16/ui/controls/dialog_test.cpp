// Dialog behaviour: keys and the close box, item helpers, the framework's validation, initial
// focus, templates from the resources, dialog units and colours.

#include <cctype>

#include "tests/support/case_name.h"
#include "tests/w16/ui/controls/recording_dialog.h"
#include "w16/ui/dialog_units.h"
#include "w16/ui/message_box.h"
#include "w16/ui/resources.h"

namespace w16 {
namespace {

using testing::RecordingDialog;
using testing::UiTest;

using DialogTest = UiTest;

// Edit 101 is the first tab stop, 1001 the default button and 1002 an ordinary push button.
// Several tests rely on these roles, so a change of order or style here affects them.
DialogTemplate buttonsDialog() {
  return UiTest::dialogWith(
      {UiTest::item(ControlClass::Edit, 101, WS_TABSTOP),
       UiTest::item(ControlClass::Button, 1001, BS_DEFPUSHBUTTON | WS_TABSTOP),
       UiTest::item(ControlClass::Button, 1002, BS_PUSHBUTTON | WS_TABSTOP),
       UiTest::item(ControlClass::Button, IDCANCEL, BS_PUSHBUTTON)});
}

TEST_F(DialogTest, EnterPressesTheDefaultOrTheFocusedPushButton) {
  RecordingDialog dialog(buttonsDialog(), false);
  ASSERT_TRUE(dialog.createModeless());
  dialog.pressEnter();  // no focus: the default push button
  dialog.setFocus(1002);
  dialog.pressEnter();  // a focused push button is pressed itself
  dialog.enableItem(1001, false);
  dialog.setFocus(101);
  dialog.pressEnter();  // a disabled default button: nothing
  // The third Enter adds nothing: "101:256" comes from setFocus(101), and with 1001 disabled no
  // other button is tried.
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"1001:0", "1002:0", "101:256"}));
  dialog.destroy();
}

TEST_F(DialogTest, EscapeAndTheCloseBoxCancel) {
  // The unary plus turns each lambda into a plain function pointer; two lambdas have different
  // types and could not share one braced list.
  for (const auto& press : {+[](Dialog& d) { d.pressEscape(); }, +[](Dialog& d) { d.close(); }}) {
    useScript("");
    RecordingDialog dialog(buttonsDialog(), false);
    ASSERT_TRUE(dialog.createModeless());
    press(dialog);  // IDCANCEL reaches onCancel, which ends the dialog
    EXPECT_FALSE(dialog.isCreated());
    EXPECT_EQ(dialog.endCode(), IDCANCEL);
    // IDCANCEL is 2, so both ways out look to the dialog like one click on the Cancel button. The
    // dialog is gone by then, which is why no destroy() follows.
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"2:0"}));
  }
}

// The installer's path dialog: a label "&Path:" before the edit, "&Browse" and "&Back"
// sharing B, "&Continue" alone with C, a check box "&Xtra", a static without prefixes.
DialogTemplate mnemonicsDialog() {
  // The order matters: the label has to stand before the edit it leads to, and the two buttons
  // with B are visited in item order, 16 before 9.
  return UiTest::dialogWith(
      {UiTest::item(ControlClass::Static, 212, SS_RIGHT, "&Path:"),
       UiTest::item(ControlClass::Edit, 50, WS_TABSTOP | WS_BORDER),
       UiTest::item(ControlClass::Button, 16, BS_PUSHBUTTON | WS_TABSTOP, "&Browse"),
       UiTest::item(ControlClass::Button, 1003, BS_DEFPUSHBUTTON | WS_TABSTOP, "&Continue"),
       UiTest::item(ControlClass::Button, 9, BS_PUSHBUTTON | WS_TABSTOP, "&Back"),
       UiTest::item(ControlClass::Button, 30, BS_AUTOCHECKBOX | WS_TABSTOP, "&Xtra"),
       UiTest::item(ControlClass::Static, 213, SS_LEFT | SS_NOPREFIX, "&Z is no mnemonic")});
}

// A row presses Alt with a letter while focusBefore has the focus, then states where the focus
// ends, which clicks arrive and whether the key was taken at all.
struct MnemonicCase {
  const char* name;
  int focusBefore;  // 0: none
  const char* letter;
  int focusAfter;
  std::vector<std::string> events;  // commands the dialog receives
  bool handled = true;
};

class MnemonicTest : public UiTest, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(MnemonicTest, PicksTheControlAsTheDialogManagerDoes) {
  const MnemonicCase& c = GetParam();
  RecordingDialog dialog(mnemonicsDialog(), false);
  ASSERT_TRUE(dialog.createModeless());
  if (c.focusBefore != 0) dialog.setFocus(c.focusBefore);
  // Setting the focus has already recorded events and transcript lines. They are dropped so that
  // the key press is the first line looked at below.
  dialog.events.clear();
  lines.clear();
  EXPECT_EQ(dialog.pressMnemonic(c.letter), c.handled);
  const Control* focus = dialog.focusedItem();
  EXPECT_EQ(focus != nullptr ? focus->id() : 0, c.focusAfter);
  // Edits report their focus changes (EN_SETFOCUS 256, EN_KILLFOCUS 512); the rest are clicks.
  std::vector<std::string> clicks;
  for (const std::string& event : dialog.events)
    if (event.find(":0") != std::string::npos) clicks.push_back(event);
  EXPECT_EQ(clicks, c.events);
  ASSERT_FALSE(lines.empty());
  // toupper is undefined for negative values, hence the cast to unsigned char.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(*c.letter)));
  // The first nine characters are the prefix of a transcript line. The key is logged in upper
  // case, so "b" appears as Alt+B, and it is logged even when no control takes it.
  EXPECT_EQ(lines.front().substr(9), std::string("input key D Alt+") + upper);
  if (c.events.empty()) {
    // Moving the focus to a control that shares its letter must not be recorded as a click.
    for (const std::string& line : lines) EXPECT_EQ(line.find("input click"), std::string::npos);
  }
  if (dialog.isCreated()) dialog.destroy();
}

// The three B rows walk the ring: from 50 to 16, from 16 past "Continue" to 9, and from 9 round to
// 16. A letter held by one button clicks it at once, and an unhandled letter leaves the focus
// where it was.
INSTANTIATE_TEST_SUITE_P(
    Keys, MnemonicTest,
    ::testing::Values(MnemonicCase{"shared letter focuses the next with it", 50, "B", 16, {}},
                      MnemonicCase{"shared letter again goes on to the other", 16, "b", 9, {}},
                      MnemonicCase{"shared letter wraps round", 9, "B", 16, {}},
                      MnemonicCase{"unique push button is clicked", 50, "C", 1003, {"1003:0"}},
                      MnemonicCase{"unique check box is clicked", 0, "X", 30, {"30:0"}},
                      MnemonicCase{"label gives the focus to the next control", 16, "P", 50, {}},
                      MnemonicCase{"no prefix no mnemonic", 16, "Z", 16, {}, false},
                      MnemonicCase{"letter nobody has", 50, "Q", 50, {}, false}),
    w16::testing::NameMember{});

TEST_F(DialogTest, ModalRunWithScriptedKeys) {
  // The dialog opens with the focus in 101, so "101:256" comes before the script runs and the
  // typing itself adds only the change, 768. Escape then ends the modal run.
  useScript("type 101 \"x\"\nkey Escape\n");
  RecordingDialog dialog(buttonsDialog());
  EXPECT_EQ(dialog.runModal(), IDCANCEL);
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"101:256", "101:768", "2:0"}));
}

TEST_F(DialogTest, InitialFocusFollowsOnInitDialog) {
  // The second argument is what onInitDialog returns: true lets the dialog focus its first tab
  // stop, false leaves it without a focused control.
  RecordingDialog focused(buttonsDialog(), true);
  ASSERT_TRUE(focused.createModeless());
  EXPECT_EQ(focused.focusedItem(), focused.item(101));
  focused.destroy();
  RecordingDialog unfocused(buttonsDialog(), false);
  ASSERT_TRUE(unfocused.createModeless());
  EXPECT_EQ(unfocused.focusedItem(), nullptr);
  unfocused.destroy();
}

// An empty expected value means that the text must be refused, not read as 0.
struct IntCase {
  const char* text;
  bool isSigned;
  std::optional<long> expected;
};

class ItemIntTest : public UiTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(ItemIntTest, ReadsTheNumberOfTheText) {
  RecordingDialog dialog(dialogWith({item(ControlClass::Edit, 101, 0)}), false);
  ASSERT_TRUE(dialog.createModeless());
  dialog.setItemText(101, GetParam().text);
  EXPECT_EQ(dialog.itemInt(101, GetParam().isSigned), GetParam().expected) << GetParam().text;
  dialog.destroy();
}

// Spaces around the number are allowed, but the rest must be a number to the end: "12a" does not
// count as 12. The limits are those of 32 bits, so 2147483648 is one too large when signed, while
// 4294967295 is still accepted unsigned. That last value needs a long wider than 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ItemIntTest,
    ::testing::Values(IntCase{"42", true, 42}, IntCase{"  127 ", true, 127},
                      IntCase{"-5", true, -5}, IntCase{"-5", false, std::nullopt},
                      IntCase{"12a", true, std::nullopt}, IntCase{"", true, std::nullopt},
                      IntCase{"-", true, std::nullopt}, IntCase{"4294967295", false, 4294967295L},
                      IntCase{"2147483648", true, std::nullopt},
                      IntCase{"-2147483648", true, -2147483648L}),
    [](const auto& info) {
      const std::string text = info.param.text;
      // "-" gets a name by hand, as it has no letter or digit to offer. The suffix keeps the two
      // "-5" rows apart, since test names must be unique.
      return (text == "-" ? std::string("Dash") : w16::testing::caseName(text)) +
             (info.param.isSigned ? "_signed" : "_unsigned");
    });

TEST_F(DialogTest, SetItemIntWritesDecimal) {
  RecordingDialog dialog(dialogWith({item(ControlClass::Edit, 101, 0)}), false);
  ASSERT_TRUE(dialog.createModeless());
  dialog.setItemInt(101, -7);
  EXPECT_EQ(dialog.itemText(101), "-7");
  // As unsigned, -1 is shown as the 32-bit value 4294967295.
  dialog.setItemInt(101, -1, false);
  EXPECT_EQ(dialog.itemText(101), "4294967295");
  dialog.destroy();
}

// A float field shows six significant digits and takes plain decimal numbers only.
TEST_F(DialogTest, FloatFieldsShowSixDigitsAndTakeDecimalNumbers) {
  RecordingDialog dialog(dialogWith({item(ControlClass::Edit, 101, 0)}), false);
  ASSERT_TRUE(dialog.createModeless());
  // The seventh digit of 1234567 is rounded away, which turns it into exponent form; trailing
  // zeros are not shown, so 1.0 is "1".
  const std::pair<float, std::string_view> shown[] = {
      {5.6f, "5.6"}, {1.0f, "1"}, {21.235f, "21.235"}, {0.0f, "0"}, {1234567.0f, "1.23457e+06"}};
  for (const auto& [value, text] : shown) {
    dialog.setItemFloat(101, value);
    EXPECT_EQ(dialog.itemText(101), text);
  }
  // An exponent is accepted, so "2e1" is 20, but 1e39 exceeds the largest float. "inf", "nan" and
  // "0x10" are refused although the C library's strtof would read them, and a comma is no decimal
  // point.
  const std::pair<std::string_view, std::optional<float>> taken[] = {
      {" 18.4 ", 18.4f},      {"-3", -3.0f},          {".5", 0.5f},          {"2e1", 20.0f},
      {"5,6", std::nullopt},  {"", std::nullopt},     {"inf", std::nullopt}, {"nan", std::nullopt},
      {"1e39", std::nullopt}, {"0x10", std::nullopt}, {"+", std::nullopt}};
  for (const auto& [text, value] : taken) {
    dialog.setItemText(101, text);
    EXPECT_EQ(dialog.itemFloat(101), value) << text;
  }
  dialog.destroy();
}

// onOK validates the address as the framework's data exchange does; the default button 1001
// stands for OK.
class AddressDialog : public RecordingDialog {
 public:
  AddressDialog() : RecordingDialog(buttonsDialog(), true) {}
  // -1 lies outside the accepted range of 0 to 127, so it shows that no value has been stored yet.
  long address = -1;
  void onCommand(int id, int notify) override {
    // onOK() may already have ended the dialog when the base handler is called with the same
    // command.
    if (id == 1001 && notify == BN_CLICKED) onOK();
    RecordingDialog::onCommand(id, notify);
  }

 protected:
  void onOK() override {
    const std::optional<long> value = validateInt(101, 0, 127);
    // validateInt has already told the user what is wrong; returning without endDialog keeps the
    // dialog open for another try.
    if (!value) return;
    address = *value;
    endDialog(IDOK);
  }
};

TEST_F(DialogTest, IntegerValidationExplainsAndKeepsTheDialogOpen) {
  setProgramTitle("KVTX WIN");
  // Each answer stands before the click that opens its message box, because the box appears while
  // that click is being handled. "abc" brings the first message, 300 the range message, and 12
  // passes without a box.
  useScript(
      "type 101 \"abc\"\nanswer IDOK\nclick 1001\ntype 101 \"300\"\nanswer IDOK\n"
      "click 1001\ntype 101 \"12\"\nkey Enter\n");  // Enter: the default button 1001
  AddressDialog dialog;
  EXPECT_EQ(dialog.runModal(), IDOK);
  EXPECT_EQ(dialog.address, 12);
  EXPECT_EQ(linesOf({"msgbox show"}),
            (std::vector<std::string>{
                at(0, "msgbox show \"Please enter an integer.\" \"KVTX WIN\" style=0x0030"),
                at(0,
                   "msgbox show \"Please enter an integer between 0 and 127.\" \"KVTX WIN\" "
                   "style=0x0030")}));
}

TEST_F(DialogTest, TemplateFromTheResourcesAndEndInOnInitDialog) {
  // The template must be registered before the dialog with number 113 runs.
  resources().addDialog(
      113, dialogWith({item(ControlClass::Static, 143, SS_LEFT, "Static")}, "Inicjalizacja"));
  class Immediate : public Dialog {
   public:
    Immediate() : Dialog(113) {}
    bool onInitDialog() override {
      // The label can be read here, so the controls already exist when onInitDialog is called.
      // Ending the dialog at this point makes runModal return without any input.
      seen = itemText(143);
      endDialog(IDCANCEL);
      return true;
    }
    std::string seen;
  } dialog;
  EXPECT_EQ(dialog.runModal(), IDCANCEL);
  EXPECT_EQ(dialog.seen, "Static");
  EXPECT_EQ(lines,
            (std::vector<std::string>{at(0, "dialog 113 create \"Inicjalizacja\""),
                                      at(0, "dialog 113 end 2"), at(0, "dialog 113 destroy")}));
  EXPECT_EQ(Dialog(999).runModal(), -1);  // no such template
  // The resource table is shared, so template 113 is removed again for the tests that follow.
  resources().clear();
}

TEST_F(DialogTest, DialogUnitsFollowTheFont) {
  const DialogUnits sansSerif = DialogUnits::forFont("MS Sans Serif", 8);
  EXPECT_EQ(sansSerif.base().averageCharWidth, 6);
  EXPECT_EQ(sansSerif.base().height, 13);
  // Horizontal units are quarters of the average width and vertical ones eighths of the height,
  // rounded to nearest: 183 * 6 / 4 = 274.5 gives 275, and 98 * 13 / 8 = 159.25 gives 159.
  EXPECT_EQ(sansSerif.toPixels({10, 10, 183, 98}), (Rect{15, 16, 275, 159}));
  const DialogUnits system = DialogUnits::forFont("", 0);
  // Without a font name the base is 8 by 16, so each unit is two pixels in both directions.
  EXPECT_EQ(system.toPixels({4, 8, 6, 3}), (Rect{8, 16, 12, 6}));
  // With an average width of 7 the result is 8 * 7 / 4 = 14, which shows that the provider takes
  // precedence over the built-in 6.
  setFontMetricsProvider([](std::string_view, int) { return FontMetrics{7, 15}; });
  EXPECT_EQ(DialogUnits::forFont("MS Sans Serif", 8).toPixelsX(8), 14);
  // An empty provider brings the built-in metrics back; the rectangles checked below depend on
  // them.
  setFontMetricsProvider({});

  RecordingDialog dialog(dialogWith({item(ControlClass::Button, 1, BS_PUSHBUTTON)}), false);
  ASSERT_TRUE(dialog.createModeless());
  EXPECT_EQ(dialog.rect(), (Rect{15, 16, 300, 163}));
  EXPECT_EQ(dialog.item(1)->rect(), (Rect{8, 8, 75, 23}));
  dialog.destroy();
}

TEST_F(DialogTest, BackgroundIsLightGreyWithBlackText) {
  // Both colours are asked of the class itself, so no dialog has to be created.
  EXPECT_EQ(Dialog::backgroundColor(), rgb(192, 192, 192));
  EXPECT_EQ(Dialog::textColor(), rgb(0, 0, 0));
}

}  // namespace
}  // namespace w16
