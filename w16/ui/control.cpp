/*
 * Runs the state of a control, whose class is given at construction and whose style bits choose
 * the kind within it. Programs change text, check, items, selection and scroll values through
 * setters; once the control is created, most of these write a record line and tell the view.
 * Simulated user input takes a second path: it first refuses controls that are hidden, disabled or
 * under a disabled top-level window, then records an input line, applies the change and notifies
 * the parent. Item texts and item data are parallel lists, and a selection of -1 means none.
 */
#include "w16/ui/control.h"

#include "w16/ui/dc_text_layout.h"

#include <algorithm>
#include <optional>

#include "w16/core/ansi_text.h"
#include "w16/ui/constants.h"
#include "w16/ui/dc_text_layout.h"
#include "w16/ui/model_internal.h"
#include "w16/ui/text_encoding.h"

namespace w16 {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

// The notification a control of `controlClass` sends its parent when it gains or loses the
// focus, if any.
std::optional<int> focusNotification(ControlClass controlClass, std::uint32_t style, bool gained) {
  switch (controlClass) {
    case ControlClass::Edit:
      return gained ? EN_SETFOCUS : EN_KILLFOCUS;
    case ControlClass::ListBox:
      // A list box reports focus only with LBS_NOTIFY, while edits and combo boxes always do.
      if ((style & LBS_NOTIFY) == 0) return std::nullopt;
      return gained ? LBN_SETFOCUS : LBN_KILLFOCUS;
    case ControlClass::ComboBox:
      return gained ? CBN_SETFOCUS : CBN_KILLFOCUS;
    default:
      return std::nullopt;
  }
}

}  // namespace

Control::Control(ControlClass controlClass) : class_(controlClass) {}

// The class is checked along with the type because the same low bits have other meanings in other
// classes.
bool Control::isPushButton() const {
  const auto type = style() & BS_TYPEMASK;
  return class_ == ControlClass::Button && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON ||
                                            type == BS_USERBUTTON || type == BS_OWNERDRAW);
}

