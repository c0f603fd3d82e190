// The sample frame rendered offscreen and looked at pixel by pixel, and driven headless.

#include "tests/samples/frame/sample_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "w16/core/clock.h"
#include "w16/core/transcript.h"
#include "w16/ui/constants.h"
#include "w16/ui/headless_view.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/screenshot.h"
#include "w16/ui/qt/status_bar_widget.h"
#include "w16/ui/qt/toolbar_widget.h"
#include "w16/ui/resources.h"
#include "w16/ui/splitter.h"
#include "w16/ui/ui.h"

namespace {

using namespace w16;

class SampleFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setClock(std::make_unique<VirtualClock>());
    resources().clear();
    sample::loadResources();
    transcript::setSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    transcript::setSink({});
    ui::installView(nullptr);
  }

  std::vector<std::string> lines;
};

template <class Widget>
Widget* findPart(QWidget& root) {
  for (QWidget* child : root.findChildren<QWidget*>())
    if (auto* part = dynamic_cast<Widget*>(child)) return part;
  return nullptr;
}

int countColour(const QImage& image, const QRect& area, QColor colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) == colour) ++count;
  return count;
}

TEST_F(SampleFrameTest, RendersToolbarDockedBarAndClosedLowerRowOffscreen) {
  auto owned = std::make_unique<qt::QtView>();
  qt::QtView& view = *owned;
  ui::installView(std::move(owned));
  sample::SampleFrame frame;
  ASSERT_TRUE(frame.create());
  pumpMessages();
  QWidget* window = view.widgetFor(frame);
  ASSERT_NE(window, nullptr);
  QApplication::processEvents();

  const auto file = std::filesystem::path(W16_BINARY_DIR) / "sample-frame.png";
  ASSERT_TRUE(qt::saveWidgetPng(*window, file));
  const QImage picture(QString::fromStdString(file.string()));
  ASSERT_EQ(picture.size(), QSize(550, 400));

  // The toolbar: 65 pixels high, three buttons of 60 x 60 with their outlines, the images of
  // the enabled ones in their colours, the disabled one greyed (no green left, an embossed rim).
  auto* toolbar = findPart<qt::ToolbarWidget>(*window);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(toolbar->height(), 65);
  const QPoint origin = toolbar->mapTo(window, QPoint(0, 0));
  const auto rects = frame.toolbar()->buttonRects();
  ASSERT_EQ(rects.size(), 3u);
  std::vector<QRect> buttons;
  for (const RECT& r : rects) {
    EXPECT_EQ(r.width(), 60);
    EXPECT_EQ(r.height(), 60);
    buttons.emplace_back(origin.x() + r.left, origin.y() + r.top, r.width(), r.height());
  }
  for (const QRect& button : buttons) {
    EXPECT_EQ(picture.pixelColor(button.left(), button.center().y()), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(button.right(), button.center().y()), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(button.left() + 1, button.top() + 3), QColor(Qt::white));
  }
  EXPECT_EQ(picture.pixelColor(buttons[0].center()), QColor(255, 0, 0));
  EXPECT_EQ(picture.pixelColor(buttons[2].center()), QColor(0, 0, 255));
  EXPECT_EQ(countColour(picture, buttons[1], QColor(0, 255, 0)), 0) << "the disabled one is greyed";
  // Greyed: the square in the shadow colour, its white copy showing below and to the right.
  EXPECT_EQ(picture.pixelColor(buttons[1].center()), QColor(128, 128, 128));
  EXPECT_GT(countColour(picture, buttons[1].adjusted(3, 3, -3, -3), QColor(Qt::white)), 30);
  EXPECT_FALSE(frame.toolbar()->buttons()[1].enabled);
  // Nothing after the third button but the bar's face.
  const QRect rest(buttons[2].right() + 2, buttons[2].top(), 40, buttons[2].height());
  EXPECT_EQ(countColour(picture, rest, QColor(192, 192, 192)), rest.width() * rest.height());

  // The lower row is closed: its pane has no height, its blue never reaches the screen, and
  // the upper view reaches down to the splitter bar, which stays above the status bar so that it
  // can be dragged up.
  EXPECT_EQ(frame.pane(1)->rect().height, 0);
  EXPECT_FALSE(view.widgetFor(frame.logView())->isVisible());
  EXPECT_EQ(countColour(picture, picture.rect(), QColor(0, 0, 128)), 0);
  QWidget* document = view.widgetFor(frame.documentView());
  ASSERT_NE(document, nullptr);
  auto* status = findPart<qt::StatusBarWidget>(*window);
  ASSERT_NE(status, nullptr);
  const QRect documentArea(document->mapTo(window, QPoint(0, 0)), document->size());
  EXPECT_EQ(documentArea.bottom() + 1 + StaticSplitter::kBarHeight,
            status->mapTo(window, QPoint(0, 0)).y());
  EXPECT_GT(countColour(picture, documentArea, QColor(255, 0, 0)), 10) << "the view painted";

  // The dialog bar is docked at the left with its border on the right, the view beside it.
  QWidget* panel = view.widgetFor(*frame.dialogBar());
  ASSERT_NE(panel, nullptr);
  const QRect panelArea(panel->mapTo(window, QPoint(0, 0)), panel->size());
  EXPECT_EQ(panelArea.left(), 0);
  EXPECT_EQ(panelArea.top(), origin.y() + 65);
  EXPECT_EQ(documentArea.left(), panelArea.right() + 1 + Frame::kDialogBarBorder);
  EXPECT_EQ(picture.pixelColor(panelArea.right() + 1, panelArea.center().y()), QColor(0, 0, 0));
  EXPECT_EQ(picture.pixelColor(panelArea.center()), QColor(192, 192, 192));

  // Menu and status bar as the model has them.
  auto* bar = window->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 2);
  EXPECT_EQ(bar->actions()[0]->text().toStdString(), "&Dane konfiguracyjne");
  EXPECT_EQ(frame.statusBar()->message(), "Wciśnij F1, aby uzyskać pomoc ");
  ASSERT_EQ(status->paneRects().size(), 4u);

  frame.destroy();
}

