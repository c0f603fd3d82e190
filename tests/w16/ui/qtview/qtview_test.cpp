// The Qt view under the offscreen platform: the same dialog played once by a headless UI script
// and once by clicks and keys sent to the Qt widgets gives the same transcript; the widgets
// mirror the model.

#include "w16/ui/qt/qt_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_root.h"
#include "w16/core/clock.h"
#include "w16/core/dde.h"
#include "w16/core/process.h"
#include "w16/core/process_registry.h"
#include "w16/core/root.h"
#include "w16/core/transcript.h"
#include "w16/core/window_registry.h"
#include "w16/ui/constants.h"
#include "w16/ui/dc_paint.h"
#include "w16/ui/dialog.h"
#include "w16/ui/dialog_units.h"
#include "w16/ui/headless_view.h"
#include "w16/ui/message_box.h"
#include "w16/ui/qt/screenshot.h"
#include "w16/ui/qt/window_input.h"
#include "w16/ui/ui.h"
#include "w16/ui/ui_script.h"

namespace w16 {
namespace {

DialogItemTemplate templateItem(ControlClass controlClass, int id, std::uint32_t style, Rect rect,
                                std::string text = {}) {
  return {controlClass, WS_CHILD | WS_VISIBLE | style, id, rect, std::move(text)};
}

// Edit 101, check box 102, list 103, status 105, "Licz" 104 and OK; a timer writes three ticks;
// OK asks before it ends the dialog.
class ProbeDialog final : public Dialog {
 public:
  ProbeDialog() : Dialog(probeTemplate()) { setName("probe"); }

  static DialogTemplate probeTemplate() {
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dialog.rect = {10, 10, 180, 110};
    dialog.caption = "Próba";
    dialog.fontFace = "MS Sans Serif";
    dialog.fontSize = 8;
    dialog.items = {
        templateItem(ControlClass::Edit, 101, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                     {8, 8, 100, 12}),
        templateItem(ControlClass::Button, 102, WS_TABSTOP | BS_AUTOCHECKBOX, {8, 24, 100, 10},
                     "&Zapis"),
        templateItem(ControlClass::ListBox, 103, WS_TABSTOP | WS_BORDER | LBS_NOTIFY,
                     {8, 38, 100, 40}),
        templateItem(ControlClass::Static, 105, SS_LEFT, {8, 84, 160, 10}, "."),
        templateItem(ControlClass::Button, 104, WS_TABSTOP | BS_PUSHBUTTON, {120, 8, 50, 14},
                     "&Licz"),
        templateItem(ControlClass::Button, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, {120, 26, 50, 14},
                     "OK"),
    };
    return dialog;
  }

 protected:
  bool onInitDialog() override {
    item(103)->addString("KVTX-2X");
    item(103)->addString("RQNS-22");
    setTimer(1, 500);
    return true;
  }
  void onTimer(int id) override {
    setItemText(105, "tick " + std::to_string(++ticks_));
    if (ticks_ == 3) killTimer(id);
  }
  void onCommand(int id, int notify) override {
    if (id == 104 && notify == BN_CLICKED) {
      setItemText(105, itemText(101) + "/" + std::to_string(isDlgButtonChecked(102)) + "/" +
                           item(103)->itemText(item(103)->currentSelection()));
      return;
    }
    Dialog::onCommand(id, notify);
  }
  void onOK() override {
    endDialog(messageBox("Zapisać ustawienia?", "Próba", MB_YESNO | MB_ICONQUESTION) == IDYES
                  ? IDOK
                  : IDCANCEL);
  }

 private:
  int ticks_ = 0;
};

class QtViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setClock(std::make_unique<VirtualClock>());
    transcript::setSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    transcript::setSink({});
    ui::installView(nullptr);
  }
  // A new Qt view, installed for the test.
  static qt::QtView& freshView() {
    auto owned = std::make_unique<qt::QtView>();
    qt::QtView& view = *owned;
    ui::installView(std::move(owned));
    return view;
  }

  std::vector<std::string> lines;
};

template <class Widget>
Widget* widgetOf(qt::QtView& view, Window& window) {
  auto* widget = qobject_cast<Widget*>(view.widgetFor(window));
  EXPECT_NE(widget, nullptr) << window.path();
  return widget;
}

Dialog& activeDialog() { return *static_cast<Dialog*>(ui::findTopLevel("probe")); }

// A plain top-level window with a caption, shown.
WindowDescription captionedWindow(std::string name) {
  WindowDescription description;
  description.style = WS_CAPTION | WS_VISIBLE;
  description.rect = {10, 10, 300, 200};
  description.name = std::move(name);
  return description;
}

// The probe with a label "&Nazwa:" (106) and the edit it names (107) below it.
DialogTemplate probeWithLabelledEdit(std::uint32_t editStyle = 0, std::string editText = {}) {
  DialogTemplate resource = ProbeDialog::probeTemplate();
  resource.items.push_back(
      templateItem(ControlClass::Static, 106, SS_LEFT, {8, 96, 60, 10}, "&Nazwa:"));
  resource.items.push_back(templateItem(ControlClass::Edit, 107, WS_TABSTOP | WS_BORDER | editStyle,
                                        {70, 96, 60, 12}, std::move(editText)));
  return resource;
}

