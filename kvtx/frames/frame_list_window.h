#pragma once
// "Ramki", the frame list beside the line monitor (dialog 125): every frame heard while it
// listens, one decoded line each under the time since the first, the newest kept in view, with
// "Eksport pcap...", "Wyczyść" and "Zamknij". It is shown while the line monitor runs.

#include "kvtx/frames/frame_stream.h"
#include "kvtx/shell/companion_window.h"
#include "w16/ui/scrollview.h"

namespace kvtx {

namespace frames_id {
inline constexpr int kList = 101;
}  // namespace frames_id

// The lines of the list: "   0.0 s  RX  HART 1 Odczyt PV | ...".
std::vector<std::string> frameListLines(const FrameStream& stream);

class FrameListWindow final : public CompanionWindow {
 public:
  static constexpr int kWidth = 660;
  static constexpr int kHeight = 420;

  explicit FrameListWindow(FrameStream& stream);
  ~FrameListWindow() override;

  // Shows the window at `topLeft`, owned by `owner` (the dialog it stands beside).
  void showAt(w16::Point topLeft, w16::Window* owner = nullptr);

 protected:
  void layoutContent(w16::Rect area) override;
  void exportContent() override;
  void clearContent() override;

 private:
  class ListView final : public w16::ScrollView {
   public:
    explicit ListView(const FrameStream& stream) : stream_(stream) {}
    ~ListView() override { destroy(); }
    // The document as tall as the lines, scrolled to the newest.
    void follow();

   protected:
    void onDraw(w16::DC& dc) override;

   private:
    const FrameStream& stream_;
  };

  FrameStream& stream_;
  ListView list_;
};

}  // namespace kvtx
