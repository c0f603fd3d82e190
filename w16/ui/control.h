#pragma once
// A control: static text, button (push, default push, check box, radio button, group box), edit,
// list box, combo box or scroll bar, with the state and the notifications of its Windows class.
// Program calls (setText, setCheck, addString, ...) change the state quietly except where Windows
// notifies (an edit's EN_CHANGE on a changed text); the user's actions (click, type, choose, ...)
// come from the view or a headless script, are written to the transcript as "input ..." lines
// and send the class's notifications to the parent's onCommand / onHScroll / onVScroll.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "w16/ui/dialog_template.h"
#include "w16/ui/window.h"

namespace w16 {

class Control final : public Window {
 public:
  explicit Control(ControlClass controlClass);
  WindowKind kind() const override { return WindowKind::Control; }
  ControlClass controlClass() const { return class_; }

  // Kinds by class and style.
  bool isPushButton() const;     // push or default push button
  bool isDefaultButton() const;  // BS_DEFPUSHBUTTON
  bool isCheckBox() const;
  bool isRadioButton() const;
  bool isGroupBox() const;
  bool isAutomatic() const;  // BS_AUTOCHECKBOX, BS_AUTO3STATE, BS_AUTORADIOBUTTON
  bool isMultiLine() const;  // ES_MULTILINE edit
  bool isReadOnly() const;   // ES_READONLY edit
  bool isPassword() const;   // ES_PASSWORD edit
  bool isDropList() const;   // CBS_DROPDOWNLIST combo box
  bool hasEditText() const;  // an edit, or a combo box with an edit field
  bool takesFocus() const;   // can hold the focus (not a static or group box)
  // The mnemonic of a button, group box or text static (the letter after '&' in its text; none
  // for SS_NOPREFIX), "" when it has none.
  std::string mnemonic() const;

  // Text. An edit applies ES_LOWERCASE / ES_UPPERCASE; a changed single-line edit sends EN_CHANGE
  // as SetWindowText does. A drop-list combo box selects the item with that text (if any).
  void setText(std::string_view text) override;
  // The text as the screen shows it: an ES_PASSWORD edit shows one '*' per character.
  std::string displayText() const;

  // Buttons.
  int check() const { return check_; }
  void setCheck(int state);

  // Edits (and the edit of a combo box): at most `limit` characters from the user, 0 = no limit.
  void setTextLimit(std::size_t limit);
  std::size_t textLimit() const { return limit_; }
  void setReadOnly(bool readOnly);
  // Selection in characters; start == end is the caret. End -1 means the end of the text.
  void setSelection(int start, int end);
  int selectionStart() const { return selectionStart_; }
  int selectionEnd() const { return selectionEnd_; }

  // List boxes and combo boxes. Indexes are 0-based; LB_ERR (-1) for none.
  int addString(std::string_view text);  // sorted by LBS_SORT / CBS_SORT, case-insensitively
  int insertString(int index, std::string_view text);  // -1: at the end
  int deleteString(int index);                         // the remaining count, or LB_ERR
  void resetContent();
  int count() const { return static_cast<int>(items_.size()); }
  const std::vector<std::string>& items() const { return items_; }
  std::string itemText(int index) const;  // empty when out of range
  // Searches after `start` (-1 or out of range: from the top), wrapping round, ignoring case:
  // a whole item or a prefix. LB_ERR when nothing matches.
  int findStringExact(int start, std::string_view text) const;
  int findString(int start, std::string_view prefix) const;
  int currentSelection() const { return selection_; }
  // Programmatic selection: no notification. False (and no selection) when out of range.
  bool setCurrentSelection(int index);
  int selectString(int start, std::string_view prefix);  // the index selected, or LB_ERR
  void setItemData(int index, long data);
  long itemData(int index) const;
  void setItemHeight(int pixels);  // owner-drawn fixed-height items
  int itemHeight() const { return itemHeight_; }
  void setHorizontalExtent(int pixels);
  int horizontalExtent() const { return horizontalExtent_; }

  // Scroll bars. The position stays within the range; the user's scrolling only notifies, the
  // program moves the thumb.
  void setScrollRange(int minimum, int maximum);
  int scrollMinimum() const { return scrollMin_; }
  int scrollMaximum() const { return scrollMax_; }
  void setScrollPosition(int position);
  int scrollPosition() const { return scrollPos_; }
  bool isVertical() const;

  // The user's actions. Each fails (false, nothing happens) when the control is disabled, not
  // shown, or of the wrong kind.
  bool click();                         // a button: auto states change, then BN_CLICKED
  bool type(std::string_view text);     // an edit or combo edit: replaces the text as typed
  bool choose(int index);               // a list or combo item: selection and SELCHANGE
  bool doubleClick(int index);          // a list item: selection, SELCHANGE, DBLCLK
  bool scroll(int code, int position);  // a scroll bar: onHScroll / onVScroll of the parent
  bool focusByUser();                   // the user moves the focus here (a click, Tab, ...)
  // What a click does, for the keyboard's ways of clicking (a mnemonic): the focus, the auto
  // states, BN_CLICKED; false when the button takes no click.
  bool press();

 private:
  bool takesClick();
  void onSetFocus(Window* previous) override;
  void onKillFocus(Window* next) override;
  void notifyParent(int notify);
  int insertSorted(std::string_view text);
  void uncheckGroupSiblings();

  ControlClass class_;
  int check_ = 0;
  std::size_t limit_ = 0;
  int selectionStart_ = 0;
  int selectionEnd_ = 0;
  std::vector<std::string> items_;
  std::vector<long> itemData_;
  int selection_ = -1;
  int itemHeight_ = 0;
  int horizontalExtent_ = 0;
  int scrollMin_ = 0;
  int scrollMax_ = 100;
  int scrollPos_ = 0;
};

}  // namespace w16
