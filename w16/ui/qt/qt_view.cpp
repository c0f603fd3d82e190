#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/qt_fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "w16/core/clock.h"
#include "w16/core/environment.h"
#include "w16/core/root.h"
#include "w16/core/window_registry.h"
#include "w16/ui/chart.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/dialog.h"
#include "w16/ui/dialog_units.h"
#include "w16/ui/font.h"
#include "w16/ui/frame.h"
#include "w16/ui/message_box.h"
#include "w16/ui/model_internal.h"
#include "w16/ui/qt/application.h"
#include "w16/ui/qt/chart_widget.h"
#include "w16/ui/qt/control_factory.h"
#include "w16/ui/qt/dialog_widget.h"
#include "w16/ui/qt/frame_client.h"
#include "w16/ui/qt/frame_widget.h"
#include "w16/ui/qt/help_browser.h"
#include "w16/ui/qt/message_box_widget.h"
#include "w16/ui/qt/mnemonic_keys.h"
#include "w16/ui/qt/mouse_focus_filter.h"
#include "w16/ui/qt/program_icon_image.h"
#include "w16/ui/qt/qt_print.h"
#include "w16/ui/qt/qt_text.h"
#include "w16/ui/qt/window_input.h"
#include "w16/ui/qt/window_widget.h"
#include "w16/ui/ui.h"

namespace w16::qt {

// While the view writes the model's state into the widgets, the signals that writing causes are
// not the user's input.
class QtView::SyncGuard {
 public:
  explicit SyncGuard(QtView& view) : view_(view) { ++view_.syncing_; }
  ~SyncGuard() { --view_.syncing_; }
  SyncGuard(const SyncGuard&) = delete;
  SyncGuard& operator=(const SyncGuard&) = delete;

