/*
 * Runs TransmitterRecognition against a simulated serial peer on a virtual clock, so attempts that
 * take seconds pass at once. The recogniser sets timers through Timers, and run() jumps to each
 * due tick and feeds it back to onTimer(). Requests travel over the virtual COM1 line to
 * IdentityPeer, which stays silent for a chosen number of them. The outcome shows in the callback
 * counts, the texts kept by Lines and the port state in LinkState.
 */
#include "kvtx/shell/transmitter_recognition.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_context.h"
#include "resources/kvtx/kvtx_texts.h"
#include "tests/support/temp_root.h"
#include "w16/core/clock.h"
#include "w16/core/comm_virtual_line.h"

namespace kvtx {
namespace {

// Window timers on the virtual clock: the test jumps to the next due tick.
class Timers final : public TimerHost {
 public:
  void setTimer(int id, int milliseconds) override {
    // Setting an id that is already running replaces its interval and counts from the present
    // time.
    due_[id] = {w16::clock().now() + milliseconds, milliseconds};
  }
  void killTimer(int id) override { due_.erase(id); }
  bool pending() const { return !due_.empty(); }
  // Advances to the next tick and returns its timer id.
  int advance() {
    // At least one timer must be pending, which run() checks first. When two are due at the same
    // time, the strict comparison picks the lower id.
    auto next = due_.begin();
    for (auto it = due_.begin(); it != due_.end(); ++it)
      if (it->second.at < next->second.at) next = it;
    w16::clock().advanceTo(next->second.at);
    // The timer is armed again before its tick is handled, so a killTimer() called from onTimer()
    // really removes it.
    next->second.at += next->second.interval;
    return next->first;
  }

 private:
  struct Due {
    w16::Milliseconds at;
    int interval;
  };
  std::map<int, Due> due_;
};

class Lines final : public ExchangeView {
 public:
  void setStatusLine(std::string_view text) override { status = text; }
  void setErrorLine(std::string_view text) override { error = text; }
  // Writes to the same string as setErrorLine(), so the later of the two calls is the one a test
  // sees.
  void showCommErrors(std::uint16_t flags) override { error = commErrorFlagText(flags); }
  std::string status, error;
};

// Answers command 0 with a KVTX-22 identity, after ignoring the first `silent` requests.
class IdentityPeer final : public w16::VirtualSerialPeer {
 public:
  explicit IdentityPeer(int silent) : silent_(silent) {}
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t> bytes, std::int64_t,
                                        const w16::SerialLineSettings&) override {
    // Anything but a 15 byte request with command 0 is neither counted nor answered.
    if (bytes.size() != 15 || bytes[12] != 0) return {};
    ++requests;
    if (requests <= silent_) return {};
    // The 14 counts the bytes after it up to the checksum and must change along with them. The
    // last three, 00 0A F0, make the serial number: 0x0AF0 is 2800.
    std::vector<std::uint8_t> reply{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x80, 0x00,
                                    14,   0x00, 0x00, 254,  0x11, 0x22, 5,    5,
                                    1,    5,    0x00, 0x00, 0x00, 0x0A, 0xF0};
    reply.push_back(hartChecksum(reply, reply.size()));
    return {{reply, 20, 0}};
  }
  int requests = 0;

 private:
  int silent_;
};

class Recognition : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::setClock(std::make_unique<w16::VirtualClock>());
    settings.portIndex = 0;
  }

  // Runs until the timers stop; returns the number of ticks.
  void run(TransmitterRecognition& recognition) {
    // The limit of 100 ticks ends the test even if the recogniser never stops its timers.
    for (int ticks = 0; timers.pending() && ticks < 100; ++ticks)
      recognition.onTimer(timers.advance());
  }

  w16::testing::TempRoot root;
  LinkState state;
  LinkSettings settings;
  // Declared after state and settings, which it works on directly: a portIndex set later by a test
  // still counts, and state.portOpen shows what the link did.
  LinkContext link{w16CommDriver(), state, settings};
  Timers timers;
  Lines lines;
  int recognisedCalls = 0;
  int notFoundCalls = 0;
  TransmitterRecognition::Callbacks callbacks{
      [this](const IdentificationResult&) { ++recognisedCalls; }, [this] { ++notFoundCalls; }};
};

TEST_F(Recognition, TheFifthAttemptMaySucceed) {
  IdentityPeer peer(4);
  // Attaches the peer to COM1, the port of portIndex 0, and must exist before start() opens it.
  w16::VirtualSerialLine line("COM1", peer);
  TransmitterRecognition recognition(link, timers, lines, callbacks);
  ASSERT_TRUE(recognition.start());
  run(recognition);
  EXPECT_EQ(peer.requests, 5);
  EXPECT_TRUE(recognition.recognised());
  EXPECT_EQ(recognisedCalls, 1);
  EXPECT_EQ(notFoundCalls, 0);
  EXPECT_EQ(lines.status, kRecognisedText);
  EXPECT_EQ(lines.error, "");
  EXPECT_EQ(transmitterModel().name, "KVTX-22");
  EXPECT_EQ(transmitterModel().serialNumber, 2800u);
  // Success closes the port by itself; after a failure it stays open until end().
  EXPECT_FALSE(state.portOpen);
  // First tick after 1000 ms; each failed attempt: 300 + 500 + 200 ms; the last one 300 + 500.
  EXPECT_EQ(w16::clock().now(), 1000 + 4 * 1000 + 800);
}

TEST_F(Recognition, FiveFailuresEndInNotFound) {
  // Silent for all five attempts, one more than in the test above, so no reply ever comes.
  IdentityPeer peer(5);
  w16::VirtualSerialLine line("COM1", peer);
  TransmitterRecognition recognition(link, timers, lines, callbacks);
  ASSERT_TRUE(recognition.start());
  run(recognition);
  EXPECT_EQ(peer.requests, 5);
  EXPECT_FALSE(recognition.recognised());
  EXPECT_EQ(notFoundCalls, 1);
  EXPECT_EQ(lines.error, resources::text::kNoReply);
  EXPECT_TRUE(state.portOpen);  // the dialog's end closes it
  recognition.end();
  EXPECT_FALSE(state.portOpen);
}

TEST_F(Recognition, APortThatWillNotOpenIsReported) {
  settings.portIndex = 5;  // nothing attached, no device
  TransmitterRecognition recognition(link, timers, lines, callbacks);
  EXPECT_FALSE(recognition.start());
  EXPECT_EQ(lines.status, "Błąd w otwarciu portu");
  EXPECT_FALSE(timers.pending());
}

}  // namespace
}  // namespace kvtx
