#include "w16/ui/qt/qt_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "w16/core/clock.h"
#include "w16/core/root.h"
#include "w16/core/transcript.h"
#include "w16/core/window_registry.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/dc_paint.h"
#include "w16/ui/dc_text_layout.h"
#include "w16/ui/dialog.h"
#include "w16/ui/dialog_units.h"
#include "w16/ui/frame.h"
#include "w16/ui/message_box.h"
#include "w16/ui/qt/application.h"
#include "w16/ui/qt/qt_dc.h"
#include "w16/ui/qt/qt_frame_parts.h"
#include "w16/ui/qt/qt_print.h"
#include "w16/ui/scrollview.h"
#include "w16/ui/ui.h"

namespace w16::qt {

class SyncGuard {
 public:
  explicit SyncGuard(QtView& view) : view_(view) { ++view_.syncing_; }
  ~SyncGuard() { --view_.syncing_; }
  SyncGuard(const SyncGuard&) = delete;
  SyncGuard& operator=(const SyncGuard&) = delete;

 private:
  QtView& view_;
};

namespace {

QString qtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string modelText(const QString& text) { return text.toUtf8().toStdString(); }

// The virtual-key code of a Qt key, for accelerators.
int virtualKey(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Tab:
      return VK_TAB;
    case Qt::Key_Backspace:
      return VK_BACK;
    default:
      return 0;
  }
}

unsigned modifierFlags(Qt::KeyboardModifiers modifiers) {
  unsigned flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= FSHIFT;
  if (modifiers & Qt::ControlModifier) flags |= FCONTROL;
  if (modifiers & Qt::AltModifier) flags |= FALT;
  return flags;
}

// The Windows scroll code of a Qt slider action, or -1 for an action without one.
int scrollCode(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
      return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
      return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
      return SB_THUMBTRACK;
    default:
      return -1;
  }
}

// Paints a window of the model through its onPaint, on the widget.
void paintWindow(Window& window, QWidget& widget, QColor background) {
  QtDC dc(widget);
  dc.FillSolidRect(RECT{0, 0, widget.width(), widget.height()},
                   RGB(background.red(), background.green(), background.blue()));
  PaintTarget target(window, dc);
  window.onPaint();
}

// A plain window (a frame's view, a program's own child window, a top-level window).
class WindowWidget : public QWidget {
 public:
  WindowWidget(Window& window, QtView& view, QWidget* parent)
      : QWidget(parent), window_(window), view_(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (dynamic_cast<ScrollView*>(&window) != nullptr) {
      horizontal_ = new QScrollBar(Qt::Horizontal, this);
      vertical_ = new QScrollBar(Qt::Vertical, this);
      connectBar(horizontal_, true);
      connectBar(vertical_, false);
    }
  }

  void syncScroll() {
    auto* scrollView = dynamic_cast<ScrollView*>(&window_);
    if (scrollView == nullptr) return;
    const ScrollState& state = scrollView->scrollState();
    const POINT maximum = state.maximumPosition();
    const POINT position = state.GetScrollPosition();
    const int thickness = ScrollView::kScrollBarSize;
    const bool needH = state.needsBar(ScrollState::Axis::Horizontal);
    const bool needV = state.needsBar(ScrollState::Axis::Vertical);
    horizontal_->setVisible(needH);
    vertical_->setVisible(needV);
    horizontal_->setGeometry(0, height() - thickness, width() - (needV ? thickness : 0), thickness);
    vertical_->setGeometry(width() - thickness, 0, thickness, height() - (needH ? thickness : 0));
    horizontal_->setRange(0, maximum.x);
    horizontal_->setPageStep(std::max(1, state.pageSize().cx));
    horizontal_->setSingleStep(std::max(1, state.lineSize().cx));
    horizontal_->setValue(position.x);
    vertical_->setRange(0, maximum.y);
    vertical_->setPageStep(std::max(1, state.pageSize().cy));
    vertical_->setSingleStep(std::max(1, state.lineSize().cy));
    vertical_->setValue(position.y);
  }

 protected:
  void paintEvent(QPaintEvent*) override { paintWindow(window_, *this, Qt::white); }
  void resizeEvent(QResizeEvent*) override { syncScroll(); }
  void mousePressEvent(QMouseEvent* event) override {
    auto* scrollView = dynamic_cast<ScrollView*>(&window_);
    if (scrollView == nullptr || event->button() != Qt::LeftButton) return;
    view_.noteInput();
    scrollView->onLButtonDown(
        POINT{event->position().toPoint().x(), event->position().toPoint().y()});
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    auto* scrollView = dynamic_cast<ScrollView*>(&window_);
    if (scrollView == nullptr || event->button() != Qt::RightButton) return;
    view_.noteInput();
    scrollView->onRButtonUp(
        POINT{event->position().toPoint().x(), event->position().toPoint().y()});
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    view_.noteInput();
    window_.close();
  }

