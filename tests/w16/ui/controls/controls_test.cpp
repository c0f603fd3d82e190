// Each control kind through the model: what the user's action changes and which notifications
// the parent receives, against what program calls do quietly.

#include <climits>
#include <functional>

#include "tests/w16/ui/controls/recording_dialog.h"
#include "w16/ui/control.h"

namespace w16 {
namespace {

using testing::RecordingDialog;
using testing::UiTest;

// One row of the table: a single control with id 10 is created with this class and style, act is
// run on it, and its result, the notifications and the final state are compared.
struct ControlCase {
  const char* name;
  ControlClass controlClass;
  std::uint32_t style;
  std::function<bool(Control&)> act;  // the user's action; its result is checked too
  bool acted;
  // Written as "id:code", so "10:768" is code 768 from control 10. Scroll bars use "v", then
  // code/position/id: "v4/7/10" is SB_THUMBPOSITION to 7 from control 10.
  std::vector<std::string> events;  // notifications to the dialog, in order
  // Runs after the events were compared; the empty default lets a row leave it out.
  std::function<void(const Control&)> check = [](const Control&) {};
};

// The dialog opens without a focused control, so the first typing or choice in a row also reports
// the focus change: for an edit 256 (EN_SETFOCUS) comes before 768 (EN_CHANGE). Buttons report
// just the click, code 0.
std::vector<ControlCase> controlCases() {
  return {
      {"PushButtonClick",
       ControlClass::Button,
       BS_PUSHBUTTON | WS_TABSTOP,
       [](Control& c) { return c.click(); },
       true,
       {"10:0"}},
      {"AutoCheckBoxToggles",
       ControlClass::Button,
       BS_AUTOCHECKBOX,
       [](Control& c) { return c.click() && c.check() == 1 && c.click(); },
       true,
       {"10:0", "10:0"},
       [](const Control& c) { EXPECT_EQ(c.check(), 0); }},
      {"ManualCheckBoxOnlyNotifies",
       ControlClass::Button,
       BS_CHECKBOX,
       [](Control& c) { return c.click(); },
       true,
       {"10:0"},
       [](const Control& c) { EXPECT_EQ(c.check(), 0); }},
      {"GroupBoxIsNotClickable",
       ControlClass::Button,
       BS_GROUPBOX,
       [](Control& c) { return c.click(); },
       false,
       {}},
      {"DisabledButtonIgnoresClicks",
       ControlClass::Button,
       BS_PUSHBUTTON | WS_DISABLED,
       [](Control& c) { return c.click(); },
       false,
       {}},
      {"HiddenButtonIgnoresClicks",
       ControlClass::Button,
       BS_PUSHBUTTON,
       [](Control& c) {
         // Hidden through the live control after creation, whereas the disabled case above takes
         // its state from the template style.
         c.show(false);
         return c.click();
       },
       false,
       {}},
      {"EditTypingFocusesAndNotifiesChange",
       ControlClass::Edit,
       ES_AUTOHSCROLL,
       [](Control& c) { return c.type("12"); },
       true,
       {"10:256", "10:768"},
       [](const Control& c) {
         EXPECT_EQ(c.text(), "12");
         // Typing leaves the caret behind the last character, here after two.
         EXPECT_EQ(c.selectionStart(), 2);
       }},
      {"EditProgramTextNotifiesOnlyWhenChanged",
       ControlClass::Edit,
       0,
       [](Control& c) {
         // The first call changes the empty text to "a", the second changes nothing and the third
         // gives "b", hence two change notifications. There is no 256 because program text does
         // not move the focus.
         c.setText("a");
         c.setText("a");
         c.setText("b");
         return true;
       },
       true,
       {"10:768", "10:768"}},
      {"MultiLineEditProgramTextIsQuiet",
       ControlClass::Edit,
       ES_MULTILINE,
       [](Control& c) {
         // The same call that notifies for a single-line edit stays silent with ES_MULTILINE.
         c.setText("x\r\ny");
         return true;
       },
       true,
       {}},
      {"LowerCaseEdit",
       ControlClass::Edit,
       ES_LOWERCASE,
       [](Control& c) { return c.type("AbC"); },
       true,
       {"10:256", "10:768"},
       [](const Control& c) { EXPECT_EQ(c.text(), "abc"); }},
      {"PasswordEditShowsStars",
       ControlClass::Edit,
       ES_PASSWORD,
       [](Control& c) { return c.type("tajne"); },
       true,
       {"10:256", "10:768"},
       [](const Control& c) {
         EXPECT_EQ(c.text(), "tajne");
         // Only the displayed form is masked, one star for each letter; text() still returns what
         // was typed.
         EXPECT_EQ(c.displayText(), "*****");
       }},
      {"TextLimitCutsTyping",
       ControlClass::Edit,
       0,
       [](Control& c) {
         // The limit counts characters, not bytes: "zaż" is three letters but four bytes in UTF-8.
         // Typing that is cut short still counts as accepted and notifies once.
         c.setTextLimit(3);
         return c.type("zażółć");
       },
       true,
       {"10:256", "10:768"},
       [](const Control& c) { EXPECT_EQ(c.text(), "zaż"); }},
      {"ReadOnlyEditRefusesTyping",
       ControlClass::Edit,
       ES_READONLY,
       [](Control& c) { return c.type("x"); },
       false,
       {}},
      {"NotifyListBoxSelection",
       ControlClass::ListBox,
       LBS_NOTIFY,
       [](Control& c) {
         // Indexes start at 0, so this picks "b". The parent hears of the focus (4) before the
         // selection change (1).
         c.addString("a");
         c.addString("b");
         return c.choose(1);
       },
       true,
       {"10:4", "10:1"},
       [](const Control& c) { EXPECT_EQ(c.currentSelection(), 1); }},
      {"QuietListBoxSelection",
       ControlClass::ListBox,
       0,
       [](Control& c) {
         // Without LBS_NOTIFY the selection still changes, but neither the focus nor the selection
         // is reported.
         c.addString("a");
         return c.choose(0);
       },
       true,
       {},
       [](const Control& c) { EXPECT_EQ(c.currentSelection(), 0); }},
      {"ListBoxDoubleClick",
       ControlClass::ListBox,
       LBS_NOTIFY,
       [](Control& c) {
         // A double click is first an ordinary choice, so focus (4) and selection (1) precede the
         // double click itself (2).
         c.addString("a");
         return c.doubleClick(0);
       },
       true,
       {"10:4", "10:1", "10:2"}},
      {"ListBoxChoiceOutOfRange",
       ControlClass::ListBox,
       LBS_NOTIFY,
       [](Control& c) {
         // Index 1 is one past the only item. The refusal comes before any side effect: not even
         // the focus is reported.
         c.addString("a");
         return c.choose(1);
       },
       false,
       {}},
      {"DropListChoiceShowsItem",
       ControlClass::ComboBox,
       CBS_DROPDOWNLIST,
       [](Control& c) {
         // Combo boxes have their own codes: 3 is the focus and 1 the selection change, where a
         // list box sends 4 and 1.
         c.addString("COM1");
         c.addString("COM2");
         return c.choose(1);
       },
       true,
       {"10:3", "10:1"},
       [](const Control& c) { EXPECT_EQ(c.text(), "COM2"); }},
      {"DropListTextSelectsTheItem",
       ControlClass::ComboBox,
       CBS_DROPDOWNLIST,
       [](Control& c) {
         c.addString("COM1");
         c.addString("COM2");
         // The match ignores case and the text takes the spelling of the item, "COM2". Being
         // program calls, neither of these notifies the parent.
         c.setText("com2");
         c.setText("COM7");  // no such item: unchanged
         return c.currentSelection() == 1;
       },
       true,
       {},
       [](const Control& c) { EXPECT_EQ(c.text(), "COM2"); }},
      {"DropDownTyping",
       ControlClass::ComboBox,
       CBS_DROPDOWN,
       [](Control& c) { return c.type("abc"); },
       true,
       {"10:3", "10:5"}},
      {"DropListTakesNoTyping",
       ControlClass::ComboBox,
       CBS_DROPDOWNLIST,
       [](Control& c) { return c.type("abc"); },
       false,
       {}},
      {"VerticalScrollBar",
       ControlClass::ScrollBar,
       SBS_VERT,
       [](Control& c) { return c.scroll(SB_LINEDOWN, 0) && c.scroll(SB_THUMBPOSITION, 7); },
       true,
       {"v1/0/10", "v4/7/10"},
       [](const Control& c) { EXPECT_EQ(c.scrollPosition(), 0); }},  // the program moves the thumb
      {"HorizontalScrollBarRejectsUnknownCodes",
       ControlClass::ScrollBar,
       SBS_HORZ,
       [](Control& c) { return c.scroll(9, 0); },
       false,
       {}},
  };
}

class ControlCaseTest : public UiTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlCaseTest, ActionAndNotifications) {
  const ControlCase& test = GetParam();
  // With false no control gets the initial focus, so the events recorded later come from the row's
  // action alone.
  RecordingDialog dialog(dialogWith({item(test.controlClass, 10, test.style, "")}), false);
  ASSERT_TRUE(dialog.createModeless());
  Control* control = dialog.item(10);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(test.act(*control), test.acted);
  EXPECT_EQ(dialog.events, test.events);
  test.check(*control);
  dialog.destroy();
}

// The row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, ControlCaseTest, ::testing::ValuesIn(controlCases()),
                         [](const auto& info) { return std::string(info.param.name); });

