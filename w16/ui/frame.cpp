/*
 * Runs the main window: it owns the toolbar, status bar, dialog bar and splitter, places them, and
 * routes commands. createFrame comes first, since the parts refuse to be created without a window.
 * Each layout goes through recalcLayout, which remembers the client size in client_, so parts
 * added later use the last known area or, before there is one, an estimate. Menu choices and
 * accelerators pass through menuCommand, which asks commandState whether the command is available;
 * the same state grays menu items and toolbar buttons.
 */
#include "w16/ui/frame.h"

#include <algorithm>

#include "w16/ui/constants.h"
#include "w16/ui/frame_document.h"
#include "w16/ui/frame_recent_files.h"
#include "w16/ui/resources.h"

namespace w16 {

namespace {

// Descends into nested popups. A popup's own id is not visited, nor are separators and items with
// id 0.
void forEachCommand(const std::vector<Menu::Item>& items, const std::function<void(int)>& visit) {
  for (const Menu::Item& item : items) {
    if (item.popup)
      forEachCommand(item.items, visit);
    else if (!item.separator && item.id != 0)
      visit(item.id);
  }
}

}  // namespace

// The base onCommand handles this id itself; without the entry the command would count as
// unavailable and be refused.
Frame::Frame() { handled_.insert(ID_APP_EXIT); }

// Done here while the parts still exist; they are gone by the time Window's destructor runs.
Frame::~Frame() { destroy(); }

bool Frame::createFrame(std::string_view title, const Rect& placement, int menuId,
                        int acceleratorId) {
  // A missing menu or accelerator resource is not an error: the frame is created without it.
  if (menuId != 0) {
    if (const auto* resource = resources().find<MenuTemplate>(menuId)) menu_ = Menu(*resource);
  }
  if (acceleratorId != 0) {
    if (const auto* table = resources().find<AcceleratorTable>(acceleratorId))
      accelerators_ = *table;
  }
  WindowDescription description;
  description.text = std::string(title);
  description.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE;
  description.rect = placement;
  if (!create(description)) return false;
  menu_.attach(path());
  return true;
}

bool Frame::createToolbar() {
  if (!isCreated()) return false;
  toolbar_ = std::make_unique<Toolbar>();
  // The layout comes before partsChanged(), so a view told of the new part finds it already
  // placed.
  recalcLayout(client_ ? *client_ : defaultClientSize());
  partsChanged();
  return true;
}

bool Frame::loadToolbarBitmap(int bitmapId) {
  if (!toolbar_) return false;
  const auto* bytes = resources().bitmap(bitmapId);
  if (bytes == nullptr) return false;
  auto dib = Dib::fromBmpFile(*bytes);
  if (!dib) return false;
  toolbar_->LoadBitmap(std::move(*dib));
  partsChanged();
  return true;
}

bool Frame::createStatusBar(const std::vector<int>& indicators) {
  if (!isCreated()) return false;
  statusBar_ = std::make_unique<StatusBar>();
  statusBar_->SetIndicators(indicators, [](int id) { return loadString(id); });
  std::string idle = loadString(AFX_IDS_IDLEMESSAGE);
  statusBar_->setIdleMessage(idle.empty() ? "Ready" : idle);
  idleUpdate();
  recalcLayout(client_ ? *client_ : defaultClientSize());
  partsChanged();
  return true;
}

bool Frame::createDialogBar(int templateId, int id) {
  if (!isCreated()) return false;
  const DialogTemplate* resource = resources().dialog(templateId);
  if (resource == nullptr) return false;
  // Works on a copy, so the shared resource keeps its popup style while the bar becomes a visible
  // child without a caption.
  DialogTemplate bar = *resource;
  bar.style =
      (bar.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD | WS_VISIBLE;
  dialogBar_ = std::make_unique<Dialog>(std::move(bar), this);
  dialogBar_->setName(std::to_string(id));
  if (!dialogBar_->createModeless()) {
    dialogBar_.reset();
    return false;
  }
  recalcLayout(client_ ? *client_ : defaultClientSize());
  partsChanged();
  return true;
}

bool Frame::createStaticSplitter(int rows) {
  if (!isCreated() || rows < 1) return false;
  splitter_ = std::make_unique<StaticSplitter>(rows);
  // Empties all rows, so panes set for an earlier splitter must be set again.
  panes_.assign(static_cast<std::size_t>(rows), nullptr);
  partsChanged();
  return true;
}

bool Frame::setPane(int row, Window& pane) {
  // recalcLayout moves panes in the frame's client coordinates, so only direct children qualify.
  // The frame stores the pointer without owning the pane.
  if (!splitter_ || row < 0 || row >= splitter_->rows() || pane.parent() != this) return false;
  panes_[static_cast<std::size_t>(row)] = &pane;
  recalcLayout(client_ ? *client_ : defaultClientSize());
  partsChanged();
  return true;
}

Window* Frame::pane(int row) const {
  return row < 0 || row >= static_cast<int>(panes_.size()) ? nullptr
                                                           : panes_[static_cast<std::size_t>(row)];
}

bool Frame::handlesCommand(int id) const {
  if (handled_.count(id) != 0) return true;
  if (documents_ != nullptr && documents_->handles(id)) return true;
  // An id in the recent-file range counts only while a file stands behind it.
  if (recentFiles_ != nullptr && id >= recentFiles_->firstCommand() &&
      id < recentFiles_->firstCommand() + RecentFileList::kDefaultSize)
    return recentFiles_->fileForCommand(id).has_value();
  return false;
}

void Frame::onUpdateCommand(int, CommandState&) {}

CommandState Frame::commandState(int id) const {
  CommandState state;
  state.enabled = handlesCommand(id);
  // onUpdateCommand is not const because programs override it as a handler. It has the last word
  // over the default from handlesCommand.
  const_cast<Frame*>(this)->onUpdateCommand(id, state);
  return state;
}

void Frame::updatePopup(std::size_t index) {
  const Menu::Item* popup = menu_.popup(index);
  if (popup == nullptr) return;
  // The ids are collected before any handler runs, so an onUpdateCommand that changes the menu
  // cannot disturb the walk.
  std::vector<int> ids;
  forEachCommand(popup->items, [&](int id) { ids.push_back(id); });
  for (const int id : ids) {
    const CommandState state = commandState(id);
    menu_.EnableMenuItem(id, state.enabled ? MF_ENABLED : MF_GRAYED);
    // Without a value the item's check mark stays as it is.
    if (state.checked) menu_.CheckMenuItem(id, *state.checked ? MF_CHECKED : MF_UNCHECKED);
  }
}

void Frame::idleUpdate() {
  if (toolbar_) toolbar_->updateStates([this](int id) { return commandState(id).enabled; });
  if (statusBar_) {
    statusBar_->updateIndicators([this](KeyLock lock) { return keyLocks_ && keyLocks_(lock); });
  }
}

bool Frame::menuCommand(int id) {
  if (!isCreated() || !isEnabled()) return false;
  if (helpMode_) {
    // The command of context help: its help, whether it is available now or not.
    const auto chosen = std::move(helpMode_);
    // Cleared before the call, so the callback may enter help mode again without losing it. A
    // moved-from std::function is not guaranteed to be empty, hence the explicit reset.
    helpMode_ = {};
    if (statusBar_) statusBar_->showIdleMessage();
    chosen(id);
    return true;
  }
  // Asked afresh, because the graying in the menu dates from the last update.
  if (!commandState(id).enabled) return false;
  return Window::menuCommand(id);
}

bool Frame::pressKey(int key, unsigned modifiers) {
  const auto command = translateAccelerator(accelerators_, key, modifiers);
  if (!command) return false;
  // The result is ignored: a key with an accelerator counts as used even when its command is
  // refused.
  menuCommand(*command);
  return true;
}

// Goes straight to onCommand, past the isEnabled() and commandState() checks of menuCommand.
bool Frame::runHelpCommand(int id) {
  if (!isCreated() || !handlesCommand(id)) return false;
  onCommand(id, 0);
  return true;
}

void Frame::enterHelpMode(std::function<void(int command)> chosen, std::string prompt) {
  helpMode_ = std::move(chosen);
  if (statusBar_ && !prompt.empty()) statusBar_->SetMessage(prompt);
}

void Frame::menuSelect(int id) {
  if (!statusBar_) return;
  const std::string prompt = id == 0 ? std::string() : loadString(id);
  if (prompt.empty())
    statusBar_->showIdleMessage();
  else
    statusBar_->SetMessage(prompt.substr(0, prompt.find('\n')));
}

void Frame::setRecentFiles(RecentFileList* list) {
  recentFiles_ = list;
  // Passing null only detaches the list; the menu is not touched.
  if (recentFiles_ != nullptr) recentFiles_->updateMenu(menu_);
}

void Frame::partsChanged() { changed(Change::Style); }

SIZE Frame::defaultClientSize() const {
  // A 640 x 480 window with a menu loses 20 + 18 + 8 = 46 pixels of height and 8 of width, leaving
  // 632 x 434.
  const int chrome = kCaptionHeight + (menu_.items().empty() ? 0 : kMenuHeight) + 2 * kBorder;
  return {std::max(0, rect().width - 2 * kBorder), std::max(0, rect().height - chrome)};
}

void Frame::relayout() {
  recalcLayout(client_ ? *client_ : defaultClientSize());
  partsChanged();
}

void Frame::clientMeasured(SIZE client) {
  // Never reset: from the first measurement on, onSize leaves the layout to the view.
  clientMeasured_ = true;
  recalcLayout(client);
}

void Frame::onSize(Size) {
  if (clientMeasured_ || !client_) return;
  recalcLayout(defaultClientSize());
  partsChanged();
}

void Frame::recalcLayout(SIZE client) {
  client_ = client;
  int top = toolbar_ ? toolbar_->height() : 0;
  int bottom = client.cy - (statusBar_ ? kStatusBarHeight : 0);
  int left = 0;
  if (dialogBar_ && dialogBar_->isCreated()) {
    // The bar keeps its own width and takes the height between toolbar and status bar.
    const int width = dialogBar_->rect().width;
    dialogBar_->move(Rect{0, top, width, std::max(0, bottom - top)});
    left = width + kDialogBarBorder;
  }
  // In a client area too low for both bars, bottom would lie above top; the clamp gives the
  // splitter height 0 instead of a negative one.
  bottom = std::max(top, bottom);
  splitterRect_ = RECT{left, top, std::max(left, client.cx), bottom};
  if (!splitter_) return;
  const auto rows = splitter_->layout(SIZE{splitterRect_.width(), splitterRect_.height()});
  for (std::size_t i = 0; i < panes_.size() && i < rows.size(); ++i) {
    if (panes_[i] == nullptr) continue;
    const RECT& row = rows[i];
    // The splitter's rows are relative to its own corner, so the offset of the toolbar and dialog
    // bar is added.
    panes_[i]->move(Rect{left + row.left, top + row.top, row.width(), row.height()});
  }
}

void Frame::onCommand(int id, int) {
  if (documents_ != nullptr && documents_->onCommand(id)) return;
  // saveModified() is asked only for the exit command, and a false answer keeps the frame open.
  if (id == ID_APP_EXIT && (documents_ == nullptr || documents_->saveModified())) close();
}

void Frame::onDestroy() {
  // Only the window goes; the Dialog object remains, so a non-null dialogBar_ does not prove that
  // the bar is there.
  if (dialogBar_) dialogBar_->destroy();
}

}  // namespace w16
