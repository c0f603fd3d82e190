/*
 * Builds a dialog window from its template, runs it modally or modelessly, and turns the user's
 * keys into commands and focus moves. Both ways of running go through build, which creates the
 * window and its controls before it calls onInitDialog. Enter, Escape and the close box lead
 * through sendDefaultCommand to onCommand, whose base version reaches endDialog by way of onOK or
 * onCancel. In a modal run endDialog only raises ended_, which the waiting loop in runModal
 * watches; a modeless dialog is destroyed on the spot. The validate methods add a complaint and a
 * focus change to the plain item readers.
 */
#include "w16/ui/dialog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "w16/ui/constants.h"
#include "w16/ui/dialog_units.h"
#include "w16/ui/frame.h"
#include "w16/ui/message_box.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/model_internal.h"
#include "w16/ui/resources.h"
#include "w16/ui/text_encoding.h"
#include "w16/ui/ui.h"

namespace w16 {

namespace {

// A number typed into a field may stand between spaces or line breaks.
std::string_view withoutSpaces(std::string_view text) {
  // The cast matters: isspace is undefined for the negative values a plain char can have with
  // UTF-8 bytes.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

struct DialogColors {
  ColorRef background = rgb(192, 192, 192);
  ColorRef text = rgb(0, 0, 0);
};

// One set of colours shared by every dialog, created on first use.
DialogColors& dialogColors() {
  static DialogColors colors;
  return colors;
}

// Replaces the first occurrence of the mark only; a text without the mark comes back unchanged.
std::string fillIn(std::string text, std::string_view mark, std::string_view value) {
  const auto at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

}  // namespace

Dialog::Dialog(int templateId, Window* owner) : templateId_(templateId), intendedOwner_(owner) {
  // An unknown id leaves haveTemplate_ false, and then runModal and createModeless both refuse to
  // start.
  if (const DialogTemplate* found = resources().dialog(templateId)) {
    template_ = *found;
    haveTemplate_ = true;
  }
}

Dialog::~Dialog() { destroy(); }

Dialog::Dialog(DialogTemplate dialogTemplate, Window* owner)
    : template_(std::move(dialogTemplate)), haveTemplate_(true), intendedOwner_(owner) {}

// Returns false when the window could not be created or no longer exists after onInitDialog. A
// modal dialog that called endDialog during initialisation still exists, so the result is true and
// runModal returns its code.
bool Dialog::build() {
  const DialogUnits units = DialogUnits::forFont(template_.fontFace, template_.fontSize);
  WindowDescription description;
  description.text = template_.caption;
  description.style = template_.style;
  // A modal dialog becomes visible even if its template lacks WS_VISIBLE; otherwise the user would
  // wait on a window that is not shown.
  if (modal_) description.style |= WS_VISIBLE;
  description.rect = units.toPixels(template_.rect);
  description.id = templateId_;
  Window* relative = intendedOwner_;
  // A dialog that is not a child belongs to the top-level window above the given one; a child
  // dialog keeps the given window itself as its parent.
  if ((description.style & WS_CHILD) == 0 && relative != nullptr) relative = relative->topLevel();
  // Raised before create, so that whatever runs during creation already sees isInitializing() as
  // true.
  initializing_ = true;
  if (!create(description, relative)) {
    initializing_ = false;
    return false;
  }
  detail::record("dialog " + path() + " create " + detail::quoted(template_.caption));
  for (const DialogItemTemplate& item : template_.items)
    createControl(item, units.toPixels(item.rect));
  // The controls must all exist by now, since an override fills them in through their ids.
  const bool focusFirst = onInitDialog();
  initializing_ = false;
  // onInitDialog may have destroyed the window, as endDialog does for a modeless dialog; nothing
  // below may touch it then.
  if (!isCreated()) return false;
  // Announced only after initializing_ is cleared, so that anyone who asks isInitializing() on
  // this change gets false.
  changed(Change::Visible);
  if (focusFirst && !ended_)
    if (Control* first = firstTabStop()) giveFocus(*first);
  return true;
}

int Dialog::runModal() {
  if (!haveTemplate_ || isCreated()) return -1;
  modal_ = true;
  ended_ = false;
  // This code remains if the window is destroyed without a call to endDialog.
  endCode_ = -1;
  // The active window found here is stored, so a later run of the same object uses it again unless
  // setOwner changes it.
  if (intendedOwner_ == nullptr) intendedOwner_ = ui::activeWindow();
  Window* owner = intendedOwner_ != nullptr ? intendedOwner_->topLevel() : nullptr;
  // Entered before the window is built, so onInitDialog already runs in the modal state. Each way
  // out below has to pair it with leaveModal, with the same owner.
  detail::enterModal(*this, owner);
  if (!build()) {
    detail::leaveModal(*this, owner);
    modal_ = false;
    return -1;
  }
  // Skipped when onInitDialog has already ended the dialog. The second condition stops the wait if
  // something destroys the window directly.
  if (!ended_) waitUntil([this] { return ended_ || !isCreated(); });
  // endDialog leaves a modal window standing, so its controls can still be read until the loop has
  // returned here.
  destroy();
  detail::leaveModal(*this, owner);
  modal_ = false;
  return endCode_;
}

bool Dialog::createModeless() {
  if (!haveTemplate_ || isCreated()) return false;
  modal_ = false;
  ended_ = false;
  endCode_ = -1;
  return build();
}

void Dialog::endDialog(int code) {
  // The first call wins: a second one, for example from a handler that runs late, does not change
  // the code.
  if (!isCreated() || ended_) return;
  ended_ = true;
  endCode_ = code;
  detail::record("dialog " + path() + " end " + std::to_string(code));
  // After this the controls of a modeless dialog are gone, so a caller must read them before it
  // calls endDialog.
  if (!modal_) destroy();
}

void Dialog::setItemText(int id, std::string_view text) {
  if (Control* control = item(id)) control->setText(text);
}

std::string Dialog::itemText(int id) const {
  const Control* control = item(id);
  return control != nullptr ? control->text() : std::string();
}

void Dialog::setItemInt(int id, long value, bool isSigned) {
  if (isSigned)
    setItemText(id, std::to_string(value));
  else
    setItemText(id, std::to_string(static_cast<unsigned long>(value) & 0xFFFFFFFFUL));
}

// The whole text must be the number: " -12 " gives -12, while "12a", "-" and an empty text give
// nothing. A minus sign is refused when isSigned is false.
std::optional<long> Dialog::itemInt(int id, bool isSigned) const {
  const Control* control = item(id);
  if (control == nullptr) return std::nullopt;
  std::string_view text = withoutSpaces(control->text());
  if (text.empty()) return std::nullopt;
  const bool negative = text.front() == '-';
  if (negative && !isSigned) return std::nullopt;
  // The sign is taken off because the digits are read as an unsigned magnitude; a second sign, as
  // in "--5", then fails to parse.
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  unsigned long long magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The limits are those of 32 bits whatever the size of long. The negative side reaches one
  // further: -2147483648 is accepted, 2147483648 is not.
  const unsigned long long limit =
      isSigned ? (negative ? 2147483648ULL : 2147483647ULL) : 4294967295ULL;
  if (magnitude > limit) return std::nullopt;
  const long long value =
      negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  return static_cast<long>(value);
}

void Dialog::checkDlgButton(int id, int state) {
  if (Control* control = item(id)) control->setCheck(state);
}

int Dialog::isDlgButtonChecked(int id) const {
  const Control* control = item(id);
  return control != nullptr ? control->check() : 0;
}

// The group is defined by the id range alone, not by the order of the controls. An id outside the
// range clears the whole group.
void Dialog::checkRadioButton(int firstId, int lastId, int id) {
  for (Window* child : children()) {
    // The kind test comes first because it is what makes the cast to Control below valid.
    if (child->kind() != WindowKind::Control || child->id() < firstId || child->id() > lastId)
      continue;
    static_cast<Control*>(child)->setCheck(child->id() == id ? BST_CHECKED : BST_UNCHECKED);
  }
}

void Dialog::enableItem(int id, bool enabled) {
  if (Control* control = item(id)) control->enable(enabled);
}

void Dialog::showItem(int id, bool visible) {
  if (Control* control = item(id)) control->show(visible);
}

void Dialog::setFocus(int id) {
  if (Control* control = item(id)) control->setFocus();
}

Control* Dialog::focusedItem() const {
  Window* focus = ui::focusWindow();
  // Only a direct child counts; focus in another window, or deeper inside a child, gives null.
  if (focus == nullptr || focus->parent() != this || focus->kind() != WindowKind::Control)
    return nullptr;
  return static_cast<Control*>(focus);
}

void Dialog::setItemFloat(int id, float value) {
  // Six significant digits hide the rounding of a float: 5.6f is stored as about 5.5999999 but
  // shown as "5.6". Small values come out with an exponent, such as "1e-07", which itemFloat can
  // read back.
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", std::numeric_limits<float>::digits10,
                static_cast<double>(value));
  setItemText(id, text);
}

std::optional<float> Dialog::itemFloat(int id) const {
  const Control* control = item(id);
  if (control == nullptr) return std::nullopt;
  std::string_view text = withoutSpaces(control->text());
  // Plain decimal forms only: digits, one point, a sign and an exponent (no "inf", no hex).
  if (text.empty() || text.find_first_not_of("0123456789.+-eE") != std::string_view::npos)
    return std::nullopt;
  // from_chars does not accept a leading plus, so "+2.5" is read as "2.5".
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The number is read as a double and checked before it is narrowed: 1e39 is a valid double but
  // exceeds the float range, so it is refused.
  if (!(std::abs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

// Both bounds are allowed values. A missing control is treated like a text that is no number: the
// message appears, but no focus moves.
std::optional<long> Dialog::validateInt(int id, long minimum, long maximum) {
  const std::optional<long> value = itemInt(id);
  std::string complaint;
  if (!value)
    complaint = "Please enter an integer.";
  else if (*value < minimum || *value > maximum)
    complaint =
        fillIn(fillIn("Please enter an integer between %1 and %2.", "%1", std::to_string(minimum)),
               "%2", std::to_string(maximum));
  if (complaint.empty()) return value;
  frameworkMessageBox(complaint, MB_OK | MB_ICONEXCLAMATION);
  // The control is looked up again only after the message box has closed. Selecting the whole text
  // lets the user type over the wrong entry.
  if (Control* control = item(id)) {
    control->setFocus();
    control->setSelection(0, -1);
  }
  return std::nullopt;
}

std::optional<float> Dialog::validateFloat(int id) {
  if (const std::optional<float> value = itemFloat(id)) return value;
  frameworkMessageBox("Please enter a number.", MB_OK | MB_ICONEXCLAMATION);
  if (Control* control = item(id)) {
    control->setFocus();
    control->setSelection(0, -1);
  }
  return std::nullopt;
}

std::optional<std::string> Dialog::validateText(int id, std::size_t maximumLength) {
  std::string text = itemText(id);
  // Measured with utf8Length instead of size(), as the limit in the message is in characters. A
  // text of exactly the maximum length passes.
  if (utf8Length(text) <= maximumLength) return text;
  frameworkMessageBox(
      fillIn("Please enter no more than %1 characters.", "%1", std::to_string(maximumLength)),
      MB_OK | MB_ICONEXCLAMATION);
  if (Control* control = item(id)) {
    control->setFocus();
    control->setSelection(0, -1);
  }
  return std::nullopt;
}

// A disabled or hidden control blocks its command, but a missing one does not: Escape still
// cancels a dialog that has no IDCANCEL button.
void Dialog::sendDefaultCommand(int id) {
  if (const Control* control = item(id);
      control != nullptr && (!control->isEnabled() || !control->isShown()))
    return;
  onCommand(id, BN_CLICKED);
}

void Dialog::pressEnter() {
  if (!isCreated() || !isEnabled()) return;
  detail::record("input key " + path() + " Enter");
  if (Control* focus = focusedItem()) {
    // Such an edit keeps Enter for itself, so the default button must not be pressed as well.
    if (focus->isMultiLine() && (focus->style() & ES_WANTRETURN) != 0) return;
    // A focused push button takes precedence over the default button.
    if (focus->isPushButton()) {
      sendDefaultCommand(focus->id());
      return;
    }
  }
  // IDOK stands in when no control is marked as default; otherwise the first marked one in child
  // order is used.
  int defaultId = IDOK;
  for (Window* child : children()) {
    if (child->kind() == WindowKind::Control && static_cast<Control*>(child)->isDefaultButton()) {
      defaultId = child->id();
      break;
    }
  }
  sendDefaultCommand(defaultId);
}

void Dialog::pressEscape() {
  if (!isCreated() || !isEnabled()) return;
  detail::record("input key " + path() + " Escape");
  sendDefaultCommand(IDCANCEL);
}

// Unlike the other key methods, this one does not ask isEnabled().
bool Dialog::pressHelpKey(unsigned modifiers) {
  if (!isCreated()) return false;
  detail::record("input key " + path() + ((modifiers & FSHIFT) != 0 ? " Shift+F1" : " F1"));
  // The cast gives null both when there is no main window and when it is not a Frame.
  auto* frame = dynamic_cast<Frame*>(ui::mainWindow());
  if (frame == nullptr) return false;
  const auto command = translateAccelerator(frame->accelerators(), VK_F1, modifiers);
  return command && frame->runHelpCommand(*command);
}

void Dialog::pressTab() { moveTabFocus(true); }

void Dialog::pressShiftTab() { moveTabFocus(false); }

void Dialog::moveTabFocus(bool forward) {
  if (!isCreated() || !isEnabled()) return;
  detail::record("input key " + path() + (forward ? " Tab" : " Shift+Tab"));
  // The stops are collected afresh for each key press, because controls can be shown, hidden or
  // disabled in between. Tab order is child order.
  std::vector<Control*> stops;
  for (Window* child : children()) {
    if (child->kind() != WindowKind::Control) continue;
    auto* control = static_cast<Control*>(child);
    if ((control->style() & WS_TABSTOP) != 0 && control->takesFocus() && control->isShown() &&
        control->isEnabled())
      stops.push_back(control);
  }
  if (stops.empty()) return;
  Control* focus = focusedItem();
  // Used when the focus is on none of the stops: Tab then goes to the first and Shift+Tab to the
  // last.
  std::size_t next = forward ? 0 : stops.size() - 1;
  // Both directions wrap round. Adding the size before subtracting 1 avoids unsigned underflow:
  // with three stops, going back from index 0 gives (0 + 3 - 1) % 3 = 2.
  for (std::size_t index = 0; index < stops.size(); ++index)
    if (stops[index] == focus)
      next = forward ? (index + 1) % stops.size() : (index + stops.size() - 1) % stops.size();
  giveFocus(*stops[next]);
}

void Dialog::giveFocus(Control& control) {
  control.setFocus();
  if (control.controlClass() == ControlClass::Edit) control.setSelection(0, -1);
}

namespace {

// Mnemonics compare as Windows compares them: letters of either case alike.
std::string foldedLetter(std::string_view letter) {
  // Only a to z are folded. The bytes of a longer UTF-8 sequence lie outside that range and stay
  // as they are, so accented letters must match in case.
  std::string folded(letter);
  for (char& each : folded)
    if (each >= 'a' && each <= 'z') each = static_cast<char>(each - 'a' + 'A');
  return folded;
}

// takesFocus is deliberately not part of this test, since a label has to match its mnemonic too.
bool takesInput(const Control& control) { return control.isShown() && control.isEnabled(); }

}  // namespace

bool Dialog::pressMnemonic(std::string_view letter) {
  if (!isCreated() || !isEnabled() || letter.empty()) return false;
  const std::string key = foldedLetter(letter);
  detail::record("input key " + path() + " Alt+" + key);
  std::vector<Control*> controls;
  for (Window* child : children())
    if (child->kind() == WindowKind::Control) controls.push_back(static_cast<Control*>(child));
  const auto matches = [&](const Control& control) {
    return takesInput(control) && foldedLetter(control.mnemonic()) == key;
  };
  const std::size_t count = controls.size();
  // From the control after the focus round to the focus itself (from the first without one).
  const auto focus = std::find(controls.begin(), controls.end(), focusedItem());
  // Without a focused control this is the last index, so that step 1 lands on index 0.
  const std::size_t before =
      focus == controls.end() ? count - 1 : static_cast<std::size_t>(focus - controls.begin());
  Control* found = nullptr;
  std::size_t foundAt = 0;
  // With five controls and the focus at index 3 the order is 4, 0, 1, 2, 3. The focused control
  // comes last and is found only if no other matches.
  for (std::size_t step = 1; step <= count && found == nullptr; ++step) {
    foundAt = (before + step) % count;
    if (matches(*controls[foundAt])) found = controls[foundAt];
  }
  if (found == nullptr) return false;
  if (!found->takesFocus()) {
    // A label: the focus goes to the control it names, the next one that takes the focus.
    for (std::size_t step = 1; step < count; ++step) {
      Control* next = controls[(foundAt + step) % count];
      if (next->takesFocus() && takesInput(*next)) {
        giveFocus(*next);
        break;
      }
    }
    // The key counts as handled even if no control after the label can take the focus.
    return true;
  }
  // Hidden and disabled controls do not count here, so they cannot make a mnemonic ambiguous;
  // labels that match do count.
  const bool unique = std::count_if(controls.begin(), controls.end(),
                                    [&](const Control* each) { return matches(*each); }) == 1;
  if (unique && found->controlClass() == ControlClass::Button)
    found->press();
  else
    giveFocus(*found);
  return true;
}

// The window is not destroyed here: the request goes out as IDCANCEL, so an override of onCancel
// can keep the dialog open, and a disabled Cancel button blocks it.
void Dialog::close() {
  if (!isCreated() || !isEnabled()) return;
  detail::record("input close " + path());
  sendDefaultCommand(IDCANCEL);
}

// An override should pass on the ids it does not handle, or IDOK and IDCANCEL no longer reach onOK
// and onCancel.
void Dialog::onCommand(int id, int notify) {
  if (notify != BN_CLICKED) return;
  if (id == IDOK)
    onOK();
  else if (id == IDCANCEL)
    onCancel();
}

// The conditions must match those in moveTabFocus, so that the initial focus is also the first
// stop of the Tab cycle.
Control* Dialog::firstTabStop() const {
  for (Window* child : children()) {
    if (child->kind() != WindowKind::Control) continue;
    auto* control = static_cast<Control*>(child);
    if ((control->style() & WS_TABSTOP) != 0 && control->takesFocus() && control->isShown() &&
        control->isEnabled())
      return control;
  }
  return nullptr;
}

// Replaces both colours together; nothing here tells open dialogs to repaint.
void Dialog::setColors(ColorRef background, ColorRef text) { dialogColors() = {background, text}; }

ColorRef Dialog::backgroundColor() { return dialogColors().background; }

ColorRef Dialog::textColor() { return dialogColors().text; }

}  // namespace w16