using ControlTest = UiTest;

// WS_GROUP opens a group that runs to the next item with that style, so 21 to 23 form one group
// and 31 and 32 another.
TEST_F(ControlTest, AutoRadioButtonsClearTheirGroupOnly) {
  RecordingDialog dialog(dialogWith({item(ControlClass::Button, 21, BS_AUTORADIOBUTTON | WS_GROUP),
                                     item(ControlClass::Button, 22, BS_AUTORADIOBUTTON),
                                     item(ControlClass::Button, 23, BS_AUTORADIOBUTTON),
                                     item(ControlClass::Button, 31, BS_AUTORADIOBUTTON | WS_GROUP),
                                     item(ControlClass::Button, 32, BS_RADIOBUTTON)}));
  ASSERT_TRUE(dialog.createModeless());
  dialog.checkDlgButton(21, 1);
  dialog.checkDlgButton(31, 1);
  // Clicking 23 clears 21 in its own group and leaves 31 alone. The click on 32 neither checks it
  // nor clears 31, which gives 0, 0, 1, 1, 0.
  EXPECT_TRUE(dialog.item(23)->click());
  EXPECT_TRUE(dialog.item(32)->click());  // a manual radio button only notifies
  std::vector<int> states;
  for (const int id : {21, 22, 23, 31, 32}) states.push_back(dialog.isDlgButtonChecked(id));
  EXPECT_EQ(states, (std::vector<int>{0, 0, 1, 1, 0}));
  // The arguments are the first id, the last id and the one to check: 22 gets the mark and 23
  // loses it.
  dialog.checkRadioButton(21, 23, 22);
  states.clear();
  for (const int id : {21, 22, 23}) states.push_back(dialog.isDlgButtonChecked(id));
  EXPECT_EQ(states, (std::vector<int>{0, 1, 0}));
  dialog.destroy();
}