// A modeless dialog on the screen, its window the active one.
void openActive(qt::QtView& view, Dialog& dialog) {
  ASSERT_TRUE(dialog.createModeless());
  QWidget* window = view.widgetFor(dialog);
  window->activateWindow();
  QApplication::setActiveWindow(window);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

std::vector<std::string> runHeadless(std::vector<std::string>& lines) {
  auto script = parseUiScript(
      "wait 600\n"
      "type probe/101 \"abc\"\n"
      "click probe/102\n"
      "select probe/103 1\n"
      "click probe/104\n"
      "wait 1000\n"
      "answer IDYES\n"
      "click probe/1\n");
  EXPECT_TRUE(script) << script.error();
  ui::installView(std::make_unique<HeadlessView>(*script));
  ProbeDialog dialog;
  EXPECT_EQ(dialog.runModal(), IDOK);
  return std::exchange(lines, {});
}

TEST_F(QtViewTest, ClicksOnWidgetsGiveTheTranscriptOfAHeadlessScript) {
  const std::vector<std::string> headless = runHeadless(lines);

  setClock(std::make_unique<VirtualClock>());
  qt::QtView& view = freshView();
  std::string statusSeen;
  view.setSteps({
      {600,
       [](qt::QtView& v) {
         QLineEdit* edit = widgetOf<QLineEdit>(v, *activeDialog().item(101));
         QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("abc"));
         QCoreApplication::sendEvent(edit, &typed);
       }},
      {0, [](qt::QtView& v) { widgetOf<QCheckBox>(v, *activeDialog().item(102))->click(); }},
      {0,
       [](qt::QtView& v) {
         widgetOf<QListWidget>(v, *activeDialog().item(103))->setCurrentRow(1);
       }},
      {0, [](qt::QtView& v) { widgetOf<QPushButton>(v, *activeDialog().item(104))->click(); }},
      {1000,
       [&statusSeen](qt::QtView& v) {
         statusSeen = widgetOf<QLabel>(v, *activeDialog().item(105))->text().toStdString();
         widgetOf<QPushButton>(v, *activeDialog().item(IDOK))->click();
       }},
      {0,
       [](qt::QtView& v) {
         auto* box = static_cast<MessageBox*>(ui::modalStack().back());
         ASSERT_EQ(box->kind(), WindowKind::MessageBox);
         QMessageBox* widget = widgetOf<QMessageBox>(v, *box);
         EXPECT_EQ(widget->text().toStdString(), "Zapisać ustawienia?");
         widget->button(QMessageBox::Yes)->click();
       }},
  });
  ProbeDialog dialog;
  EXPECT_EQ(dialog.runModal(), IDOK);
  const std::vector<std::string> viaQt = std::exchange(lines, {});

  EXPECT_EQ(viaQt, headless);
  EXPECT_EQ(statusSeen, "tick 3") << "the label shows what the model holds";
  // The run did what the steps meant, not just the same nothing twice.
  const auto has = [&](std::string_view text) {
    for (const auto& line : headless)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("input type probe/101 \"abc\""));
  EXPECT_TRUE(has("text probe/105 \"abc/1/RQNS-22\""));
  EXPECT_TRUE(has("msgbox answer IDYES"));
}

// A dialog whose initialisation asks the user first (the calibration settings' warning) is not
// on the screen behind the question: the dialog manager shows a dialog once it is initialised.
class WarningDialog final : public Dialog {
 public:
  WarningDialog() : Dialog(ProbeDialog::probeTemplate()) { setName("warning"); }

 protected:
  bool onInitDialog() override {
    messageBox("Uwaga", "Próba", MB_OK);
    return true;
  }
};

TEST_F(QtViewTest, ADialogAppearsOnlyAfterItsInitialisation) {
  qt::QtView& view = freshView();
  bool shownBehindTheBox = true;
  bool shownAfterwards = false;
  view.setSteps({
      {0,
       [&](qt::QtView& v) {
         auto* box = static_cast<MessageBox*>(ui::modalStack().back());
         ASSERT_EQ(box->kind(), WindowKind::MessageBox);
         shownBehindTheBox = v.widgetFor(*ui::findTopLevel("warning"))->isVisible();
         widgetOf<QMessageBox>(v, *box)->button(QMessageBox::Ok)->click();
       }},
      {100,
       [&](qt::QtView& v) {
         Window& dialog = *ui::findTopLevel("warning");
         shownAfterwards = v.widgetFor(dialog)->isVisible();
         static_cast<Dialog&>(dialog).endDialog(IDOK);
       }},
  });
  WarningDialog dialog;
  EXPECT_EQ(dialog.runModal(), IDOK);
  EXPECT_FALSE(shownBehindTheBox);
  EXPECT_TRUE(shownAfterwards);
}

// A resizable dialog with a plain child window (a view) that writes what the mouse, moves and
// size changes tell them; it tracks moves and sizes from the first button on, as the script
// debugger does, so that its placing at creation does not count.
class PointerDialog final : public Dialog {
 public:
  PointerDialog() : Dialog(pointerTemplate()) { setName("pointer"); }
  static DialogTemplate pointerTemplate() {
    DialogTemplate dialog = ProbeDialog::probeTemplate();
    dialog.style |= WS_THICKFRAME;
    dialog.items = {templateItem(ControlClass::Static, 105, SS_LEFT, {8, 84, 160, 10}, "."),
                    templateItem(ControlClass::Static, 106, SS_LEFT, {8, 96, 160, 10}, ".")};
    return dialog;
  }
  class Pane final : public Window {
   public:
    explicit Pane(PointerDialog& dialog) : dialog_(dialog) {}
    void onButtonUp(MouseButton button, Point point) override {
      dialog_.setItemText(106, std::string("pane ") + mouseButtonName(button) + " up " +
                                   std::to_string(point.x) + "," + std::to_string(point.y));
    }

   private:
    PointerDialog& dialog_;
  };

 protected:
  bool onInitDialog() override {
    WindowDescription description;
    description.style = WS_CHILD | WS_VISIBLE;
    description.rect = {150, 10, 80, 60};
    description.id = 300;
    return pane_.create(description, this);
  }
  void onButtonDown(MouseButton button, Point point) override {
    tracking_ = true;
    setItemText(105, std::string(mouseButtonName(button)) + " down " + std::to_string(point.x) +
                         "," + std::to_string(point.y));
  }
  void onMove(Point at) override {
    if (tracking_) setItemText(105, "at " + std::to_string(at.x) + "," + std::to_string(at.y));
  }
  void onSize(Size size) override {
    if (tracking_)
      setItemText(106, "size " + std::to_string(size.width) + "x" + std::to_string(size.height));
  }

 private:
  Pane pane_{*this};
  bool tracking_ = false;
};