 private:
  QtView& view_;
};

namespace {

// A window manager frames a window placed by the view and echoes passing places before the one
// asked for; the offscreen platform has none and puts a window where it is asked at once.
bool placesAreEchoed() {
  static const bool echoed = QGuiApplication::platformName() != QLatin1String("offscreen");
  return echoed;
}

// A top-level window at the model's rectangle, which is the window's area inside the frame the
// window manager draws around it; a dialog without a sizing border keeps its size. (Qt places a
// window's frame by move() only while it knows the frame: the client area is the one place that
// means the same before and after the window manager framed the window.)
void placeTopLevel(Window& window, QtView& view, QWidget& widget) {
  // A maximised window's rectangle is the one the window manager gave it (the model follows).
  if (widget.isMaximized()) return;
  const Rect& r = window.rect();
  const QSize size(std::max(1, r.width), std::max(1, r.height));
  if (window.kind() == WindowKind::Dialog && (window.style() & WS_THICKFRAME) == 0)
    widget.setFixedSize(size);
  widget.setGeometry(QRect(QPoint(r.x, r.y), size));
  if (placesAreEchoed()) awaitPlacement(window, view, widget);
}

// A child with no area (a closed splitter row) is hidden, whatever its own visibility; a dialog
// waits for the end of its initialisation, and one that ended is hidden (one ended while it
// initialised never shows: shown for a moment, it would take the keyboard with it).
bool shownOnScreen(const Window& window) {
  if (!window.isVisible()) return false;
  if (const auto* dialog = dynamic_cast<const Dialog*>(&window);
      dialog && (dialog->isInitializing() || dialog->hasEnded()))
    return false;
  return window.parent() == nullptr || (window.rect().width > 0 && window.rect().height > 0);
}

}  // namespace

QtView::QtView() {
  ensureApplication();
  // On a real display the programs size and centre their windows on its screen; the offscreen
  // platform keeps the machine's stated screen, as headless runs do.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QSize size = screen->size();
      setDisplayScreenSize(ScreenSize{size.width(), size.height()});
    }
  }
  focusFilter_ = new MouseFocusFilter(*this);
  mnemonicFilter_ = new MnemonicFilter(*this);
  // While the program waits for another's reply, its windows are painted and the window
  // manager answered; the user's input waits for the reply, as the model is inside a call.
  windows::setReplyWaitHook([] {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  setFontMetricsProvider([](std::string_view face, int pointSize) {
    if (face.empty()) return FontMetrics{8, 16};
    QFont font(installedFace(face));
    font.setPointSize(std::max(1, pointSize));
    const QFontMetrics metrics(font);
    // The dialog base unit: the average width of the letters, as Windows measures it.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return FontMetrics{(letters / 26 + 1) / 2, metrics.height()};
  });
}

QtView::~QtView() {
  windows::setReplyWaitHook({});
  setFontMetricsProvider({});
  delete focusFilter_;
  delete mnemonicFilter_;
  if (waitCursor_) QApplication::restoreOverrideCursor();
  for (auto& [window, widget] : widgets_) {
    if (widget && widget->parent() == nullptr) delete widget.data();
  }
  delete helpBrowser_.data();
}

QWidget* QtView::shownOwner(const Window& window) const {
  for (const Window* owner = window.owner(); owner != nullptr; owner = owner->owner())
    if (QWidget* widget = widgetFor(*owner); widget != nullptr && widget->isVisible())
      return widget;
  return nullptr;
}

QWidget* QtView::widgetFor(const Window& window) const {
  const auto found = widgets_.find(&window);
  return found == widgets_.end() ? nullptr : found->second.data();
}

Window* QtView::windowFor(const QWidget* widget) const {
  const auto found = windows_.find(widget);
  return found == windows_.end() ? nullptr : found->second;
}

QWidget* QtView::containerFor(Window* parent) const {
  if (parent == nullptr) return nullptr;
  QWidget* widget = widgetFor(*parent);
  if (auto* frame = dynamic_cast<FrameWidget*>(widget)) return frame->client();
  return widget;
}

void QtView::windowCreated(Window& window) {
  const SyncGuard guard(*this);
  QWidget* parent = containerFor(window.parent());
  QWidget* owner = window.owner() != nullptr ? widgetFor(*window.owner()) : nullptr;
  QWidget* widget = nullptr;
  if (auto* box = dynamic_cast<MessageBox*>(&window)) {
    widget = makeMessageBoxWidget(*box, *this, shownOwner(window));
  } else if (auto* control = dynamic_cast<Control*>(&window)) {
    widget = makeControlWidget(*control, *this, parent);
    widget->installEventFilter(focusFilter_);
    widget->installEventFilter(mnemonicFilter_);
  } else if (auto* dialog = dynamic_cast<Dialog*>(&window)) {
    widget = new DialogWidget(*dialog, *this, parent != nullptr ? parent : owner);
  } else if (auto* frame = dynamic_cast<Frame*>(&window)) {
    widget = new FrameWidget(*frame, *this);
  } else if (auto* chart = dynamic_cast<Chart*>(&window)) {
    widget = new ChartWidget(*chart, parent);
  } else {
    widget = new WindowWidget(window, *this, parent);
    // An owned window stays above its owner, as it does on Windows: a transient window of the
    // owner's, of a dialog's kind since X11 drops WM_TRANSIENT_FOR of a plain window. Qt ties
    // neither its life nor its input to the owner.
    if (parent == nullptr && owner != nullptr) {
      widget->setWindowFlags((widget->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
      widget->winId();
      owner->winId();
      widget->windowHandle()->setTransientParent(owner->windowHandle());
    }
  }
  widgets_[&window] = widget;
  windows_[widget] = &window;
  widget->setFocusPolicy(dynamic_cast<Control*>(&window) != nullptr &&
                                 dynamic_cast<Control*>(&window)->takesFocus()
                             ? Qt::StrongFocus
                             : widget->focusPolicy());
  if (window.parent() == nullptr) {
    const QIcon icon = programIconImage();
    if (!icon.isNull()) widget->setWindowIcon(icon);
  }
  if (dynamic_cast<MessageBox*>(&window) == nullptr) {
    const Rect& r = window.rect();
    if (window.parent() == nullptr)
      placeTopLevel(window, *this, *widget);
    else
      widget->setGeometry(r.x, r.y, r.width, r.height);
  }
  if (auto* dialog = dynamic_cast<DialogWidget*>(widget); dialog != nullptr && !window.parent()) {
    // Where Windows puts it: the template's position relative to the owner's client area (or
    // centred over the owner); the model learns the place.
    const Rect& r = window.rect();
    const QPoint at = dialog->placeFor(QPoint(r.x, r.y), owner);
    window.move(Rect{at.x(), at.y(), r.width, r.height});
    widget->setGeometry(QRect(at, widget->size()));
    if (placesAreEchoed()) awaitPlacement(window, *this, *widget);
    // A modal dialog blocks its owner as the owner's disabling does on Windows, without greying
    // the owner's controls.
    if (static_cast<Dialog&>(window).isModal())
      widget->setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  }
  sync(window, *widget, Change::Text);
  sync(window, *widget, Change::Enabled);
  sync(window, *widget, Change::Visible);
}

void QtView::windowDestroyed(Window& window) {
  const auto found = widgets_.find(&window);
  if (found == widgets_.end()) return;
  QPointer<QWidget> widget = found->second;
  widgets_.erase(found);
  if (auto* frame = dynamic_cast<Frame*>(&window)) {
    // The frame object outlives its window: its parts must not call the widgets any more.
    frame->menu().setChangeListener({});
    if (frame->toolbar() != nullptr) frame->toolbar()->setChangeListener({});
    if (frame->statusBar() != nullptr) frame->statusBar()->setChangeListener({});
    frame->setKeyLockSource({});
  }
  if (widget) {
    // Signals a widget sends while it goes (a list clearing its selection) reach no window.
    widget->disconnect();
    for (QObject* child : widget->findChildren<QObject*>()) child->disconnect();
    windows_.erase(widget.data());
    widget->hide();
    widget->deleteLater();
  }
}

void QtView::windowChanged(Window& window, Change change) {
  QWidget* widget = widgetFor(window);
  if (widget == nullptr) return;
  const SyncGuard guard(*this);
  sync(window, *widget, change);
}

void QtView::sync(Window& window, QWidget& widget, Change change) {
  auto* control = dynamic_cast<Control*>(&window);
  switch (change) {
    case Change::Text:
      if (control != nullptr)
        syncControlWidget(*control, widget);
      else if (dynamic_cast<MessageBox*>(&window) == nullptr)
        widget.setWindowTitle(window.parent() == nullptr ? windowTitleText(window.text())
                                                         : qtText(window.text()));
      break;
    case Change::Enabled:
      // A top-level window disabled by a modal loop above it keeps its look (Qt's modality
      // blocks its input); only its own disabling greys it.
      widget.setEnabled(window.parent() == nullptr ? window.isOwnEnabled() : window.isEnabled());
      break;
    case Change::Visible:
      if (dynamic_cast<MessageBox*>(&window) != nullptr) {
        widget.show();
        break;
      }
      // A top-level window with WS_MAXIMIZE is shown maximised, as ShowWindow(SW_SHOWMAXIMIZED)
      // shows it; its rectangle then follows the screen through the size notifications.
      if (window.parent() == nullptr && (window.style() & WS_MAXIMIZE) != 0 &&
          shownOnScreen(window))
        widget.showMaximized();
      else
        widget.setVisible(shownOnScreen(window));
      if (auto* frame = dynamic_cast<FrameWidget*>(&widget)) frame->client()->syncParts();
      break;
    case Change::Geometry: {
      const Rect& r = window.rect();
      if (window.parent() == nullptr) {
        placeTopLevel(window, *this, widget);
      } else {
        widget.setGeometry(r.x, r.y, r.width, r.height);
        widget.setVisible(shownOnScreen(window));
      }
      if (auto* plain = dynamic_cast<WindowWidget*>(&widget)) plain->syncScroll();
      break;
    }
    case Change::Style:
      if (auto* frame = dynamic_cast<FrameWidget*>(&widget)) {
        frame->client()->syncParts();
        frame->syncMenu();
      } else if (control != nullptr) {
        syncControlWidget(*control, widget);
      }
      break;
    case Change::Scroll:
      if (control != nullptr)
        syncControlWidget(*control, widget);
      else if (auto* plain = dynamic_cast<WindowWidget*>(&widget))
        plain->syncScroll();
      break;
    case Change::Paint:
      if (auto* chart = dynamic_cast<ChartWidget*>(&widget))
        chart->sync();
      else
        widget.update();
      break;
    default:
      if (control != nullptr) syncControlWidget(*control, widget);
      break;
  }
}

HelpBrowser* QtView::helpBrowser() const { return static_cast<HelpBrowser*>(helpBrowser_.data()); }

void QtView::showHelp(const HelpTopic& topic) {
  if (!helpBrowser_) helpBrowser_ = new HelpBrowser;
  helpBrowser()->showTopic(topic);
}

void QtView::closeHelp() {
  if (helpBrowser_) helpBrowser_->hide();
}

void QtView::focusChanged(Window*, Window* next) {
  if (next == nullptr) return;
  if (QWidget* widget = widgetFor(*next)) {
    const SyncGuard guard(*this);
    widget->setFocus(Qt::OtherFocusReason);
    // Qt drops an edit's selection when the edit loses the focus; the model keeps it, and the
    // focus back shows it again (the dialog manager's selection of the whole text).
    if (auto* control = dynamic_cast<Control*>(next);
        control != nullptr && control->controlClass() == ControlClass::Edit)
      syncControlWidget(*control, *widget);
    // The focus given to a window of another top-level window activates that one, as SetFocus
    // does on Windows (the main window passing its focus on to an owned window).
    QWidget* top = widget->window();
    if (top->isVisible() && !top->isActiveWindow() && QApplication::activeWindow() != nullptr)
      top->activateWindow();
  }
}

void QtView::waitCursorChanged(int count) {
  const bool on = count > 0;
  if (on == waitCursor_) return;
  waitCursor_ = on;
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void QtView::setSteps(std::vector<Step> steps) {
  steps_ = std::move(steps);
  nextStep_ = 0;
  armed_ = false;
}

void QtView::armStep() {
  armed_ = true;
  readyAt_ = clock().now() + (nextStep_ < steps_.size() ? steps_[nextStep_].wait : 0);
}

bool QtView::runDueStep() {
  if (nextStep_ >= steps_.size()) return false;
  if (!armed_) armStep();
  if (readyAt_ > clock().now()) return false;
  // As in a headless script: the next wait starts before this step, which may run a nested loop.
  const Step step = steps_[nextStep_++];
  armStep();
  step.act(*this);
  QCoreApplication::sendPostedEvents();
  return true;
}

void QtView::watchOtherPrograms() {
  // Without a machine root no program can have found one of ours: nothing to watch (and asking
  // for the descriptors would create the root).
  std::error_code ignored;
  if (!std::filesystem::exists(rootPath(), ignored)) return;
  std::vector<int> descriptors = windows::activityDescriptors();
  if (descriptors == watchedDescriptors_) return;
  notifiers_.clear();
  watchedDescriptors_ = std::move(descriptors);
  for (const int descriptor : watchedDescriptors_) {
    auto notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    // Until the messages are delivered the descriptor stays readable: stop listening meanwhile,
    // so the event loop does not spin on it.
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [this] {
      otherProgramsActive_ = true;
      for (const auto& each : notifiers_) each->setEnabled(false);
    });
    notifiers_.push_back(std::move(notifier));
  }
}

bool QtView::deliverFromOtherPrograms() {
  if (!otherProgramsActive_) return false;
  otherProgramsActive_ = false;
  // The message loop delivers the messages (windows::dispatchIncoming) before it asks for
  // input; what is left here is to take the registry's change notices (without waiting) and to
  // listen again.
  (void)windows::waitForActivity(0);
  for (const auto& notifier : notifiers_) notifier->setEnabled(true);
  return true;
}

void QtView::sleepInEventLoop(std::optional<Milliseconds> timeout) {
  watchOtherPrograms();
  if (otherProgramsActive_) return;
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);  // a coarse timer may wake 5 % of the wait late
  if (timeout) wake.start(static_cast<int>(std::clamp<Milliseconds>(*timeout, 0, 1 << 30)));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool QtView::processInput() {
  if (runDueStep()) return true;
  const long before = inputs_;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (deliverFromOtherPrograms()) return true;
  return inputs_ != before;
}

void QtView::waitForEvents(std::optional<Milliseconds> deadline) {
  Clock& time = clock();
  const long before = inputs_;
  if (nextStep_ < steps_.size()) {
    if (!armed_) armStep();
    deadline = deadline ? std::min(*deadline, readyAt_) : readyAt_;
  }
  if (time.isVirtual()) {
    // Nothing moves a virtual clock but us: take what Qt has, else jump to the deadline.
    watchOtherPrograms();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (inputs_ != before || otherProgramsActive_) return;
    if (deadline) {
      time.advanceTo(*deadline);
      return;
    }
    sleepInEventLoop(std::nullopt);
    return;
  }
  // Until the earlier of the deadline and the next timer's due time, to the microsecond: Qt's
  // timers count whole milliseconds, so the event loop sleeps those and the last part of a
  // millisecond is slept here (the loop then finds the timer due, neither early nor late).
  std::optional<Microseconds> wake;
  if (deadline) wake = *deadline * 1000;
  if (const auto due = detail::nextTimerDueMicroseconds(); due && (!wake || *due < *wake))
    wake = due;
  if (!wake) {
    sleepInEventLoop(std::nullopt);
    return;
  }
  const Microseconds left = *wake - time.nowMicroseconds();
  if (left <= 0) return;
  if (left < 1000) {
    std::this_thread::sleep_for(std::chrono::microseconds(left));
    return;
  }
  sleepInEventLoop(left / 1000);
}

void QtView::waitForOutside(std::optional<Milliseconds> deadline, Milliseconds poll) {
  Clock& time = clock();
  if (!time.isVirtual()) {
    View::waitForOutside(deadline, poll);
    return;
  }
  // Another process needs real time: wait in Qt's event loop for at most `poll` ms (or until the
  // deadline) and let the virtual clock follow, so timers run at their real pace meanwhile.
  if (nextStep_ < steps_.size()) {
    if (!armed_) armStep();
    deadline = deadline ? std::min(*deadline, readyAt_) : readyAt_;
  }
  const Milliseconds now = time.now();
  const Milliseconds limit = deadline ? std::min(*deadline, now + poll) : now + poll;
  if (limit <= now) return;
  const RealClock elapsed;
  sleepInEventLoop(limit - now);
  time.advanceTo(std::min(limit, now + std::max<Milliseconds>(elapsed.now(), 1)));
}

bool installQtView() {
  installPrintBackend();
  if (ui::headlessRequested()) return false;
  ui::installView(std::make_unique<QtView>());
  return true;
}

}  // namespace w16::qt
