#pragma once
// A sample frame program: menu, accelerators, a toolbar of three images (the middle command
// has no handler), a status bar, a dialog bar docked at the left and a two-row splitter whose
// lower row (a log pane) starts closed. Used by the frame tests and for the pictures of the docs.

#include <memory>

#include "w16/ui/frame.h"
#include "w16/ui/scrollview.h"

namespace sample {

inline constexpr int kMenuId = 2;
inline constexpr int kAcceleratorsId = 2;
inline constexpr int kToolbarBitmapId = 2;
inline constexpr int kStatusPanelId = 122;
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_UNHANDLED = 61212;
inline constexpr int ID_VIEW_LOG = 32801;

// Fills the program's resource table.
void loadResources();

class DocumentView final : public w16::ScrollView {
 public:
  int newDocuments = 0;
  void onButtonUp(w16::MouseButton button, w16::Point) override {
    if (button == w16::MouseButton::Right) ScrollToPosition({0, 0});
  }

 protected:
  void onDraw(w16::DC& dc) override;
};

class LogView final : public w16::ScrollView {
 protected:
  void onDraw(w16::DC& dc) override;
};

class SampleFrame final : public w16::Frame {
 public:
  // Creates the frame with all its parts at (50, 100), 550 x 400.
  bool create();
  DocumentView& documentView() { return document_; }
  LogView& logView() { return log_; }

  void onCommand(int id, int notify) override;
  void onUpdateCommand(int id, w16::CommandState& state) override;

 private:
  DocumentView document_;
  LogView log_;
  bool logOpen_ = false;
};

}  // namespace sample