std::vector<std::string> pointerLines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (line.find(" input ") != std::string::npos ||
        line.find(" text pointer/") != std::string::npos)
      kept.push_back(line.substr(9));
  return kept;
}

TEST_F(QtViewTest, MouseButtonsMovesAndSizesReachTheModelAsAScriptsDo) {
  auto script = parseUiScript(
      "mouse pointer left 40 30\n"
      "mouse pointer/300 right 12 7\n"
      "move pointer 200 150\n"
      "size pointer 320 240\n"
      "close pointer\n");
  ASSERT_TRUE(script) << script.error();
  ui::installView(std::make_unique<HeadlessView>(*script));
  PointerDialog headless;
  headless.runModal();
  const std::vector<std::string> viaScript = pointerLines(std::exchange(lines, {}));

  qt::QtView& view = freshView();
  const auto send = [](QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
  };
  view.setSteps({
      {0,
       [&](qt::QtView& v) {
         // Over the static text: a static takes no click, its dialog gets it at its own point.
         QWidget* label = v.widgetFor(*ui::findTopLevel("pointer")->control(105));
         const QPoint at = QPoint(40, 30) - label->pos();
         send(label, QEvent::MouseButtonPress, Qt::LeftButton, at);
         send(label, QEvent::MouseButtonRelease, Qt::LeftButton, at);
       }},
      {0,
       [&](qt::QtView& v) {
         auto& dialog = *ui::findTopLevel("pointer");
         QWidget* pane = v.widgetFor(*dialog.children().back());
         send(pane, QEvent::MouseButtonPress, Qt::RightButton, QPoint(12, 7));
         send(pane, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(12, 7));
       }},
      {1,
       [](qt::QtView& v) {
         // The window manager moves the frame; the window's area inside it goes along. (A window
         // is moved once it is on the screen: the wait lets Qt take the news that it is.)
         QWidget* widget = v.widgetFor(*ui::findTopLevel("pointer"));
         widget->setGeometry(QRect(QPoint(200, 150), widget->size()));
       }},
      {0, [](qt::QtView& v) { v.widgetFor(*ui::findTopLevel("pointer"))->resize(320, 240); }},
      {0, [](qt::QtView& v) { v.widgetFor(*ui::findTopLevel("pointer"))->close(); }},
  });
  PointerDialog onScreen;
  onScreen.runModal();
  const std::vector<std::string> viaQt = pointerLines(std::exchange(lines, {}));

  EXPECT_EQ(viaQt, viaScript);
  const std::vector<std::string> expected = {
      "input mouse pointer left down 40 30",
      "text pointer/105 \"left down 40,30\"",
      "input mouse pointer left up 40 30",
      "input mouse pointer/300 right down 12 7",
      "input mouse pointer/300 right up 12 7",
      "text pointer/106 \"pane right up 12,7\"",
      "input move pointer 200 150",
      "text pointer/105 \"at 200,150\"",
      "input size pointer 320 240",
      "text pointer/106 \"size 320x240\"",
      "input close pointer",
  };
  EXPECT_EQ(viaScript, expected);
}

TEST_F(QtViewTest, WidgetsMirrorTheModelAndRenderOffscreen) {
  qt::QtView& view = freshView();
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.createModeless());
  dialog.setItemText(101, "KVTX");
  dialog.checkDlgButton(102, BST_CHECKED);
  dialog.enableItem(104, false);
  EXPECT_EQ(widgetOf<QLineEdit>(view, *dialog.item(101))->text().toStdString(), "KVTX");
  EXPECT_TRUE(widgetOf<QCheckBox>(view, *dialog.item(102))->isChecked());
  EXPECT_FALSE(widgetOf<QPushButton>(view, *dialog.item(104))->isEnabled());
  EXPECT_EQ(widgetOf<QListWidget>(view, *dialog.item(103))->count(), 2);
  EXPECT_EQ(widgetOf<QLabel>(view, *dialog.item(105))->text().toStdString(), ".");
  EXPECT_EQ(view.widgetFor(dialog)->windowTitle().toStdString(), "Próba");

  // A click on a disabled widget does nothing in the model either.
  widgetOf<QPushButton>(view, *dialog.item(104))->click();
  EXPECT_EQ(dialog.itemText(105), ".");

  // Tab on a widget moves the model's focus to the next tab stop.
  ASSERT_EQ(ui::focusWindow(), dialog.item(101));
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(view.widgetFor(*dialog.item(101)), &tab);
  EXPECT_EQ(ui::focusWindow(), dialog.item(102));
  // A click into the list takes the focus there; focus the view gives itself does not count.
  QFocusEvent clicked(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(view.widgetFor(*dialog.item(103)), &clicked);
  EXPECT_EQ(ui::focusWindow(), dialog.item(103));
  QFocusEvent given(QEvent::FocusIn, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(view.widgetFor(*dialog.item(101)), &given);
  EXPECT_EQ(ui::focusWindow(), dialog.item(103));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "       0 input focus probe/103"), lines.end());

  const auto file = std::filesystem::path(W16_BINARY_DIR) / "qtview-probe.png";
  ASSERT_TRUE(qt::saveWindowPng(dialog, file));
  QImage picture(QString::fromStdString(file.string()));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), view.widgetFor(dialog)->size());
  // The dialog face is the dialog colour, light grey.
  EXPECT_EQ(picture.pixelColor(picture.width() - 2, picture.height() - 2), QColor(192, 192, 192));
  dialog.destroy();
  EXPECT_EQ(view.widgetFor(dialog), nullptr);
}

// A top-level window owned by a dialog (the trend beside the live display) is a transient window
// of the dialog's, so a window manager keeps it above its owner as Windows does; it is not
// blocked by the dialog's modality.
TEST_F(QtViewTest, AnOwnedWindowIsATransientOfItsOwner) {
  qt::QtView& view = freshView();
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.createModeless());
  Window companion;
  WindowDescription description;
  description.text = "Trend";
  description.style = WS_CAPTION | WS_VISIBLE;
  description.rect = {400, 10, 200, 100};
  ASSERT_TRUE(companion.create(description, &dialog));
  QWidget* widget = view.widgetFor(companion);
  ASSERT_NE(widget, nullptr);
  ASSERT_NE(widget->windowHandle(), nullptr);
  EXPECT_EQ(widget->windowHandle()->transientParent(), view.widgetFor(dialog)->windowHandle());
  // X11 keeps WM_TRANSIENT_FOR only on windows of a dialog's kind.
  EXPECT_EQ(widget->windowType(), Qt::Dialog);
  EXPECT_TRUE(widget->isWindow());
  companion.destroy();
  dialog.destroy();
}