 private:
  void connectBar(QScrollBar* bar, bool horizontal) {
    QObject::connect(bar, &QScrollBar::actionTriggered, this, [this, bar, horizontal](int action) {
      const int code = scrollCode(action);
      if (code < 0) return;
      view_.noteInput();
      const int position = bar->sliderPosition();
      if (horizontal)
        window_.onHScroll(code, position, nullptr);
      else
        window_.onVScroll(code, position, nullptr);
    });
  }

  Window& window_;
  QtView& view_;
  QScrollBar* horizontal_ = nullptr;
  QScrollBar* vertical_ = nullptr;
};

class DialogWidget final : public QWidget {
 public:
  DialogWidget(Dialog& dialog, QtView& view, QWidget* parent)
      : QWidget(parent, parent != nullptr && (dialog.style() & WS_CHILD) != 0
                            ? Qt::Widget
                            : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint),
        dialog_(dialog),
        view_(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    const DialogTemplate& resource = dialog.dialogTemplate();
    if (!resource.fontFace.empty()) {
      QFont font(QString::fromStdString(lookAlikeFace(resource.fontFace)));
      font.setPointSize(std::max(1, resource.fontSize));
      setFont(font);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    paintWindow(dialog_, *this, toQColor(Dialog::backgroundColor()));
  }
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        view_.noteInput();
        dialog_.pressEnter();
        return;
      case Qt::Key_Escape:
        view_.noteInput();
        dialog_.pressEscape();
        return;
      default:
        QWidget::keyPressEvent(event);
    }
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    view_.noteInput();
    dialog_.close();
  }
  // Tab moves the model's focus to the next WS_TABSTOP control; the view follows the model.
  bool focusNextPrevChild(bool next) override {
    if (!next) return QWidget::focusNextPrevChild(next);
    view_.noteInput();
    dialog_.pressTab();
    return true;
  }

 private:
  Dialog& dialog_;
  QtView& view_;
};

// The frame's client area: toolbar, status bar, splitter bars; the dialog bar's and the panes'
// widgets are its children, placed where the model's layout puts them.
class FrameClient final : public QWidget {
 public:
  FrameClient(Frame& frame, QtView& view, QWidget* parent)
      : QWidget(parent), frame_(frame), view_(view) {}

  void syncParts() {
    if (frame_.toolbar() != nullptr && toolbar_ == nullptr) {
      toolbar_ = new ToolbarWidget(
          *frame_.toolbar(),
          [this](int command) {
            view_.noteInput();
            frame_.menuCommand(command);
          },
          this);
      frame_.toolbar()->setChangeListener([this] { toolbar_->update(); });
      toolbar_->setHovered([this](int command) { frame_.menuSelect(command); });
      toolbar_->show();
    }
    if (frame_.statusBar() != nullptr && status_ == nullptr) {
      status_ = new StatusBarWidget(*frame_.statusBar(), this);
      frame_.statusBar()->setChangeListener([this] { status_->update(); });
      status_->show();
    }
    relayout();
  }

  void relayout() {
    if (toolbar_ != nullptr) {
      toolbar_->setFixedHeight(frame_.toolbar()->height());
      toolbar_->setGeometry(0, 0, width(), frame_.toolbar()->height());
    }
    if (status_ != nullptr)
      status_->setGeometry(0, height() - Frame::kStatusBarHeight, width(), Frame::kStatusBarHeight);
    frame_.recalcLayout(SIZE{width(), height()});
    update();
  }

  ToolbarWidget* toolbar() const { return toolbar_; }
  StatusBarWidget* statusBar() const { return status_; }