TEST_F(ControlTest, FocusMovesWithKillAndSetNotifications) {
  RecordingDialog dialog(dialogWith({item(ControlClass::Edit, 101, WS_TABSTOP),
                                     item(ControlClass::Edit, 102, WS_TABSTOP),
                                     item(ControlClass::Button, 1, BS_PUSHBUTTON | WS_TABSTOP)}));
  ASSERT_TRUE(dialog.createModeless());  // onInitDialog true: the first tab stop has the focus
  dialog.setFocus(102);
  // Tab goes from 102 to button 1. The edit reports losing the focus (512), but the push button
  // does not report gaining it, so the events end with "102:512".
  dialog.pressTab();
  EXPECT_EQ(dialog.focusedItem(), dialog.item(1));
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"101:256", "101:512", "102:256", "102:512"}));
  dialog.destroy();
}

TEST_F(ControlTest, SortedListBoxFindsAndSelects) {
  RecordingDialog dialog(dialogWith({item(ControlClass::ListBox, 250, LBS_SORT | LBS_NOTIFY)}));
  ASSERT_TRUE(dialog.createModeless());
  Control& list = *dialog.item(250);
  // Added out of order to show the sorting. Strings that differ only in case compare equal and
  // keep the order in which they were added, so "[APPS]" stays before "[apps]".
  for (const char* text : {"[windows]", "[..]", "[APPS]", "[apps]"}) list.addString(text);
  EXPECT_EQ(list.items(), (std::vector<std::string>{"[..]", "[APPS]", "[apps]", "[windows]"}));
  // The search starts after the given index, and -1 means from the top. Exact means the whole
  // string with case ignored, so "[Apps]" matches items 1 and 2 but "[App" matches none.
  EXPECT_EQ(list.findStringExact(-1, "[Apps]"), 1);
  EXPECT_EQ(list.findStringExact(1, "[Apps]"), 2);
  EXPECT_EQ(list.findStringExact(2, "[Apps]"), 1);  // the search wraps round
  EXPECT_EQ(list.findStringExact(-1, "[App"), LB_ERR);
  // A start of INT_MAX cannot simply be increased by one, as that overflows a signed int.
  EXPECT_EQ(list.findStringExact(INT_MAX, "[Apps]"), 1);  // beyond the list: from the start
  // findString accepts a prefix, so "[w" is enough to reach "[windows]" at index 3.
  EXPECT_EQ(list.findString(INT_MAX, "[w"), 3);
  EXPECT_EQ(list.selectString(-1, "[w"), 3);
  // Item 3 is the selected one; deleting it leaves no selection instead of moving to a neighbour.
  EXPECT_EQ(list.deleteString(3), 3);
  EXPECT_EQ(list.currentSelection(), -1);
  list.setHorizontalExtent(400);
  list.setItemHeight(16);
  EXPECT_EQ(list.horizontalExtent(), 400);
  EXPECT_TRUE(dialog.events.empty());  // program calls notify nobody
  dialog.destroy();
}

