#pragma once
// The view of a batch run (kvtx read, kvtx program): no screen, and the batch itself plays the
// user. Every message box is answered with its default button and kept (the batch reports its
// texts); on each pass of the message loop the batch's own step may act on the dialog (press
// "Wyślij" once the transmitter is recognised, "Zamknij" once the sequence has ended). Time
// passes as the clock passes it: the real clock sleeps until the next timer, the virtual one
// (a --demo run) jumps; with nothing scheduled it goes on to the batch's deadline, so a dialog
// that waits for a user ends at the deadline instead of never.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "w16/ui/view.h"

namespace kvtx {

struct AnsweredBox {
  std::string text;
  std::string caption;
};

class BatchView final : public w16::View {
 public:
  explicit BatchView(w16::Milliseconds deadline) : deadline_(deadline) {}

  // Called on every pass of the loop; returns true when it did something.
  void setStep(std::function<bool()> step) { step_ = std::move(step); }
  // Installs a batch view with this deadline as the view of the run, and returns it.
  static BatchView& install(w16::Milliseconds deadline);

  const std::vector<AnsweredBox>& answeredBoxes() const { return answered_; }
  bool pastDeadline() const;
  // The window the batch works in: the innermost modal window is `window` (no box over it).
  static bool inFront(const w16::Window& window);

  void windowCreated(w16::Window&) override {}
  void windowDestroyed(w16::Window&) override {}
  void windowChanged(w16::Window&, w16::Change) override {}
  void focusChanged(w16::Window*, w16::Window*) override {}
  void waitCursorChanged(int) override {}
  bool processInput() override;
  void waitForEvents(std::optional<w16::Milliseconds> deadline) override;

 private:
  std::function<bool()> step_;
  w16::Milliseconds deadline_;
  std::vector<AnsweredBox> answered_;
};

}  // namespace kvtx