 protected:
  void resizeEvent(QResizeEvent*) override { relayout(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
    const RECT area = frame_.splitterRect();
    if (frame_.dialogBar() != nullptr && area.left > 0)
      painter.fillRect(QRect(area.left - Frame::kDialogBarBorder, area.top, Frame::kDialogBarBorder,
                             area.height()),
                       Qt::black);
    const StaticSplitter* splitter = frame_.splitter();
    if (splitter == nullptr) return;
    for (const StaticSplitter::Bar& bar : splitter->bars(SIZE{area.width(), area.height()})) {
      paintRaisedBox(painter,
                     QRect(area.left + bar.rect.left, area.top + bar.rect.top, bar.rect.width(),
                           bar.rect.height()),
                     false);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    const StaticSplitter* splitter = frame_.splitter();
    if (splitter == nullptr) return;
    const RECT area = frame_.splitterRect();
    const int row = splitter->barAt(event->position().toPoint().y() - area.top,
                                    SIZE{area.width(), area.height()});
    if (row >= 0) dragging_ = row;
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (dragging_ < 0 || frame_.splitter() == nullptr) return;
    const RECT area = frame_.splitterRect();
    frame_.splitter()->dragBar(dragging_, event->position().toPoint().y() - area.top,
                               SIZE{area.width(), area.height()});
    relayout();
  }
  void mouseReleaseEvent(QMouseEvent*) override { dragging_ = -1; }

 private:
  Frame& frame_;
  QtView& view_;
  ToolbarWidget* toolbar_ = nullptr;
  StatusBarWidget* status_ = nullptr;
  int dragging_ = -1;
};

class FrameWidget final : public QWidget {
 public:
  FrameWidget(Frame& frame, QtView& view)
      : QWidget(nullptr, Qt::Window), frame_(frame), view_(view) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    layout->setMenuBar(menuBar_);
    client_ = new FrameClient(frame, view, this);
    layout->addWidget(client_);
    frame.menu().setChangeListener([this] {
      menuDirty_ = true;
      QTimer::singleShot(0, this, [this] { syncMenu(); });
    });
    syncMenu();
    frame.setKeyLockSource([](KeyLock lock) {
      // Qt does not report lock keys on every platform; the offscreen one never has them on.
      (void)lock;
      return false;
    });
  }

  FrameClient* client() const { return client_; }

  void syncMenu() {
    menuDirty_ = false;
    MenuCallbacks callbacks;
    callbacks.chosen = [this](int id) {
      view_.noteInput();
      frame_.menuSelect(0);
      frame_.menuCommand(id);
    };
    callbacks.aboutToShow = [this](std::size_t index) {
      updatingPopup_ = true;
      frame_.updatePopup(index);
      updatingPopup_ = false;
      // The popup is open already: its actions take the new states directly.
      refreshPopupStates(index);
    };
    callbacks.hovered = [this](int id) { frame_.menuSelect(id); };
    fillMenuBar(*menuBar_, frame_.menu(), callbacks);
    menuBar_->setVisible(!frame_.menu().items().empty());
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const int vk = virtualKey(key->key());
      if (vk != 0 &&
          translateAccelerator(frame_.accelerators(), vk, modifierFlags(key->modifiers()))) {
        if (event->type() == QEvent::KeyPress) {
          view_.noteInput();
          frame_.pressKey(vk, modifierFlags(key->modifiers()));
        }
        event->accept();
        return true;
      }
    }
    return QWidget::event(event);
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    view_.noteInput();
    frame_.close();
  }

 private:
  void refreshPopupStates(std::size_t index) {
    const auto actions = menuBar_->actions();
    if (index >= static_cast<std::size_t>(actions.size())) return;
    QMenu* popup = actions[static_cast<qsizetype>(index)]->menu();
    const Menu::Item* item = frame_.menu().popup(index);
    if (popup == nullptr || item == nullptr) return;
    refreshItems(*popup, item->items);
  }
  static void refreshItems(QMenu& menu, const std::vector<Menu::Item>& items) {
    const auto actions = menu.actions();
    for (qsizetype i = 0; i < actions.size() && i < static_cast<qsizetype>(items.size()); ++i) {
      const Menu::Item& item = items[static_cast<std::size_t>(i)];
      QAction* action = actions[i];
      if (item.popup && action->menu() != nullptr) {
        refreshItems(*action->menu(), item.items);
        continue;
      }
      action->setEnabled(!item.grayed);
      action->setCheckable(item.checked || action->isCheckable());
      action->setChecked(item.checked);
    }
  }

  Frame& frame_;
  QtView& view_;
  QMenuBar* menuBar_ = nullptr;
  FrameClient* client_ = nullptr;
  bool menuDirty_ = false;
  bool updatingPopup_ = false;
};

