#pragma once
// CKvtxApp: the application object. Start-up: dialog colours, the resources, the recent-file
// list, the document template's New (which makes the main window), then the Inicjalizacja
// command as if the user had chosen it; then the message loop until the main window closes.

#include <memory>

#include "kvtx/shell/splitter_frame.h"

namespace kvtx {

class CKvtxApp {
 public:
  CKvtxApp();
  ~CKvtxApp();

  // Initialisation, steps 1-5; false when the main window cannot be made.
  bool initInstance();
  // The message loop; returns when the main window is gone.
  int run();

  CSplitterFrame* mainFrame() { return frame_.get(); }

 private:
  std::unique_ptr<CSplitterFrame> frame_;
};

}  // namespace kvtx
