#pragma once
// The Qt 6 Widgets view of the model: one widget per window, made when the model creates the
// window and updated whenever the model reports a change. User input on a widget becomes the
// model's user action (Control::click, type, choose, scroll; Dialog::pressEnter; MessageBox::
// answer; Frame::menuCommand), so program code cannot tell it from a scripted one. The view
// keeps no state of the model's: each update reads the model again.

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "w16/ui/view.h"

namespace w16::qt {

class HelpBrowser;

class QtView final : public View {
 public:
  QtView();
  ~QtView() override;

  // The widget that shows `window`, or nullptr.
  QWidget* widgetFor(const Window& window) const;
  // The window a widget shows, or nullptr.
  Window* windowFor(const QWidget* widget) const;

  void windowCreated(Window& window) override;
  void windowDestroyed(Window& window) override;
  void windowChanged(Window& window, Change change) override;
  void focusChanged(Window* previous, Window* next) override;
  void waitCursorChanged(int count) override;
  bool processInput() override;
  void waitForEvents(std::optional<Milliseconds> deadline) override;
  void waitForOutside(std::optional<Milliseconds> deadline, Milliseconds poll) override;
  void showHelp(const HelpTopic& topic) override;
  void closeHelp() override;
  // The help browser WinHelp opened, or nullptr.
  HelpBrowser* helpBrowser() const;

  // Automation: steps that play the user on the widgets (clicks sent to buttons, keys to edits),
  // each after `wait` ms of clock time counted from the step before, timed exactly as the actions
  // of a headless UI script are.
  struct Step {
    Milliseconds wait = 0;
    std::function<void(QtView& view)> act;
  };
  void setSteps(std::vector<Step> steps);

  // Counts a user action the view passed to the model (processInput reports it).
  void noteInput() { ++inputs_; }
  bool syncing() const { return syncing_ > 0; }

 private:
  class SyncGuard;
  void sync(Window& window, QWidget& widget, Change change);
  void armStep();
  bool runDueStep();
  QWidget* containerFor(Window* parent) const;
  // The widget of the nearest owner on the screen, for a message box: one a dialog shows while it
  // initialises stands over the window under the dialog, not the hidden dialog, which Qt would
  // give the keyboard to when the box closes.
  QWidget* shownOwner(const Window& window) const;
  // Messages from other programs of the root: a notifier per activity descriptor wakes Qt's
  // event loop, and the message loop then delivers them.
  void watchOtherPrograms();
  bool deliverFromOtherPrograms();
  // Sleeps in Qt's event loop until an event arrives or `timeout` ms of real time pass.
  void sleepInEventLoop(std::optional<Milliseconds> timeout);

  QObject* focusFilter_ = nullptr;
  QObject* mnemonicFilter_ = nullptr;
  std::unordered_map<const Window*, QPointer<QWidget>> widgets_;
  std::unordered_map<const QWidget*, Window*> windows_;
  int syncing_ = 0;
  long inputs_ = 0;
  bool waitCursor_ = false;
  std::vector<Step> steps_;
  std::size_t nextStep_ = 0;
  bool armed_ = false;
  Milliseconds readyAt_ = 0;
  std::vector<int> watchedDescriptors_;
  std::vector<std::unique_ptr<QSocketNotifier>> notifiers_;
  bool otherProgramsActive_ = false;
  QPointer<QWidget> helpBrowser_;
};

// Installs the Qt view (and the Qt print backend) as the view of the run, unless W16_UI asks for
// a headless run. True when the Qt view was installed.
bool installQtView();

}  // namespace w16::qt