QMessageBox::StandardButton standardButton(int id) {
  switch (id) {
    case IDOK:
      return QMessageBox::Ok;
    case IDCANCEL:
      return QMessageBox::Cancel;
    case IDABORT:
      return QMessageBox::Abort;
    case IDRETRY:
      return QMessageBox::Retry;
    case IDIGNORE:
      return QMessageBox::Ignore;
    case IDYES:
      return QMessageBox::Yes;
    case IDNO:
      return QMessageBox::No;
    default:
      return QMessageBox::NoButton;
  }
}

QMessageBox::Icon messageIcon(unsigned style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

QWidget* makeMessageBox(MessageBox& box, QtView& view, QWidget* owner) {
  auto* widget = new QMessageBox(messageIcon(box.boxStyle()), qtText(box.caption()),
                                 qtText(box.message()), QMessageBox::NoButton, owner);
  widget->setWindowModality(Qt::ApplicationModal);
  for (const int id : box.buttons()) {
    QAbstractButton* button = widget->addButton(standardButton(id));
    if (id == box.defaultButton()) widget->setDefaultButton(static_cast<QPushButton*>(button));
    QObject::connect(button, &QAbstractButton::clicked, widget, [&box, &view, id] {
      view.noteInput();
      box.answer(id);
    });
    if (id == box.escapeAnswer()) widget->setEscapeButton(button);
  }
  return widget;
}

// Controls.

QWidget* makeControl(Control& control, QtView& view, QWidget* parent) {
  const std::uint32_t style = control.style();
  switch (control.controlClass()) {
    case ControlClass::Button: {
      QAbstractButton* button = nullptr;
      if (control.isGroupBox()) return new QGroupBox(qtText(control.text()), parent);
      if (control.isCheckBox()) {
        auto* box = new QCheckBox(qtText(control.text()), parent);
        box->setTristate((style & BS_TYPEMASK) == BS_3STATE ||
                         (style & BS_TYPEMASK) == BS_AUTO3STATE);
        button = box;
      } else if (control.isRadioButton()) {
        auto* radio = new QRadioButton(qtText(control.text()), parent);
        radio->setAutoExclusive(false);  // the model unchecks the group's other buttons
        button = radio;
      } else {
        auto* push = new QPushButton(qtText(control.text()), parent);
        push->setAutoDefault(false);  // Enter goes to the model's dialog, which picks the button
        push->setDefault(control.isDefaultButton());
        button = push;
      }
      QObject::connect(button, &QAbstractButton::clicked, button, [&control, &view, button] {
        if (view.syncing()) return;
        view.noteInput();
        control.click();
        // The model decides the check state; show what it says, whatever Qt toggled.
        if (view.widgetFor(control) == button) view.windowChanged(control, Change::Check);
      });
      return button;
    }
    case ControlClass::Edit: {
      if (control.isMultiLine()) {
        auto* edit = new QPlainTextEdit(parent);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&control, &view, edit] {
          if (view.syncing()) return;
          view.noteInput();
          control.type(modelText(edit->toPlainText()));
        });
        return edit;
      }
      auto* edit = new QLineEdit(parent);
      edit->setFrame(true);
      QObject::connect(edit, &QLineEdit::textEdited, edit,
                       [&control, &view, edit](const QString& text) {
                         if (view.syncing()) return;
                         view.noteInput();
                         control.type(modelText(text));
                         if (view.widgetFor(control) == edit)
                           view.windowChanged(control, Change::Text);
                       });
      return edit;
    }
    case ControlClass::Static: {
      const std::uint32_t kind = style & SS_TYPEMASK;
      if (kind == SS_ICON) {
        auto* label = new QLabel(parent);
        label->setPixmap(
            parent->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
        return label;
      }
      if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) {
        auto* frame = new QFrame(parent);
        const bool filled = kind <= SS_WHITERECT;
        const QColor colours[] = {Qt::black, QColor(128, 128, 128), Qt::white};
        const QColor colour = colours[(kind - (filled ? SS_BLACKRECT : SS_BLACKFRAME)) % 3];
        frame->setAutoFillBackground(filled);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::WindowText, colour);
        frame->setPalette(palette);
        if (!filled) frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        return frame;
      }
      auto* label = new QLabel(parent);
      label->setAlignment(Qt::AlignTop | (kind == SS_CENTER  ? Qt::AlignHCenter
                                          : kind == SS_RIGHT ? Qt::AlignRight
                                                             : Qt::AlignLeft));
      label->setWordWrap(kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE);
      return label;
    }
    case ControlClass::ListBox: {
      auto* list = new QListWidget(parent);
      QObject::connect(list, &QListWidget::currentRowChanged, list, [&control, &view](int row) {
        if (view.syncing() || row < 0) return;
        view.noteInput();
        control.choose(row);
      });
      QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                       [&control, &view, list](QListWidgetItem* item) {
                         if (view.syncing()) return;
                         view.noteInput();
                         control.doubleClick(list->row(item));
                       });
      return list;
    }
    case ControlClass::ComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(control.hasEditText());
      QObject::connect(combo, &QComboBox::activated, combo, [&control, &view](int index) {
        if (view.syncing()) return;
        view.noteInput();
        control.choose(index);
      });
      if (combo->lineEdit() != nullptr) {
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                         [&control, &view](const QString& text) {
                           if (view.syncing()) return;
                           view.noteInput();
                           control.type(modelText(text));
                         });
      }
      return combo;
    }
    case ControlClass::ScrollBar: {
      auto* bar = new QScrollBar(control.isVertical() ? Qt::Vertical : Qt::Horizontal, parent);
      QObject::connect(bar, &QScrollBar::actionTriggered, bar, [&control, &view, bar](int action) {
        if (view.syncing()) return;
        const int code = scrollCode(action);
        if (code < 0) return;
        view.noteInput();
        control.scroll(code, bar->sliderPosition());
        // The program moves the thumb; until it does, it stays where the model has it.
        bar->setSliderPosition(control.scrollPosition());
      });
      QObject::connect(bar, &QScrollBar::sliderReleased, bar, [&control, &view, bar] {
        if (view.syncing()) return;
        view.noteInput();
        control.scroll(SB_THUMBPOSITION, bar->sliderPosition());
        control.scroll(SB_ENDSCROLL, control.scrollPosition());
      });
      return bar;
    }
  }
  return new QWidget(parent);
}

