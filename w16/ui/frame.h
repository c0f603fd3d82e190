#pragma once
// The main frame: a top-level window with a menu from the resources, accelerators, and the
// parts the program creates: a toolbar, a status bar, a dialog bar docked at the left and a
// static splitter whose rows hold the program's views. Commands from the menu, the toolbar and
// the accelerators all arrive as onCommand(id, 0), exactly as a scripted menu command does.
//
// A command is available when the frame handles it (handleCommands, or handlesCommand
// overridden); onUpdateCommand then may disable or check it, as the framework's update
// handlers do. Menu items are updated before their popup opens, toolbar buttons when the
// program is idle.

#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "w16/ui/accelerator.h"
#include "w16/ui/dialog.h"
#include "w16/ui/menu.h"
#include "w16/ui/splitter.h"
#include "w16/ui/statusbar.h"
#include "w16/ui/toolbar.h"
#include "w16/ui/window.h"

namespace w16 {

class RecentFileList;
class SingleDocument;

// The framework's command ids the frame knows.
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int AFX_IDW_TOOLBAR = 0xE800;
inline constexpr int AFX_IDW_STATUS_BAR = 0xE801;

struct CommandState {
  bool enabled = true;
  std::optional<bool> checked;  // set: the menu item's check mark follows it
};

class Frame : public Window {
 public:
  // Sizes a headless run lays the frame out with (a view measures the real ones).
  static constexpr int kCaptionHeight = 20;
  static constexpr int kMenuHeight = 18;
  static constexpr int kBorder = 4;
  static constexpr int kStatusBarHeight = 22;
  // The docked dialog bar's border on its right, between it and the splitter.
  static constexpr int kDialogBarBorder = 1;

  Frame();
  ~Frame() override;

  // Creates the frame with the menu `menuId` and the accelerators `acceleratorId` of the
  // program's resources (0: none), at `placement` (pixels, the whole window).
  bool createFrame(std::string_view title, const Rect& placement, int menuId = 0,
                   int acceleratorId = 0);

  Menu& menu() { return menu_; }
  const Menu& menu() const { return menu_; }
  const AcceleratorTable& accelerators() const { return accelerators_; }
  void setAccelerators(AcceleratorTable table) { accelerators_ = std::move(table); }

  // The parts; each create... returns false when the frame does not exist yet.
  bool createToolbar();
  // The toolbar's images: a BMP of the program's resources. False when missing or unreadable.
  bool loadToolbarBitmap(int bitmapId);
  Toolbar* toolbar() { return toolbar_.get(); }
  bool createStatusBar(const std::vector<int>& indicators);
  StatusBar* statusBar() { return statusBar_.get(); }
  // The dialog bar: a modeless child dialog from the template, docked at the left edge.
  bool createDialogBar(int templateId, int id);
  Dialog* dialogBar() { return dialogBar_.get(); }
  bool createStaticSplitter(int rows);
  StaticSplitter* splitter() { return splitter_.get(); }
  // Puts a child window of the frame (created by the program) into a row of the splitter.
  bool setPane(int row, Window& pane);
  Window* pane(int row) const;
  Window* activeView() const { return activeView_; }
  void setActiveView(Window* view) { activeView_ = view; }

  // Commands. The base onCommand passes the file commands to the single-document handling and
  // closes the frame on ID_APP_EXIT; a program's onCommand calls it for the ids it leaves.
  void handleCommands(std::initializer_list<int> ids) { handled_.insert(ids); }
  virtual bool handlesCommand(int id) const;
  virtual void onUpdateCommand(int id, CommandState& state);
  CommandState commandState(int id) const;
  // Updates the items of the bar's popup `index` before it opens.
  void updatePopup(std::size_t index);
  // The idle update: toolbar buttons and status-bar indicators.
  void idleUpdate();
  // Refuses commands that are unavailable now (grayed or without a handler).
  bool menuCommand(int id) override;
  // A key with FSHIFT / FCONTROL / FALT: runs its accelerator; false when it has none.
  bool pressKey(int key, unsigned modifiers);
  // A help command from the help key of a dialog over the frame: run even while a modal loop
  // disables the frame. False when the frame does not handle it.
  bool runHelpCommand(int id);
  // Context help: the next menu command chosen is not run but handed to `chosen` (the frame
  // shows its help); the status bar says what to do meanwhile (`prompt`).
  void enterHelpMode(std::function<void(int command)> chosen, std::string prompt);
  bool inHelpMode() const { return static_cast<bool>(helpMode_); }
  // The mouse is over menu item `id` (0: left the menu): the status bar shows its prompt.
  void menuSelect(int id);
  void setKeyLockSource(std::function<bool(KeyLock)> source) { keyLocks_ = std::move(source); }

  // The recent-file list whose entries the File menu shows (kept by the document handling).
  void setRecentFiles(RecentFileList* list);
  RecentFileList* recentFiles() const { return recentFiles_; }
  // The single-document handling that takes the file commands (set by SingleDocument).
  void setDocuments(SingleDocument* documents) { documents_ = documents; }
  SingleDocument* documents() const { return documents_; }

  // Lays the parts out in a client area of this size: the toolbar at the top, the status bar
  // at the bottom, the dialog bar at the left, the splitter's rows in the rest; the panes and
  // the dialog bar are moved there.
  void recalcLayout(SIZE client);
  // Lays the parts out again in the last client size (after the program changed a row's size).
  void relayout();
  // A view measured the client area on the screen: the parts are laid out in it, now and
  // whenever it changes (a window resized by the user then leaves the layout to the view).
  void clientMeasured(SIZE client);
  // The client size a headless run assumes: the window less caption, menu and borders.
  SIZE defaultClientSize() const;
  RECT splitterRect() const { return splitterRect_; }

  void onCommand(int id, int notify) override;
  void onDestroy() override;
  // Without a view's measure (a headless run), a new window size lays the parts out again.
  void onSize(Size size) override;

 private:
  // The view hears of a new part as a Style change of the frame.
  void partsChanged();

  Menu menu_;
  AcceleratorTable accelerators_;
  std::unique_ptr<Toolbar> toolbar_;
  std::unique_ptr<StatusBar> statusBar_;
  std::unique_ptr<Dialog> dialogBar_;
  std::unique_ptr<StaticSplitter> splitter_;
  std::vector<Window*> panes_;
  Window* activeView_ = nullptr;
  std::set<int> handled_;
  std::function<bool(KeyLock)> keyLocks_;
  std::function<void(int)> helpMode_;
  RecentFileList* recentFiles_ = nullptr;
  SingleDocument* documents_ = nullptr;
  RECT splitterRect_{};
  std::optional<SIZE> client_;
  bool clientMeasured_ = false;
};

}  // namespace w16
