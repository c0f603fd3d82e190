/*
 * Plays the user's part in the message loop. An open message box is recorded and answered first;
 * when there is none, the installed step gets its turn. Waiting moves the clock no further than
 * the deadline, so the loop comes back to a step that can then close its dialog.
 */
#include "kvtx/batch/batch_view.h"

#include <algorithm>
#include <memory>

#include "w16/ui/message_box.h"
#include "w16/ui/ui.h"

namespace kvtx {

namespace {

w16::MessageBox* openMessageBox() {
  const auto& modal = w16::ui::modalStack();
  // A box that is answered but still on the stack counts as none, so it is not answered twice.
  if (modal.empty() || modal.back()->kind() != w16::WindowKind::MessageBox) return nullptr;
  auto* box = static_cast<w16::MessageBox*>(modal.back());
  return box->isAnswered() ? nullptr : box;
}

}  // namespace

BatchView& BatchView::install(w16::Milliseconds deadline) {
  auto view = std::make_unique<BatchView>(deadline);
  BatchView& installed = *view;
  w16::ui::installView(std::move(view));
  return installed;
}

bool BatchView::inFront(const w16::Window& window) {
  const auto& modal = w16::ui::modalStack();
  return !modal.empty() && modal.back() == &window;
}

bool BatchView::pastDeadline() const { return w16::clock().now() >= deadline_; }

bool BatchView::processInput() {
  if (w16::MessageBox* box = openMessageBox()) {
    answered_.push_back({box->message(), box->caption()});
    box->answer(box->defaultButton());
    return true;
  }
  return step_ && step_();
}

void BatchView::waitForEvents(std::optional<w16::Milliseconds> deadline) {
  // Past its deadline the batch's step closes the dialog; the loop only has to come back to it.
  if (pastDeadline()) return;
  // With a deadline of 300, a timer due at 500 and no timer at all both move the clock to 300.
  w16::clock().advanceTo(deadline ? std::min(*deadline, deadline_) : deadline_);
}

}  // namespace kvtx