void syncControl(Control& control, QWidget& widget) {
  const QString text = qtText(control.displayText());
  if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    group->setTitle(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    button->setText(text);
    if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
      box->setCheckState(control.check() == BST_CHECKED         ? Qt::Checked
                         : control.check() == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                                : Qt::Unchecked);
    } else if (auto* radio = qobject_cast<QRadioButton*>(&widget)) {
      radio->setChecked(control.check() == BST_CHECKED);
    }
  } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
    if (line->text() != qtText(control.text())) line->setText(qtText(control.text()));
    line->setEchoMode(control.isPassword() ? QLineEdit::Password : QLineEdit::Normal);
    line->setReadOnly(control.isReadOnly());
    line->setMaxLength(control.textLimit() == 0 ? 32767 : static_cast<int>(control.textLimit()));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) {
    if (plain->toPlainText() != qtText(control.text())) plain->setPlainText(qtText(control.text()));
    plain->setReadOnly(control.isReadOnly());
  } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
    if (label->pixmap().isNull())
      label->setText(
          (control.style() & SS_NOPREFIX) != 0 ? text : qtText(withoutPrefixes(control.text())));
  } else if (auto* list = qobject_cast<QListWidget*>(&widget)) {
    QStringList items;
    for (const auto& item : control.items()) items << qtText(item);
    bool same = list->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = list->item(i)->text() == items[i];
    if (!same) {
      list->clear();
      list->addItems(items);
    }
    list->setCurrentRow(control.currentSelection());
  } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    QStringList items;
    for (const auto& item : control.items()) items << qtText(item);
    bool same = combo->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = combo->itemText(i) == items[i];
    if (!same) {
      combo->clear();
      combo->addItems(items);
    }
    combo->setCurrentIndex(control.currentSelection());
    if (combo->isEditable() && combo->currentText() != qtText(control.text()))
      combo->setEditText(qtText(control.text()));
  } else if (auto* bar = qobject_cast<QScrollBar*>(&widget)) {
    bar->setRange(control.scrollMinimum(), control.scrollMaximum());
    bar->setValue(control.scrollPosition());
  }
}

// A click that puts the keyboard focus into a control moves the model's focus there, as a
// script's focus action does.
class MouseFocusFilter final : public QObject {
 public:
  explicit MouseFocusFilter(QtView& view) : view_(view) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn || view_.syncing() ||
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
      return false;
    auto* control = dynamic_cast<Control*>(view_.windowFor(qobject_cast<QWidget*>(watched)));
    if (control == nullptr || !control->takesFocus() || ui::focusWindow() == control) return false;
    view_.noteInput();
    transcript::write("input focus " + control->path());
    control->setFocus();
    return false;
  }

 private:
  QtView& view_;
};