// Mouse, keys and menu actions on the Qt widgets reach the frame as its commands.
TEST_F(SampleFrameTest, QtInputReachesTheFrame) {
  auto owned = std::make_unique<qt::QtView>();
  qt::QtView& view = *owned;
  ui::installView(std::move(owned));
  sample::SampleFrame frame;
  ASSERT_TRUE(frame.create());
  pumpMessages();
  QWidget* window = view.widgetFor(frame);
  ASSERT_NE(window, nullptr);

  // A toolbar button pressed and released: its command; the greyed one does nothing.
  auto* toolbar = findPart<qt::ToolbarWidget>(*window);
  ASSERT_NE(toolbar, nullptr);
  const auto rects = frame.toolbar()->buttonRects();
  for (const RECT& r : {rects[0], rects[1]}) {
    const QPointF centre((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, centre, centre, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, centre, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(toolbar, &press);
    QCoreApplication::sendEvent(toolbar, &release);
  }
  EXPECT_EQ(frame.documentView().newDocuments, 1);
  // Over a button the status bar shows the prompt of its command, off the buttons the idle text.
  const QPointF over((rects[0].left + rects[0].right) / 2.0, 5 + rects[0].top);
  QMouseEvent move(QEvent::MouseMove, over, over, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(toolbar, &move);
  EXPECT_EQ(frame.statusBar()->message(), "Otwórz nowy dokument");
  const QPointF beside(rects[2].right + 20.0, 5.0 + rects[2].top);
  QMouseEvent away(QEvent::MouseMove, beside, beside, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(toolbar, &away);
  EXPECT_EQ(frame.statusBar()->message(), "Wciśnij F1, aby uzyskać pomoc ");

  // The accelerator Ctrl+N.
  QKeyEvent control(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
  QCoreApplication::sendEvent(window, &control);
  EXPECT_EQ(frame.documentView().newDocuments, 2);

  // The menu: the resource's gray, and an item chosen.
  auto* bar = window->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QMenu* file = bar->actions()[0]->menu();
  ASSERT_NE(file, nullptr);
  const auto items = file->actions();
  ASSERT_EQ(items.size(), 6);
  EXPECT_EQ(items[3]->text().toStdString(), "Poprzednie");
  EXPECT_FALSE(items[3]->isEnabled());
  items[0]->trigger();
  EXPECT_EQ(frame.documentView().newDocuments, 3);

  // The view's scroll bar scrolls the model; the right button brings it back to the origin.
  QWidget* document = view.widgetFor(frame.documentView());
  ASSERT_NE(document, nullptr);
  QScrollBar* vertical = nullptr;
  for (auto* candidate : document->findChildren<QScrollBar*>())
    if (candidate->orientation() == Qt::Vertical) vertical = candidate;
  ASSERT_NE(vertical, nullptr);
  ASSERT_TRUE(vertical->isVisible()) << "480 pixels of document in a lower view";
  const int bottom = frame.documentView().scrollState().maximumPosition().y;
  ASSERT_GT(bottom, 0);
  vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);  // a page of 240, at most the end
  EXPECT_EQ(frame.documentView().GetScrollPosition().y, std::min(240, bottom));
  EXPECT_EQ(vertical->value(), std::min(240, bottom));
  const QPointF inside(20, 20);
  QMouseEvent right(QEvent::MouseButtonRelease, inside, inside, Qt::RightButton, Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(document, &right);
  EXPECT_EQ(frame.documentView().GetScrollPosition().y, 0);
  EXPECT_EQ(vertical->value(), 0);
  frame.destroy();
}

TEST_F(SampleFrameTest, CommandsFromMenuAcceleratorAndUpdatesHeadless) {
  auto script = parseUiScript("menu 57600\nmenu 32801\n");
  ASSERT_TRUE(script) << script.error();
  ui::installView(std::make_unique<HeadlessView>(*script));
  sample::SampleFrame frame;
  ASSERT_TRUE(frame.create());
  ui::setMainWindow(&frame);
  EXPECT_FALSE(frame.splitter()->isRowOpen(
      1, {frame.splitterRect().width(), frame.splitterRect().height()}));
  pumpMessages();
  pumpMessages();
  EXPECT_EQ(frame.documentView().newDocuments, 1);
  EXPECT_GT(frame.pane(1)->rect().height, 0) << "the log row opened";

  EXPECT_TRUE(frame.pressKey('N', FCONTROL));
  EXPECT_FALSE(frame.pressKey('N', 0));
  EXPECT_EQ(frame.documentView().newDocuments, 2);
  EXPECT_FALSE(frame.menuCommand(sample::ID_UNHANDLED)) << "no handler: unavailable";

  frame.updatePopup(1);
  EXPECT_EQ(frame.menu().GetMenuState(sample::ID_VIEW_LOG), MF_CHECKED);
  EXPECT_EQ(frame.menu().GetMenuState(sample::ID_UNHANDLED), MF_GRAYED);
  frame.updatePopup(0);
  EXPECT_EQ(frame.menu().GetMenuState(57616), MF_GRAYED) << "no recent files";

  frame.menuSelect(sample::ID_FILE_NEW);
  EXPECT_EQ(frame.statusBar()->message(), "Otwórz nowy dokument");
  frame.menuSelect(0);
  EXPECT_EQ(frame.statusBar()->message(), "Wciśnij F1, aby uzyskać pomoc ");

  std::vector<std::string> inputs;
  for (const auto& line : lines)
    if (line.find("input menu") != std::string::npos ||
        line.find("menu check") != std::string::npos)
      inputs.push_back(line.substr(9));
  EXPECT_EQ(inputs, (std::vector<std::string>{"input menu 0 57600", "input menu 0 32801",
                                              "input menu 0 57600", "menu check 0 32801 1"}));
  frame.destroy();
}

}  // namespace

// The window manager shows the frame and later the user moves and resizes it: the placing is
// the model's own and writes nothing, the user's move and size are `input move` and
// `input size` lines as a UI script's are, and the view fills the new client area, in both
// views.
TEST_F(SampleFrameTest, TheUsersMoveAndSizeOfTheFrameReachTheModel) {
  const auto userLines = [](const std::vector<std::string>& all) {
    std::vector<std::string> kept;
    for (const auto& line : all)
      if (line.find(" input move ") != std::string::npos ||
          line.find(" input size ") != std::string::npos)
        kept.push_back(line.substr(9));
    return kept;
  };
  const std::vector<std::string> expected = {"input move 0 120 80", "input size 0 700 500"};
  {
    auto script = parseUiScript("move 0 120 80\nsize 0 700 500\n");
    ASSERT_TRUE(script) << script.error();
    ui::installView(std::make_unique<HeadlessView>(*script));
    sample::SampleFrame frame;
    ASSERT_TRUE(frame.create());
    const int before = frame.documentView().rect().height;
    pumpMessages();
    pumpMessages();
    EXPECT_EQ(userLines(std::exchange(lines, {})), expected);
    EXPECT_EQ(frame.documentView().rect().height, before + 500 - 400) << "laid out again";
    frame.destroy();
  }
  auto owned = std::make_unique<qt::QtView>();
  qt::QtView& view = *owned;
  ui::installView(std::move(owned));
  sample::SampleFrame frame;
  ASSERT_TRUE(frame.create());
  QWidget* window = view.widgetFor(frame);
  ASSERT_NE(window, nullptr);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(window->windowHandle()->isExposed());
  EXPECT_EQ(userLines(lines), std::vector<std::string>{}) << "the program's own placing";
  EXPECT_EQ(window->geometry(),
            QRect(frame.rect().x, frame.rect().y, frame.rect().width, frame.rect().height));
  window->setGeometry(QRect(120, 80, 550, 400));
  window->setGeometry(QRect(120, 80, 700, 500));
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(userLines(lines), expected);
  EXPECT_EQ(frame.rect().width, 700);
  EXPECT_EQ(frame.rect().height, 500);
  QWidget* document = view.widgetFor(frame.documentView());
  auto* status = findPart<qt::StatusBarWidget>(*window);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(document->mapTo(window, QPoint(0, document->height())).y() + StaticSplitter::kBarHeight,
            status->mapTo(window, QPoint(0, 0)).y())
      << "the view reaches down to the bar above the status bar";
  frame.destroy();
}