// A list box that gets the focus shows where the caret is and selects nothing, so Enter in a
// dialog with a list (UNSETUP's applications) takes what the user chose, as in a headless run;
// the user's choice then reaches the model and the screen alike.
TEST_F(QtViewTest, AListBoxThatGetsTheFocusSelectsNothing) {
  qt::QtView& view = freshView();
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.createModeless());
  auto* list = widgetOf<QListWidget>(view, *dialog.item(103));
  for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason}) {
    QFocusEvent focused(QEvent::FocusIn, reason);
    QCoreApplication::sendEvent(list, &focused);
    EXPECT_EQ(dialog.item(103)->currentSelection(), -1) << reason;
    EXPECT_TRUE(list->selectedItems().isEmpty()) << reason;
  }
  list->setCurrentRow(1);
  EXPECT_EQ(dialog.item(103)->currentSelection(), 1);
  ASSERT_EQ(list->selectedItems().size(), 1);
  EXPECT_EQ(list->row(list->selectedItems().front()), 1);
  dialog.destroy();
}

// A popup without a caption (the configurator's factory restore) gets no title bar from the
// window manager; it draws the modal frame itself: a black line, then the raised edge.
TEST_F(QtViewTest, ADialogWithoutACaptionHasNoTitleBarAndItsOwnFrame) {
  qt::QtView& view = freshView();
  DialogTemplate resource = ProbeDialog::probeTemplate();
  resource.style = WS_POPUP | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT;
  resource.caption.clear();
  Dialog dialog(resource);
  dialog.setName("captionless");
  ASSERT_TRUE(dialog.createModeless());
  QWidget* widget = view.widgetFor(dialog);
  EXPECT_TRUE(widget->windowFlags().testFlag(Qt::FramelessWindowHint));
  const auto file = std::filesystem::path(W16_BINARY_DIR) / "qtview-captionless.png";
  ASSERT_TRUE(qt::saveWindowPng(dialog, file));
  QImage picture(QString::fromStdString(file.string()));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(picture.pixelColor(2, 1), QColor(255, 255, 255));
  EXPECT_EQ(picture.pixelColor(picture.width() - 2, picture.height() / 2), QColor(128, 128, 128));
  EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 4), QColor(192, 192, 192));
  // A dialog with its caption keeps the window manager's title bar.
  ProbeDialog captioned;
  ASSERT_TRUE(captioned.createModeless());
  EXPECT_FALSE(view.widgetFor(captioned)->windowFlags().testFlag(Qt::FramelessWindowHint));
  captioned.destroy();
  dialog.destroy();
}

// What the window manager's close box sends.
void widgetClose(qt::QtView& view, Window& window) {
  QCloseEvent event;
  QApplication::sendEvent(view.widgetFor(window), &event);
}

// The close box comes with the system menu: a dialog without WS_SYSMENU (SETUP's "Setup"
// window) asks the window manager for a title bar without one.
TEST_F(QtViewTest, ADialogWithoutASystemMenuHasNoCloseBox) {
  qt::QtView& view = freshView();
  DialogTemplate resource = ProbeDialog::probeTemplate();
  resource.style &= ~WS_SYSMENU;
  Dialog bare(resource);
  bare.setName("bare");
  ASSERT_TRUE(bare.createModeless());
  const Qt::WindowFlags flags = view.widgetFor(bare)->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
  ProbeDialog withMenu;
  ASSERT_TRUE(withMenu.createModeless());
  EXPECT_TRUE(view.widgetFor(withMenu)->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  withMenu.destroy();
  widgetClose(view, bare);
  EXPECT_FALSE(bare.hasEnded()) << "no close box, no close: the window manager's one refused";
  bare.destroy();
}

// A top-level window's title bar has what its style asks for. The window manager may draw a
// close box all the same (openbox does): one without a system menu (the installer's backdrop)
// refuses its request, one with it closes.
TEST_F(QtViewTest, ATopLevelWindowsTitleBarFollowsItsStyle) {
  qt::QtView& view = freshView();
  const struct {
    std::uint32_t style;
    bool close, minimise, maximise;
  } cases[] = {
      {WS_CAPTION, false, false, false},
      {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, true, true, false},
      {WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, true, true, true},
  };
  for (const auto& c : cases) {
    Window window;
    WindowDescription description;
    description.text = "Okno";
    description.style = c.style | WS_VISIBLE;
    description.rect = {0, 0, 200, 100};
    ASSERT_TRUE(window.create(description));
    const Qt::WindowFlags flags = view.widgetFor(window)->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << c.style;
    EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close) << c.style;
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimise) << c.style;
    EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximise) << c.style;
    widgetClose(view, window);
    EXPECT_EQ(window.isCreated(), !c.close) << c.style;
    window.destroy();
  }
}

// A multi-line edit as in a Windows dialog: CR LF lines of the model are line breaks on the
// screen and come back as CR LF; Tab and Shift+Tab move the focus; Enter presses the default
// button; a caret
// the program sets (a log at its newest byte) is where the screen shows it, also in a text the
// program cuts while the user types.
class LogDialog final : public Dialog {
 public:
  LogDialog() : Dialog(logTemplate()) { setName("log"); }
  static DialogTemplate logTemplate() {
    DialogTemplate dialog = ProbeDialog::probeTemplate();
    dialog.items = {
        templateItem(ControlClass::Edit, 130,
                     WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL,
                     {8, 8, 100, 40}),
        templateItem(ControlClass::Button, 104, WS_TABSTOP | BS_PUSHBUTTON, {120, 8, 50, 14},
                     "Stop"),
        templateItem(ControlClass::Button, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, {120, 26, 50, 14},
                     "OK"),
    };
    return dialog;
  }
  void onCommand(int id, int notify) override {
    // The text is cut at a "g" the user types, the caret put at its end.
    if (id == 130 && notify == EN_CHANGE) {
      const std::string text = itemText(130);
      if (const auto g = text.find('g'); g != std::string::npos) {
        setItemText(130, text.substr(0, g));
        item(130)->setSelection(static_cast<int>(g), static_cast<int>(g));
      }
      return;
    }
    Dialog::onCommand(id, notify);
  }
};