bool Control::isDefaultButton() const {
  return class_ == ControlClass::Button && (style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

bool Control::isCheckBox() const {
  const auto type = style() & BS_TYPEMASK;
  return class_ == ControlClass::Button && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ||
                                            type == BS_3STATE || type == BS_AUTO3STATE);
}

bool Control::isRadioButton() const {
  const auto type = style() & BS_TYPEMASK;
  return class_ == ControlClass::Button && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

bool Control::isGroupBox() const {
  return class_ == ControlClass::Button && (style() & BS_TYPEMASK) == BS_GROUPBOX;
}

// Automatic buttons change their own check in press(); the others only send BN_CLICKED and leave
// the check to the parent.
bool Control::isAutomatic() const {
  const auto type = style() & BS_TYPEMASK;
  return class_ == ControlClass::Button &&
         (type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON);
}

bool Control::isMultiLine() const {
  return class_ == ControlClass::Edit && (style() & ES_MULTILINE) != 0;
}

bool Control::isReadOnly() const {
  return class_ == ControlClass::Edit && (style() & ES_READONLY) != 0;
}

bool Control::isPassword() const {
  return class_ == ControlClass::Edit && (style() & ES_PASSWORD) != 0;
}

bool Control::isDropList() const {
  return class_ == ControlClass::ComboBox && (style() & CBS_TYPEMASK) == CBS_DROPDOWNLIST;
}

// Every combo box that is not a drop list counts, including one whose type bits are 0.
bool Control::hasEditText() const {
  return class_ == ControlClass::Edit || (class_ == ControlClass::ComboBox && !isDropList());
}

bool Control::takesFocus() const {
  if (class_ == ControlClass::Static) return false;
  return !isGroupBox();
}

// The range up to SS_RIGHT covers left, centred and right text. Icons, rectangles and frames give
// none, and neither do edits, lists and combo boxes, whose text is content and not a label.
std::string Control::mnemonic() const {
  const std::uint32_t kind = style() & SS_TYPEMASK;
  const bool textStatic = kind <= SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP;
  const bool text = class_ == ControlClass::Button ||
                    (class_ == ControlClass::Static && (style() & SS_NOPREFIX) == 0 && textStatic);
  return text ? mnemonicOf(this->text()) : std::string();
}

void Control::setText(std::string_view text) {
  if (isDropList()) {
    // A drop list shows only its items: setting its text selects the item with that text.
    if (const int index = findStringExact(-1, text); index != LB_ERR) setCurrentSelection(index);
    // A text that matches no item leaves the selection as it was.
    return;
  }
  std::string value(text);
  if (class_ == ControlClass::Edit) {
    if ((style() & ES_LOWERCASE) != 0) value = asciiLower(value);
    if ((style() & ES_UPPERCASE) != 0) value = asciiUpper(value);
  }
  // Compared after the case change, so setting "abc" on an upper-case edit that holds "ABC" does
  // nothing.
  if (value == this->text()) return;
  // The selection gives way to a caret within the new text before the view shows the text.
  if (class_ == ControlClass::Edit && isCreated()) {
    // Positions count characters, not bytes. With the selection at 5 and a new text of 3
    // characters, both ends become 3.
    const int end = static_cast<int>(utf8Length(value));
    selectionStart_ = selectionEnd_ = std::min(selectionStart_, end);
  }
  Window::setText(value);
  if (!isCreated()) return;
  // Records the display text, so a password appears only as asterisks.
  detail::record("text " + path() + " " + detail::quoted(displayText()));
  // A multi-line edit does not notify when the program sets its text; type() sends that
  // notification itself.
  if (class_ == ControlClass::Edit && !isMultiLine()) notifyParent(EN_CHANGE);
}

std::string Control::displayText() const {
  if (isPassword()) return std::string(utf8Length(text()), '*');
  return text();
}

void Control::setCheck(int state) {
  // The parent is not notified here, so a handler of BN_CLICKED may call this without starting
  // another round.
  if (class_ != ControlClass::Button || check_ == state) return;
  check_ = state;
  if (!isCreated()) return;
  detail::record("check " + path() + " " + std::to_string(state));
  changed(Change::Check);
}

// Applies only to type(), counted in characters, with 0 for no limit. Neither setText nor the
// present text is cut.
void Control::setTextLimit(std::size_t limit) { limit_ = limit; }

void Control::setReadOnly(bool readOnly) {
  if (class_ != ControlClass::Edit) return;
  setStyle(readOnly ? (style() | ES_READONLY) : (style() & ~ES_READONLY));
}

// A negative end means the end of the text, so (0, -1) selects everything. The end is settled
// first because the start is clamped to it: (3, 2) becomes (2, 2).
void Control::setSelection(int start, int end) {
  const int length = static_cast<int>(utf8Length(text()));
  if (end < 0 || end > length) end = length;
  start = std::clamp(start, 0, end);
  if (start == selectionStart_ && end == selectionEnd_) return;
  selectionStart_ = start;
  selectionEnd_ = end;
  changed(Change::Caret);
}

// Finds the place after the last item that is not greater, ignoring case, so equal texts keep
// their order of arrival: "OLA" added to "Ala", "ola" goes to 2. The list must already be in this
// order; insertString with an explicit index does not keep it.
int Control::insertSorted(std::string_view text) {
  const std::string key = asciiLower(text);
  const auto place = std::upper_bound(
      items_.begin(), items_.end(), key,
      [](const std::string& value, const std::string& item) { return value < asciiLower(item); });
  return static_cast<int>(place - items_.begin());
}

int Control::addString(std::string_view text) {
  if (class_ != ControlClass::ListBox && class_ != ControlClass::ComboBox) return LB_ERR;
  const bool sorted =
      class_ == ControlClass::ListBox ? (style() & LBS_SORT) != 0 : (style() & CBS_SORT) != 0;
  return insertString(sorted ? insertSorted(text) : -1, text);
}

int Control::insertString(int index, std::string_view text) {
  if (class_ != ControlClass::ListBox && class_ != ControlClass::ComboBox) return LB_ERR;
  // An index out of range, such as the -1 addString passes for an unsorted list, appends.
  if (index < 0 || index > count()) index = count();
  items_.insert(items_.begin() + index, std::string(text));
  itemData_.insert(itemData_.begin() + index, 0);
  // Keeps the selection on the same item: with 2 selected, an insertion at 2 moves it to 3. No
  // selection (-1) stays, since the index is at least 0 here.
  if (selection_ >= index) ++selection_;
  if (isCreated()) {
    detail::record("item " + path() + " add " + std::to_string(index) + " " + detail::quoted(text));
    changed(Change::Items);
  }
  return index;
}

int Control::deleteString(int index) {
  if (index < 0 || index >= count()) return LB_ERR;
  items_.erase(items_.begin() + index);
  itemData_.erase(itemData_.begin() + index);
  // Deleting the selected item leaves none selected; deleting an earlier one shifts the index, so
  // 3 becomes 2. This sends no separate selection change to the view.
  if (selection_ == index)
    selection_ = -1;
  else if (selection_ > index)
    --selection_;
  if (isCreated()) {
    detail::record("item " + path() + " delete " + std::to_string(index));
    changed(Change::Items);
  }
  // The result is the number of items left, not an index.
  return count();
}

void Control::resetContent() {
  if (items_.empty() && selection_ < 0) return;
  items_.clear();
  itemData_.clear();
  selection_ = -1;
  if (isCreated()) {
    detail::record("item " + path() + " reset");
    changed(Change::Items);
  }
}

std::string Control::itemText(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : std::string();
}

// Searches in a circle from the item after start and tries start itself last: with 3 items and
// start 1 the order is 2, 0, 1. In an empty list the loop does not run, so there is no division by
// zero.
int Control::findStringExact(int start, std::string_view text) const {
  const int total = count();
  if (start < 0 || start >= total) start = -1;  // the whole list, from the first item
  for (int step = 1; step <= total; ++step) {
    const int index = (start + step) % total;
    if (equalsNoCase(items_[static_cast<std::size_t>(index)], text)) return index;
  }
  return LB_ERR;
}

// The same circular search as findStringExact, but an item needs only to begin with the prefix.
int Control::findString(int start, std::string_view prefix) const {
  const int total = count();
  if (start < 0 || start >= total) start = -1;
  for (int step = 1; step <= total; ++step) {
    const int index = (start + step) % total;
    if (startsWithNoCase(items_[static_cast<std::size_t>(index)], prefix)) return index;
  }
  return LB_ERR;
}

// An index out of range clears the selection and returns false, so -1 is the way to select
// nothing. The parent is not notified; choose() does that for user input.
bool Control::setCurrentSelection(int index) {
  if (class_ != ControlClass::ListBox && class_ != ControlClass::ComboBox) return false;
  const bool valid = index >= 0 && index < count();
  const int selection = valid ? index : -1;
  if (selection != selection_) {
    selection_ = selection;
    if (isCreated()) {
      detail::record("select " + path() + " " + std::to_string(selection));
      changed(Change::Selection);
    }
  }
  // Done even when the index has not changed, so choosing the same item again replaces typed text.
  // It must be the Window method: for a drop list Control::setText would come back here without
  // end. Clearing the selection leaves the text.
  if (class_ == ControlClass::ComboBox && valid) Window::setText(itemText(selection));
  return valid;
}

int Control::selectString(int start, std::string_view prefix) {
  const int index = findString(start, prefix);
  if (index != LB_ERR) setCurrentSelection(index);
  return index;
}

void Control::setItemData(int index, long data) {
  if (index >= 0 && index < count()) itemData_[static_cast<std::size_t>(index)] = data;
}

long Control::itemData(int index) const {
  return index >= 0 && index < count() ? itemData_[static_cast<std::size_t>(index)] : 0;
}

void Control::setItemHeight(int pixels) {
  if (itemHeight_ == pixels) return;
  itemHeight_ = pixels;
  changed(Change::Items);
}

void Control::setHorizontalExtent(int pixels) {
  if (horizontalExtent_ == pixels) return;
  horizontalExtent_ = pixels;
  changed(Change::Scroll);
}

void Control::setScrollRange(int minimum, int maximum) {
  if (maximum < minimum) std::swap(minimum, maximum);
  if (scrollMin_ == minimum && scrollMax_ == maximum) return;
  scrollMin_ = minimum;
  scrollMax_ = maximum;
  if (isCreated()) {
    detail::record("range " + path() + " " + std::to_string(minimum) + " " +
                   std::to_string(maximum));
    changed(Change::Scroll);
  }
  // The old position may now lie outside the range: 80 becomes 50 when the range shrinks to 0..50.
  // The range is recorded before the position.
  setScrollPosition(scrollPos_);
}

void Control::setScrollPosition(int position) {
  position = std::clamp(position, scrollMin_, scrollMax_);
  if (position == scrollPos_) return;
  scrollPos_ = position;
  if (isCreated()) {
    detail::record("position " + path() + " " + std::to_string(position));
    changed(Change::Scroll);
  }
}

bool Control::isVertical() const {
  return class_ == ControlClass::ScrollBar && (style() & SBS_VERT) != 0;
}

// The input line is written before press(), so it precedes its effects in the record. A refused
// click records nothing.
bool Control::click() {
  if (!takesClick()) return false;
  detail::record("input click " + path());
  return press();
}

// The creation test comes before the top-level window is asked. Disabling the top-level window
// blocks all the buttons in it.
bool Control::takesClick() {
  return class_ == ControlClass::Button && !isGroupBox() && isCreated() && isShown() &&
         isEnabled() && topLevel()->isEnabled();
}

// Focus, check state and group are settled before BN_CLICKED, so the parent's handler reads the
// new state.
bool Control::press() {
  if (!takesClick()) return false;
  if (takesFocus()) setFocus();
  if (isAutomatic()) {
    if (isRadioButton()) {
      setCheck(BST_CHECKED);
      uncheckGroupSiblings();
    } else if ((style() & BS_TYPEMASK) == BS_AUTO3STATE) {
      // Steps from unchecked to checked to indeterminate and back: 0, 1, 2, 0.
      setCheck((check_ + 1) % 3);
    } else {
      setCheck(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    }
  }
  notifyParent(BN_CLICKED);
  return true;
}

// Replaces the whole text instead of inserting at the caret. A drop list refuses, as it has no
// edit text.
bool Control::type(std::string_view text) {
  if (!hasEditText() || isReadOnly() || !isCreated() || !isShown() || !isEnabled() ||
      !topLevel()->isEnabled())
    return false;
  std::string value(text);
  // Cuts at a character boundary: with a limit of 3, "abcd" becomes "abc".
  if (limit_ > 0 && utf8Length(value) > limit_) value = std::string(utf8Prefix(value, limit_));
  detail::record("input type " + path() + " " +
                 detail::quoted(isPassword() ? std::string(utf8Length(value), '*') : value));
  // Gaining the focus can run the parent's handlers before the text changes.
  if (!hasFocus()) setFocus();
  if (class_ == ControlClass::ComboBox) {
    // Goes past Control::setText, so the record and the notification are made here. The selected
    // index is left alone.
    if (value != this->text()) {
      Window::setText(value);
      detail::record("text " + path() + " " + detail::quoted(value));
      notifyParent(CBN_EDITCHANGE);
    }
    return true;
  }
  // Typing leaves the caret after the text; the edit notifies as it would for keystrokes, even
  // when a multi-line edit is the target.
  const bool multiLine = isMultiLine();
  const std::string before = this->text();
  setText(value);
  // Measured again from the stored text, because case styles or the parent's handler may have
  // changed it.
  const int end = static_cast<int>(utf8Length(this->text()));
  setSelection(end, end);
  // Only for multi-line edits, since setText has already notified for a single-line one; a second
  // call would report the change twice.
  if (multiLine && this->text() != before) notifyParent(EN_CHANGE);
  return true;
}

// Choosing the item already selected still notifies the parent, unlike setCurrentSelection, which
// reports only a change to the view.
bool Control::choose(int index) {
  if ((class_ != ControlClass::ListBox && class_ != ControlClass::ComboBox) || index < 0 ||
      index >= count() || !isCreated() || !isShown() || !isEnabled() || !topLevel()->isEnabled())
    return false;
  detail::record("input select " + path() + " " + std::to_string(index));
  if (!hasFocus()) setFocus();
  setCurrentSelection(index);
  if (class_ == ControlClass::ComboBox) {
    detail::record("text " + path() + " " + detail::quoted(text()));
    notifyParent(CBN_SELCHANGE);
  } else if ((style() & LBS_NOTIFY) != 0) {
    notifyParent(LBN_SELCHANGE);
  }
  return true;
}

bool Control::doubleClick(int index) {
  if (class_ != ControlClass::ListBox && class_ != ControlClass::ComboBox) return false;
  // Passing through choose() makes the parent receive the selection change before the double
  // click.
  if (!choose(index)) return false;
  detail::record("input dblclick " + path() + " " + std::to_string(index));
  if (class_ == ControlClass::ComboBox)
    notifyParent(CBN_DBLCLK);
  else if ((style() & LBS_NOTIFY) != 0)
    notifyParent(LBN_DBLCLK);
  return true;
}

// Only reports the request: the position stays until the parent's handler calls setScrollPosition.
// Without a parent the input still counts as accepted.
bool Control::scroll(int code, int position) {
  if (class_ != ControlClass::ScrollBar || !isCreated() || !isShown() || !isEnabled() ||
      !topLevel()->isEnabled() || code < SB_LINEUP || code > SB_ENDSCROLL)
    return false;
  detail::record("input scroll " + path() + " " + std::to_string(code) + " " +
                 std::to_string(position));
  Window* target = parent();
  if (target == nullptr) return true;
  if (isVertical())
    target->onVScroll(code, position, this);
  else
    target->onHScroll(code, position, this);
  return true;
}

bool Control::focusByUser() {
  if (!takesFocus() || !isCreated() || !isShown() || !isEnabled() || !topLevel()->isEnabled())
    return false;
  detail::record("input focus " + path());
  setFocus();
  return true;
}

void Control::onSetFocus(Window*) {
  if (const auto notify = focusNotification(class_, style(), true)) notifyParent(*notify);
}

void Control::onKillFocus(Window*) {
  if (const auto notify = focusNotification(class_, style(), false)) notifyParent(*notify);
}

void Control::notifyParent(int notify) {
  // The parent's handler runs inside this call, so callers finish their own state first. Nothing
  // is sent before creation.
  if (parent() != nullptr && isCreated()) parent()->onCommand(id(), notify);
}

void Control::uncheckGroupSiblings() {
  // The group runs from the last WS_GROUP control at or before this one to the next WS_GROUP.
  Window* owner = parent();
  if (owner == nullptr) return;
  const auto& siblings = owner->children();
  const auto self = std::find(siblings.begin(), siblings.end(), this);
  if (self == siblings.end()) return;
  // Steps back until a control with WS_GROUP, possibly this one, or the first child. For children
  // A (group), B, C, D (group) and B pressed, it stops at A; the loop then clears A and C and ends
  // at D.
  auto first = self;
  while (first != siblings.begin() && ((*first)->style() & WS_GROUP) == 0) --first;
  for (auto sibling = first; sibling != siblings.end(); ++sibling) {
    // The first control is exempt, or its own WS_GROUP bit would end the loop at once.
    if (sibling != first && ((*sibling)->style() & WS_GROUP) != 0) break;
    // The kind is checked before the cast below, since children may be other windows than
    // controls.
    if (*sibling == this || (*sibling)->kind() != WindowKind::Control) continue;
    auto* control = static_cast<Control*>(*sibling);
    if (control->isRadioButton() && control->isAutomatic()) control->setCheck(BST_UNCHECKED);
  }
}

}  // namespace w16
