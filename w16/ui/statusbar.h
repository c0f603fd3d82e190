#pragma once
// The status bar: a message pane and indicator panes. The message pane shows the idle text, or
// the prompt of the menu item under the mouse (the string of the item's id); an indicator shows
// its text while its key lock is on (CAPS, NUM, SCRL) and stays empty otherwise.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

inline constexpr int ID_INDICATOR_CAPS = 0xE701;
inline constexpr int ID_INDICATOR_NUM = 0xE702;
inline constexpr int ID_INDICATOR_SCRL = 0xE703;
// The framework's idle message ("Ready", or the program's own string 57345).
inline constexpr int AFX_IDS_IDLEMESSAGE = 0xE001;

enum class KeyLock { Caps, Num, Scroll };

class StatusBar {
 public:
  struct Pane {
    int id = ID_SEPARATOR_PANE;
    std::string text;       // what the pane shows now
    std::string indicator;  // an indicator's text while its lock is on
  };
  static constexpr int ID_SEPARATOR_PANE = 0;

  // SetIndicators: ID_SEPARATOR_PANE (0) is the message pane; other ids are indicators whose
  // texts come from the string table (`strings`).
  void SetIndicators(const std::vector<int>& ids, const std::function<std::string(int)>& strings);
  const std::vector<Pane>& panes() const { return panes_; }

  // The message pane's text (SetWindowText / SetPaneText(0, ...)).
  void SetMessage(std::string_view text);
  const std::string& message() const;
  // The idle text is shown again after a prompt.
  void setIdleMessage(std::string text);
  void showIdleMessage() { SetMessage(idleMessage_); }

  // Shows the indicators for these lock states.
  void updateIndicators(const std::function<bool(KeyLock)>& isOn);

  void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  void changed();

  std::vector<Pane> panes_{Pane{}};
  std::string idleMessage_;
  std::function<void()> listener_;
};

}  // namespace w16