TEST_F(QtViewTest, AMultiLineEditBehavesAsInAWindowsDialog) {
  qt::QtView& view = freshView();
  LogDialog dialog;
  ASSERT_TRUE(dialog.createModeless());
  auto* edit = widgetOf<QPlainTextEdit>(view, *dialog.item(130));
  dialog.setItemText(130, "Do wysłania:\r\n0xff, ");
  EXPECT_EQ(edit->toPlainText().toStdString(), "Do wysłania:\n0xff, ");
  dialog.item(130)->setSelection(20, 20);
  EXPECT_EQ(edit->textCursor().position(), 19) << "after the text, CR LF one break on screen";

  edit->insertPlainText(QStringLiteral("1"));
  EXPECT_EQ(dialog.itemText(130), "Do wysłania:\r\n0xff, 1") << "back with CR LF";
  edit->insertPlainText(QStringLiteral("2g3"));
  EXPECT_EQ(dialog.itemText(130), "Do wysłania:\r\n0xff, 12");
  EXPECT_EQ(edit->toPlainText().toStdString(), "Do wysłania:\n0xff, 12");
  EXPECT_EQ(edit->textCursor().position(), 21) << "the caret where the program put it";

  ASSERT_EQ(ui::focusWindow(), dialog.item(130));
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &tab);
  EXPECT_EQ(ui::focusWindow(), dialog.item(104)) << "Tab leaves the edit";
  EXPECT_EQ(dialog.itemText(130), "Do wysłania:\r\n0xff, 12") << "no tab in the text";
  QKeyEvent backTab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
  QCoreApplication::sendEvent(view.widgetFor(*dialog.item(104)), &backTab);
  EXPECT_EQ(ui::focusWindow(), dialog.item(130)) << "Shift+Tab comes back, in the model too";

  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &enter);
  EXPECT_TRUE(dialog.hasEnded()) << "Enter pressed the default button";
  EXPECT_EQ(dialog.endCode(), IDOK);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find("input type log/130") != std::string::npos;
                          }),
            2)
      << "the two insertions typed, no line break";
}

// A modal dialog opens where its template puts it relative to its owner's client area (or
// centred over the owner with DS_CENTER), at a size the user cannot change, and blocks the owner
// without greying it.
TEST_F(QtViewTest, AModalDialogOpensAtItsTemplatePositionOverItsOwnerAtAFixedSize) {
  qt::QtView& view = freshView();
  ProbeDialog owner;
  ASSERT_TRUE(owner.createModeless());
  owner.move(Rect{300, 200, owner.rect().width, owner.rect().height});
  QWidget* ownerWidget = view.widgetFor(owner);

  DialogTemplate placed = ProbeDialog::probeTemplate();
  placed.rect = {20, 10, 100, 50};
  DialogTemplate centred = placed;
  centred.style |= DS_CENTER;
  for (const DialogTemplate& resource : {placed, centred}) {
    Dialog dialog(resource, &owner);
    dialog.setName("modal");
    QPoint at;
    QSize size, smallest, largest;
    bool ownerLooksEnabled = false;
    view.setSteps({{10, [&](qt::QtView& v) {
                      QWidget* widget = v.widgetFor(dialog);
                      at = widget->geometry().topLeft();
                      size = widget->size();
                      smallest = widget->minimumSize();
                      largest = widget->maximumSize();
                      ownerLooksEnabled = v.widgetFor(*owner.item(105))->isEnabled();
                      dialog.endDialog(IDOK);
                    }}});
    EXPECT_EQ(dialog.runModal(), IDOK);
    const DialogUnits units = DialogUnits::forFont(resource.fontFace, resource.fontSize);
    const Rect pixels = units.toPixels(resource.rect);
    const QPoint expected =
        (resource.style & DS_CENTER) != 0
            ? ownerWidget->frameGeometry().center() - QPoint(pixels.width / 2, pixels.height / 2)
            : ownerWidget->mapToGlobal(QPoint(0, 0)) + QPoint(pixels.x, pixels.y);
    EXPECT_EQ(at, expected) << ((resource.style & DS_CENTER) != 0 ? "centred" : "placed");
    EXPECT_EQ(size, QSize(pixels.width, pixels.height));
    EXPECT_EQ(smallest, size) << "not resizable";
    EXPECT_EQ(largest, size) << "not resizable";
    EXPECT_TRUE(ownerLooksEnabled) << "the owner's labels stay as they were";
  }
  owner.destroy();
}

// The model's rectangle of a top-level window is its area inside the window manager's frame,
// where the program puts it and reads it back; the view's placing (before and after the
// window is on the screen, and a move with a size change, as the installer's placement does)
// is never taken for a move of the user's.
TEST_F(QtViewTest, ADialogStaysWhereTheProgramPutsItAndNoMoveIsTheUsers) {
  qt::QtView& view = freshView();
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.createModeless());
  QWidget* widget = view.widgetFor(dialog);
  const auto modelArea = [&] {
    const Rect& r = dialog.rect();
    return QRect(r.x, r.y, r.width, r.height);
  };
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(widget->windowHandle()->isExposed());
  EXPECT_EQ(widget->geometry(), modelArea());
  dialog.move(Rect{300, 200, dialog.rect().width + 1, dialog.rect().height + 1});
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(widget->geometry(), QRect(300, 200, modelArea().width(), modelArea().height()));
  EXPECT_EQ(modelArea().topLeft(), QPoint(300, 200));
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(" input move "), std::string::npos) << line;
    EXPECT_EQ(line.find(" input size "), std::string::npos) << line;
  }
  dialog.destroy();
}

