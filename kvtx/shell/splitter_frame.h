#pragma once
// CSplitterFrame: the main window of kvtx — menu, toolbar of the access level, status bar,
// the status panel docked at the left and a two-row splitter (the view above, the place of the
// communication-log pane below) — and the handlers of the shell's menu commands.

#include <functional>
#include <memory>
#include <optional>

#include "kvtx/link/link_settings.h"
#include "kvtx/shell/kvtx_document.h"
#include "kvtx/shell/kvtx_view.h"
#include "kvtx/shell/log_pane.h"
#include "kvtx/shell/status_panel.h"
#include "kvtx/shell/transmitter_model.h"
#include "w16/ui/frame.h"
#include "w16/ui/frame_document.h"

namespace kvtx {

class CSplitterFrame final : public w16::Frame {
 public:
  CSplitterFrame();
  ~CSplitterFrame() override;

  // Main-window creation: the password decides the access level, then the frame and its parts
  // are made. False when the status bar, the status panel or the splitter cannot be made.
  bool createMainWindow();

  CKvtxDoc& document() { return document_; }
  CKvtxView& view() { return view_; }

  bool handlesCommand(int id) const override;
  void onCommand(int id, int notify) override;
  void onUpdateCommand(int id, w16::CommandState& state) override;
  void onDestroy() override;

  // The commands, also run by the application at start.
  void initialization();
  void newDocument();
  // Opens a document without the file dialog (a file named on the command line). A file that
  // cannot be read as a document shows the framework's message, and the document and the
  // record stay as they were.
  bool openDocument(const std::string& path);

 private:
  void decideAccess();
  void createToolbarOfLevel();
  bool createSplitter();
  void switchToHart();
  void switchToRs485();
  void chooseFamily(Family family);
  void showFamily(Family family);

  CKvtxDoc document_;
  // New, Open, Save, Save As and the recent files of KVTX.INI; made with the frame's menu.
  std::unique_ptr<w16::SingleDocument> documents_;
  CKvtxView view_;
  CWykres logPane_;
  std::unique_ptr<StatusPanel> statusPanel_;
};

}  // namespace kvtx