// A child with no area (a closed splitter row) is hidden, whatever its own visibility.
bool shownOnScreen(const Window& window) {
  if (!window.isVisible()) return false;
  return window.parent() == nullptr || (window.rect().width > 0 && window.rect().height > 0);
}

}  // namespace

QtView::QtView() {
  ensureApplication();
  focusFilter_ = new MouseFocusFilter(*this);
  setFontMetricsProvider([](std::string_view face, int pointSize) {
    if (face.empty()) return FontMetrics{8, 16};
    QFont font(QString::fromStdString(lookAlikeFace(face)));
    font.setPointSize(std::max(1, pointSize));
    const QFontMetrics metrics(font);
    // The dialog base unit: the average width of the letters, as Windows measures it.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return FontMetrics{(letters / 26 + 1) / 2, metrics.height()};
  });
}

QtView::~QtView() {
  setFontMetricsProvider({});
  delete focusFilter_;
  if (waitCursor_) QApplication::restoreOverrideCursor();
  for (auto& [window, widget] : widgets_) {
    if (widget && widget->parent() == nullptr) delete widget.data();
  }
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
  SyncGuard guard(*this);
  QWidget* parent = containerFor(window.parent());
  QWidget* owner = window.owner() != nullptr ? widgetFor(*window.owner()) : nullptr;
  QWidget* widget = nullptr;
  if (auto* box = dynamic_cast<MessageBox*>(&window)) {
    widget = makeMessageBox(*box, *this, owner);
  } else if (auto* control = dynamic_cast<Control*>(&window)) {
    widget = makeControl(*control, *this, parent);
    widget->installEventFilter(focusFilter_);
  } else if (auto* dialog = dynamic_cast<Dialog*>(&window)) {
    widget = new DialogWidget(*dialog, *this, parent != nullptr ? parent : owner);
  } else if (auto* frame = dynamic_cast<Frame*>(&window)) {
    widget = new FrameWidget(*frame, *this);
  } else {
    widget = new WindowWidget(window, *this, parent);
  }
  widgets_[&window] = widget;
  windows_[widget] = &window;
  widget->setFocusPolicy(dynamic_cast<Control*>(&window) != nullptr &&
                                 dynamic_cast<Control*>(&window)->takesFocus()
                             ? Qt::StrongFocus
                             : widget->focusPolicy());
  if (dynamic_cast<MessageBox*>(&window) == nullptr) {
    const Rect& r = window.rect();
    if (window.parent() == nullptr) {
      widget->move(r.x, r.y);
      widget->resize(std::max(1, r.width), std::max(1, r.height));
    } else {
      widget->setGeometry(r.x, r.y, r.width, r.height);
    }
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
  SyncGuard guard(*this);
  sync(window, *widget, change);
}

void QtView::sync(Window& window, QWidget& widget, Change change) {
  auto* control = dynamic_cast<Control*>(&window);
  switch (change) {
    case Change::Text:
      if (control != nullptr)
        syncControl(*control, widget);
      else if (dynamic_cast<MessageBox*>(&window) == nullptr)
        widget.setWindowTitle(qtText(window.text()));
      break;
    case Change::Enabled:
      widget.setEnabled(window.isEnabled());
      break;
    case Change::Visible:
      if (dynamic_cast<MessageBox*>(&window) != nullptr) {
        widget.show();
        break;
      }
      widget.setVisible(shownOnScreen(window));
      if (auto* frame = dynamic_cast<FrameWidget*>(&widget)) frame->client()->syncParts();
      break;
    case Change::Geometry: {
      const Rect& r = window.rect();
      if (window.parent() == nullptr) {
        widget.move(r.x, r.y);
        widget.resize(std::max(1, r.width), std::max(1, r.height));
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
        syncControl(*control, widget);
      }
      break;
    case Change::Scroll:
      if (control != nullptr)
        syncControl(*control, widget);
      else if (auto* plain = dynamic_cast<WindowWidget*>(&widget))
        plain->syncScroll();
      break;
    case Change::Paint:
      widget.update();
      break;
    default:
      if (control != nullptr) syncControl(*control, widget);
      break;
  }
}

void QtView::focusChanged(Window*, Window* next) {
  if (next == nullptr) return;
  if (QWidget* widget = widgetFor(*next)) {
    SyncGuard guard(*this);
    widget->setFocus(Qt::OtherFocusReason);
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
  sleepInEventLoop(deadline ? std::optional<Milliseconds>(*deadline - time.now()) : std::nullopt);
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