// On a screen with a window manager, the places it reports while it frames a window the view
// has just placed (0,0 inside the frame, a size from before) are not the user's; the place asked
// for ends the wait, and what follows is. A window manager that never reports the place asked
// for has the last word after half a second.
TEST_F(QtViewTest, PassingPlacesOfTheWindowManagerAreNotTheUsers) {
  qt::QtView& view = freshView();
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.createModeless());
  QWidget* widget = view.widgetFor(dialog);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  const QRect asked = widget->geometry();
  const auto userLines = [&] {
    std::vector<std::string> kept;
    for (const std::string& line : lines)
      if (line.find(" input ") != std::string::npos) kept.push_back(line.substr(9));
    return kept;
  };

  qt::awaitPlacement(dialog, view, *widget);
  widget->setGeometry(QRect(QPoint(1, 20), asked.size() - QSize(1, 1)));
  widget->setGeometry(asked);
  EXPECT_EQ(userLines(), std::vector<std::string>{});
  widget->setGeometry(QRect(QPoint(200, 150), asked.size()));
  EXPECT_EQ(userLines(), std::vector<std::string>{"input move probe 200 150"});

  lines.clear();
  qt::awaitPlacement(dialog, view, *widget);
  widget->setGeometry(QRect(QPoint(40, 30), asked.size()));
  EXPECT_EQ(userLines(), std::vector<std::string>{});
  QElapsedTimer waited;
  waited.start();
  while (userLines().empty() && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(userLines(), std::vector<std::string>{"input move probe 40 30"});
  dialog.destroy();
}

// A message box a dialog shows while it initialises (the configurator's read-out finding no
// port) has an owner that is not on the screen yet, and never will be when the dialog ends
// there: the box stands over the window under the dialog, and the dialog is never shown, not
// even for a moment (it would take the keyboard, and keep it hidden).
TEST_F(QtViewTest, ABoxOverADialogNotShownYetGivesTheKeyboardBackToTheWindowUnderIt) {
  class FailingDialog final : public Dialog {
   public:
    explicit FailingDialog(Window& owner) : Dialog(ProbeDialog::probeTemplate(), &owner) {
      setName("failing");
    }

   protected:
    bool onInitDialog() override {
      messageBox("Zmień port szeregowy ", "KVTX WIN", MB_OK | MB_ICONINFORMATION);
      endDialog(IDCANCEL);
      return true;
    }
  };
  qt::QtView& view = freshView();
  Window main;
  ASSERT_TRUE(main.create(captionedWindow("main")));
  QWidget* mainWidget = view.widgetFor(main);
  mainWidget->activateWindow();
  QApplication::setActiveWindow(mainWidget);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  QWidget* boxParent = nullptr;
  view.setSteps({{1, [&boxParent](qt::QtView& v) {
                    auto* box = static_cast<MessageBox*>(ui::modalStack().back());
                    QMessageBox* widget = widgetOf<QMessageBox>(v, *box);
                    boxParent = widget->parentWidget();
                    widget->button(QMessageBox::Ok)->click();
                  }}});
  FailingDialog dialog(main);
  EXPECT_EQ(dialog.runModal(), IDCANCEL);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(boxParent, mainWidget);
  // (A window manager gives the focus back to the box's parent; the offscreen platform has
  // none.) No hidden window holds it.
  const QWindow* focus = QGuiApplication::focusWindow();
  EXPECT_TRUE(focus == nullptr || focus->isVisible()) << focus->title().toStdString();
  main.destroy();
}

// Alt and a letter with the focus in an edit is a mnemonic, never a letter typed into the edit:
// a label's letter (which no Qt shortcut holds) moves the focus, a letter no control has does
// nothing.
TEST_F(QtViewTest, AltAndALetterInAnEditTypesNothing) {
  qt::QtView& view = freshView();
  Dialog dialog(probeWithLabelledEdit(ES_MULTILINE));
  dialog.setName("probe");
  openActive(view, dialog);
  const auto altKey = [](Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  };
  ASSERT_EQ(QApplication::focusWidget(), view.widgetFor(*dialog.item(101)));
  altKey(Qt::Key_Q);
  EXPECT_EQ(dialog.itemText(101), "");
  altKey(Qt::Key_N);
  EXPECT_EQ(dialog.itemText(101), "");
  ASSERT_EQ(QApplication::focusWidget(), view.widgetFor(*dialog.item(107)));
  altKey(Qt::Key_Q);
  altKey(Qt::Key_N);
  EXPECT_EQ(dialog.itemText(107), "") << "a multi-line edit";
  dialog.destroy();
}

// The keyboard's focus on an edit (the dialog's first tab stop, Tab, Shift+Tab, a label's
// mnemonic) selects its whole text, as the dialog manager does, so that what the user types
// replaces it; a click puts the caret where it is, and so does a text the program sets.
TEST_F(QtViewTest, TheKeyboardsFocusOnAnEditSelectsItsText) {
  qt::QtView& view = freshView();
  DialogTemplate resource = probeWithLabelledEdit(0, "12");
  resource.items.front().text = "ab";
  Dialog dialog(resource);
  dialog.setName("probe");
  openActive(view, dialog);
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  };
  const auto type = [](const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); };

  type("x");
  EXPECT_EQ(dialog.itemText(101), "x") << "the first tab stop";
  press(Qt::Key_N, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), view.widgetFor(*dialog.item(107)));
  type("3");
  EXPECT_EQ(dialog.itemText(107), "3") << "a label's mnemonic";
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  press(Qt::Key_Tab);
  type("45");
  EXPECT_EQ(dialog.itemText(107), "45") << "Tab";
  for (int round = 0; round < 2; ++round) {
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Tab);
  }
  type("7");
  EXPECT_EQ(dialog.itemText(107), "7") << "Tab again, nothing typed in between";
  press(Qt::Key_Tab);
  type("y");
  EXPECT_EQ(dialog.itemText(101), "y") << "Tab round to the first";

  auto* edit = widgetOf<QLineEdit>(view, *dialog.item(107));
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, edit->height() / 2));
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  type("6");
  EXPECT_EQ(dialog.itemText(107), "67") << "a click";

  // A text the program sets leaves no selection (the read-out's value in place of the old one).
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  press(Qt::Key_Tab);
  ASSERT_EQ(edit->selectedText(), QStringLiteral("67"));
  dialog.setItemText(107, "4.716");
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(edit->text(), QStringLiteral("4.716"));
  EXPECT_EQ(edit->selectedText(), QString());
  dialog.destroy();
}

