/*
 * Keeps the panes of the status bar and calls the listener when their content may have changed.
 * Rebuilding the panes, setting the message and updating the lock indicators all end in one
 * notification. The first pane is the message pane, which the message methods use without a check.
 */
#include "w16/ui/statusbar.h"

#include <optional>

namespace w16 {

namespace {

std::optional<KeyLock> lockOf(int id) {
  switch (id) {
    case ID_INDICATOR_CAPS:
      return KeyLock::Caps;
    case ID_INDICATOR_NUM:
      return KeyLock::Num;
    case ID_INDICATOR_SCRL:
      return KeyLock::Scroll;
    default:
      return std::nullopt;
  }
}

}  // namespace

void StatusBar::SetIndicators(const std::vector<int>& ids,
                              const std::function<std::string(int)>& strings) {
  // Copied before the clear, so a message on show survives a new set of indicators.
  const std::string message = panes_.empty() ? std::string() : panes_.front().text;
  panes_.clear();
  for (const int id : ids) {
    Pane pane;
    pane.id = id;
    if (id != ID_SEPARATOR_PANE) pane.indicator = strings(id);
    panes_.push_back(std::move(pane));
  }
  // Keeps a message pane in front: {CAPS, NUM} gives three panes, the first one inserted.
  if (panes_.empty() || panes_.front().id != ID_SEPARATOR_PANE)
    panes_.insert(panes_.begin(), Pane{});
  panes_.front().text = message;
  changed();
}

void StatusBar::SetMessage(std::string_view text) {
  if (panes_.front().text == text) return;
  panes_.front().text = std::string(text);
  changed();
}

const std::string& StatusBar::message() const { return panes_.front().text; }

void StatusBar::setIdleMessage(std::string text) {
  idleMessage_ = std::move(text);
  showIdleMessage();
}

void StatusBar::updateIndicators(const std::function<bool(KeyLock)>& isOn) {
  bool any = false;
  for (Pane& pane : panes_) {
    const auto lock = lockOf(pane.id);
    if (!lock) continue;
    std::string text = isOn(*lock) ? pane.indicator : std::string();
    // Unchanged lock states cause no notification.
    if (text != pane.text) {
      pane.text = std::move(text);
      any = true;
    }
  }
  if (any) changed();
}

void StatusBar::changed() {
  if (listener_) listener_();
}

}  // namespace w16
