/*
 * Starts the program in a fixed order and then waits until its main window is gone. The
 * application object owns the frame, while the framework receives only a plain pointer to it.
 */
#include "kvtx/shell/kvtx_app.h"

#include "kvtx/shell/kvtx_settings.h"
#include "resources/kvtx/kvtx_menu.h"
#include "resources/kvtx/kvtx_resources.h"
#include "resources/kvtx/kvtx_strings.h"
#include "resources/kvtx/toolbar_bitmap.h"
#include "w16/ui/commondialog_texts.h"
#include "w16/ui/dialog.h"
#include "w16/ui/frame_recent_files.h"
#include "w16/ui/message_box.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/program_icon.h"
#include "w16/ui/resources.h"
#include "w16/ui/ui.h"

namespace kvtx {

CKvtxApp::CKvtxApp() = default;
CKvtxApp::~CKvtxApp() = default;

bool CKvtxApp::initInstance() {
  w16::Dialog::setColors(w16::rgb(192, 192, 192), w16::rgb(0, 0, 0));
  // Registration comes before the first loadString, which looks the title up among these
  // resources.
  resources::registerResources();
  w16::setProgramTitle(w16::loadString(resources::string_id::kApplicationTitle));
  w16::setCommonDialogLanguage(w16::DialogLanguage::Polish);
  // The program's icon is the toolbar's first picture: a live value on a screen.
  w16::setProgramIcon({resources::kToolbarBitmapId,
                       {0, 0, resources::kToolbarImageSize, resources::kToolbarImageSize}});
  frame_ = std::make_unique<CSplitterFrame>();
  // On failure the start stops here, before the frame is announced as main window or given a
  // document.
  if (!frame_->createMainWindow()) return false;
  w16::ui::setMainWindow(frame_.get());
  frame_->newDocument();
  frame_->menuCommand(resources::menu_id::kInitialization);
  return true;
}

int CKvtxApp::run() {
  // A missing frame counts as closed, so the wait has nothing to wait for.
  w16::waitUntil([this] { return !frame_ || !frame_->isCreated(); });
  return 0;
}

}  // namespace kvtx