// Alt and a letter on the screen reach the model's dialog as a script's `key Alt+<letter>`
// does: Qt's own mnemonics (the shortcut of a button's '&' letter) and a letter no widget holds
// (the label's) alike, whichever widget has Qt's focus.
TEST_F(QtViewTest, MnemonicsGoToTheModelsDialog) {
  const auto inputAndFocus = [](const std::vector<std::string>& all) {
    std::vector<std::string> kept;
    for (const std::string& line : all)
      if (line.find(" input ") != std::string::npos || line.find(" focus ") != std::string::npos ||
          line.find(" check ") != std::string::npos || line.find(" text ") != std::string::npos)
        kept.push_back(line.substr(9));
    return kept;
  };
  {
    auto script = parseUiScript("key Alt+Z\nkey Alt+N\nkey Alt+L\nclose\n");
    ASSERT_TRUE(script) << script.error();
    ui::installView(std::make_unique<HeadlessView>(*script));
    Dialog dialog(probeWithLabelledEdit());
    dialog.setName("probe");
    dialog.runModal();
  }
  const std::vector<std::string> viaScript = inputAndFocus(std::exchange(lines, {}));
  const std::vector<std::string> expected = {
      "focus probe/101",       "input key probe Alt+Z", "focus probe/102",
      "check probe/102 1",     "input key probe Alt+N", "focus probe/107",
      "input key probe Alt+L", "focus probe/104",       "input close probe",
  };
  EXPECT_EQ(viaScript, expected);

  qt::QtView& view = freshView();
  const auto altKey = [](Qt::Key key) {
    return [key](qt::QtView&) {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus != nullptr ? focus : QApplication::activeWindow(), key,
                      Qt::AltModifier);
    };
  };
  view.setSteps({
      {1,
       [](qt::QtView& v) {
         QWidget* widget = v.widgetFor(*ui::findTopLevel("probe"));
         widget->activateWindow();
         QApplication::setActiveWindow(widget);
       }},
      {1, altKey(Qt::Key_Z)},
      {1, altKey(Qt::Key_N)},
      {1, altKey(Qt::Key_L)},
      {1, [](qt::QtView& v) { v.widgetFor(*ui::findTopLevel("probe"))->close(); }},
  });
  Dialog dialog(probeWithLabelledEdit());
  dialog.setName("probe");
  dialog.runModal();
  EXPECT_EQ(inputAndFocus(std::exchange(lines, {})), expected);
}

// Qt moves its focus by itself off a control the program hides and off the controls of a
// window that goes (the installer's copy window at the end of a copy): that is no Tab of the
// user's, so no "input key ... Tab" and the model's focus is not moved.
TEST_F(QtViewTest, FocusQtMovesOffAGoingControlIsNoTab) {
  qt::QtView& view = freshView();
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.createModeless());
  QWidget* widget = view.widgetFor(dialog);
  widget->activateWindow();
  QApplication::setActiveWindow(widget);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  ASSERT_EQ(ui::focusWindow(), dialog.item(101));
  ASSERT_EQ(QApplication::focusWidget(), view.widgetFor(*dialog.item(101)));
  const auto keys = [&] {
    std::vector<std::string> kept;
    for (const std::string& line : lines)
      if (line.find(" input key ") != std::string::npos) kept.push_back(line.substr(9));
    return kept;
  };
  dialog.item(101)->show(false);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(keys(), std::vector<std::string>{});
  EXPECT_EQ(ui::focusWindow(), nullptr) << "the hidden control's focus is gone, none other has it";
  dialog.setFocus(104);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  dialog.destroy();
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(keys(), std::vector<std::string>{});
}

// A size the model takes only when the wait for the window manager is over (a maximised
// window: the size it asked for is never reported) is painted again: a window that lays out by
// its size (the installer's backdrop puts a text at its bottom) never stays painted for the old.
TEST_F(QtViewTest, ASizeTakenLateIsPaintedAgain) {
  class SizedWindow final : public Window {
   public:
    void onPaint() override {
      PaintDC paint(*this);
      paintedWidth = rect().width;
    }
    int paintedWidth = 0;
  };
  qt::QtView& view = freshView();
  SizedWindow window;
  ASSERT_TRUE(window.create(captionedWindow("sized")));
  QWidget* widget = view.widgetFor(window);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  ASSERT_EQ(window.paintedWidth, 300);
  qt::awaitPlacement(window, view, *widget);
  widget->setGeometry(QRect(widget->geometry().topLeft(), QSize(400, 250)));
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  ASSERT_EQ(window.rect().width, 300) << "awaiting the place asked for";
  QElapsedTimer waited;
  waited.start();
  while (window.rect().width != 400 && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(window.rect().width, 400);
  EXPECT_EQ(window.paintedWidth, 400);
  window.destroy();
}

// A press into a plain top-level window activates it and gives it the focus, as on Windows;
// a window that passes its focus on to a control of another window (the installer's backdrop
// to the file-copy window's Cancel) activates that window on the screen too, so the keyboard
// goes where the model says.
TEST_F(QtViewTest, AClickActivatesAWindowThatMayPassItsFocusOn) {
  class PassingWindow final : public Window {
   public:
    void onSetFocus(Window*) override {
      if (target != nullptr) target->setFocus();
    }
    Window* target = nullptr;
  };
  qt::QtView& view = freshView();
  PassingWindow backdrop;
  WindowDescription description;
  description.style = WS_CAPTION | WS_VISIBLE;
  description.rect = {0, 0, 600, 400};
  description.name = "backdrop";
  ASSERT_TRUE(backdrop.create(description));
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.createModeless());
  backdrop.target = dialog.item(104);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  // The user clicks the backdrop: the window system activates it, then the press arrives.
  QWidget* backdropWidget = view.widgetFor(backdrop);
  backdropWidget->activateWindow();
  QApplication::setActiveWindow(backdropWidget);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50),
                    backdropWidget->mapToGlobal(QPointF(50, 50)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(backdropWidget, &press);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(ui::focusWindow(), dialog.item(104));
  EXPECT_EQ(QApplication::activeWindow(), view.widgetFor(dialog));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "       0 focus backdrop"), lines.end());
  dialog.destroy();
  backdrop.destroy();
}