TEST_F(ControlTest, ScrollRangeKeepsThePosition) {
  RecordingDialog dialog(dialogWith({item(ControlClass::ScrollBar, 123, SBS_VERT)}));
  ASSERT_TRUE(dialog.createModeless());
  Control& bar = *dialog.item(123);
  // The position starts at 0, below the new minimum, so it is raised to 1. Setting 40 below is cut
  // to the maximum of 23 in the same way.
  bar.setScrollRange(1, 23);
  EXPECT_EQ(bar.scrollPosition(), 1);
  bar.setScrollPosition(40);
  EXPECT_EQ(bar.scrollPosition(), 23);
  // setScrollRange writes two lines here, the range and the position it had to correct.
  EXPECT_EQ(linesOf({"range", "position"}),
            (std::vector<std::string>{at(0, "range D/123 1 23"), at(0, "position D/123 1"),
                                      at(0, "position D/123 23")}));
  dialog.destroy();
}

TEST_F(ControlTest, TranscriptLinesOfControlChanges) {
  RecordingDialog dialog(dialogWith({item(ControlClass::Static, 143, SS_LEFT, "Static"),
                                     item(ControlClass::Edit, 7, ES_PASSWORD),
                                     item(ControlClass::Button, 119, BS_AUTOCHECKBOX)}),
                         false);
  ASSERT_TRUE(dialog.createModeless());
  dialog.setItemText(143, "Czytanie danych");
  dialog.setItemText(143, "Czytanie danych");  // unchanged: no line
  // Quotes and the line feed are escaped in the transcript, so one change stays on one line.
  dialog.setItemText(143, "a \"b\"\n");
  // Typing gives three lines: the input, the focus and the new text. Both lines that carry the
  // text show stars, so a password does not get into the transcript.
  dialog.item(7)->type("abc");
  // The click is logged as input first, then the focus, then the new check state.
  dialog.item(119)->click();
  dialog.enableItem(119, false);
  dialog.showItem(143, false);
  // Destroying the dialog writes the last expected line, so it has to come before the comparison,
  // which covers the whole transcript.
  dialog.destroy();
  EXPECT_EQ(lines, (std::vector<std::string>{
                       at(0, "dialog D create \"Test\""),
                       at(0, "text D/143 \"Czytanie danych\""),
                       at(0, "text D/143 \"a \\\"b\\\"\\n\""),
                       at(0, "input type D/7 \"***\""),
                       at(0, "focus D/7"),
                       at(0, "text D/7 \"***\""),
                       at(0, "input click D/119"),
                       at(0, "focus D/119"),
                       at(0, "check D/119 1"),
                       at(0, "enable D/119 0"),
                       at(0, "show D/143 0"),
                       at(0, "dialog D destroy"),
                   }));
}

}  // namespace
}  // namespace w16