// A window or message box without a caption has an empty title bar, not the program's name that
// Qt puts into an empty title.
TEST_F(QtViewTest, AnEmptyCaptionStaysEmpty) {
  qt::QtView& view = freshView();
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.createModeless());
  dialog.setText("");
  EXPECT_EQ(view.widgetFor(dialog)->windowTitle(), QStringLiteral(" "));
  QString boxTitle;
  view.setSteps({{1, [&](qt::QtView& v) {
                    auto* box = static_cast<MessageBox*>(ui::modalStack().back());
                    boxTitle = widgetOf<QMessageBox>(v, *box)->windowTitle();
                    box->answer(IDOK);
                  }}});
  messageBox("Bez tytułu", "", MB_OK);
  EXPECT_EQ(boxTitle, QStringLiteral(" "));
  dialog.destroy();
}

// A program showing a dialog through the Qt view, on real time, gets the WM_COMMAND another
// program sends to its top-level window while the dialog's loop waits (here for a timer ten
// seconds away, which would end the dialog with -1 if the message were not seen).
TEST_F(QtViewTest, ADialogsLoopReceivesWhatAnotherProgramSends) {
  testing::TempRoot root;
  ASSERT_TRUE(ensureRoot());
  std::filesystem::copy_file(W16_WINDOW_PEER, root.driveC() / "WINDOWS" / "PEER.EXE");
  setClock(std::make_unique<RealClock>());
  freshView();

  class WaitingDialog final : public Dialog {
   public:
    WaitingDialog() : Dialog(ProbeDialog::probeTemplate()) { setName("waiting"); }

   protected:
    bool onInitDialog() override {
      setTimer(1, 10000);
      return true;
    }
    void onTimer(int) override { endDialog(-1); }
  } dialog;
  std::vector<std::uint32_t> commands;
  TopLevelWindow host("Host", [&](const WindowMessage& message) -> std::int32_t {
    if (message.message != WM_COMMAND) return 0;
    commands.push_back(message.wParam);
    dialog.endDialog(static_cast<int>(message.wParam));
    return 7;
  });
  // The peer sends WM_COMMAND 77 to "Host", then waits for commands of its own.
  const unsigned peer = WinExec("C:\\WINDOWS\\PEER.EXE Peer Host", SW_SHOWNORMAL);
  ASSERT_GE(peer, 32u);
  const RealClock elapsed;
  EXPECT_EQ(dialog.runModal(), 77);
  EXPECT_LT(elapsed.now(), 5000) << "the message waited for the dialog's timer";
  EXPECT_EQ(commands, std::vector<std::uint32_t>{77});

  // IDCANCEL ends the peer.
  SendMessage(FindWindow(nullptr, "Peer"), WM_COMMAND, IDCANCEL, 0);
  while (GetModuleUsage(peer) != 0 && elapsed.now() < 10000) windows::waitForActivity(100);
  EXPECT_EQ(GetModuleUsage(peer), 0);
}

// While the program waits for another's DDE answer, its windows are painted: one made invalid
// just before the execute is painted again before the execute returns (here unanswered, after
// its time-out), with no loop of the program's own running meanwhile.
TEST_F(QtViewTest, AWindowIsPaintedWhileADdeExecuteWaitsForItsAnswer) {
  testing::TempRoot root;
  ASSERT_TRUE(ensureRoot());
  std::filesystem::copy_file(W16_DDE_PEER, root.driveC() / "WINDOWS" / "DDEPEER.EXE");
  setClock(std::make_unique<RealClock>());
  freshView();
  class CountingWindow final : public Window {
   public:
    void onPaint() override {
      PaintDC paint(*this);
      ++paints;
    }
    int paints = 0;
  } window;
  WindowDescription description;
  description.text = "Backdrop";
  description.style = WS_CAPTION | WS_VISIBLE;
  description.rect = {10, 10, 300, 200};
  ASSERT_TRUE(window.create(description));
  QElapsedTimer waited;
  waited.start();
  while (window.paints == 0 && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_GT(window.paints, 0);

  // The peer takes ten seconds over every execute.
  std::uint32_t client = 0;
  ASSERT_EQ(DdeInitialize(&client, {}, APPCMD_CLIENTONLY), DMLERR_NO_ERROR);
  ASSERT_GE(WinExec("C:\\WINDOWS\\DDEPEER.EXE silent PROGMAN", SW_SHOW), 32u);
  HCONV conversation = 0;
  const RealClock elapsed;
  while ((conversation = DdeConnect(client, "PROGMAN", "PROGMAN")) == 0 && elapsed.now() < 10000)
    windows::waitForActivity(50);
  ASSERT_NE(conversation, 0u);
  window.invalidate();
  const int before = window.paints;
  EXPECT_FALSE(
      DdeClientTransaction("[Reload()]", conversation, CF_TEXT, XTYP_EXECUTE, 1000, nullptr));
  EXPECT_GT(window.paints, before) << "not painted while waiting";
  DdeDisconnect(conversation);
  DdeUninitialize(client);
  for (const auto& program : process::runningPrograms())
    if (program.module == "DDEPEER") ::kill(program.pid, SIGTERM);
  window.destroy();
}

}  // namespace
}  // namespace w16
