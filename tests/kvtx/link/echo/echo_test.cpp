// An adapter that echoes every request: with the setting on, the echo is dropped before the
// reply is taken; with it off, the reply is too long and counts as missing, as the dialogs'
// rules for a missing reply say.
#include <gtest/gtest.h>

#include <deque>

#include "kvtx/link/link_context.h"
#include "kvtx/operations/initialization_dialog.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/support/temp_root.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "tools/txsim/simulator.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"
#include "w16/core/transcript.h"
#include "w16/ui/message_loop.h"

namespace kvtx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Echoes what it hears, then answers with the next scripted reply.
class EchoingPeer final : public w16::VirtualSerialPeer {
 public:
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t> bytes, std::int64_t,
                                        const w16::SerialLineSettings&) override {
    std::vector<w16::SerialReply> result{{Bytes(bytes.begin(), bytes.end()), 0, 0}};
    if (!replies.empty()) {
      result.push_back({replies.front(), 0, 0});
      replies.pop_front();
    }
    return result;
  }
  std::deque<Bytes> replies;
};

class EchoLink : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::setClock(std::make_unique<w16::VirtualClock>());
    settings.portIndex = 0;
    settings.mode = LinkMode::Rs485;
    settings.baudIndex = 3;
    settings.adapterEcho = AdapterEcho::On;
    w16::transcript::setSink([this](std::string_view text) {
      if (text.find(" link ") != std::string_view::npos || text.starts_with("link "))
        notes.emplace_back(text.substr(text.find("link ")));
    });
    ASSERT_TRUE(link.openPort());
    state.portOpen = true;
  }
  void TearDown() override {
    link.closePort();
    w16::transcript::setSink({});
  }
  void write(const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), state.frameBuffer.begin());
    link.writeFrame(static_cast<int>(bytes.size()));
  }
  Bytes readAfter(w16::Milliseconds wait) {
    w16::clock().advanceTo(w16::clock().now() + wait);
    const int count = link.readFrame(100);
    return Bytes(state.frameBuffer.begin(), state.frameBuffer.begin() + count);
  }
  LinkState state;
  LinkSettings settings;
  LinkContext link{w16CommDriver(), state, settings};
  EchoingPeer peer;
  w16::VirtualSerialLine line{"COM1", peer};
  std::vector<std::string> notes;
};

const Bytes kRequest = {0x00, 0x03, 0x00, 0x47, 0x00, 0x01, 0x34, 0x1B};
const Bytes kReply = {0x00, 0x03, 0x02, 0x00, 0x01, 0x44, 0x44};

TEST_F(EchoLink, TheEchoIsDroppedAndTheReplyStays) {
  peer.replies.push_back(kReply);
  write(kRequest);
  EXPECT_EQ(readAfter(500), kReply);
  EXPECT_EQ(notes, std::vector<std::string>{"link COM1 echo dropped 8 bytes"});
  // The log holds the request and the reply, not the echo.
  EXPECT_EQ(state.lineLog.fill(), 2 * (1 + 6) + kRequest.size() + kReply.size());
}

TEST_F(EchoLink, AnEchoThatComesInTwoReadsIsDroppedFromBoth) {
  write(kRequest);
  // 19200 bit/s with odd parity: 573 µs a character. The request has left after 4.6 ms, and
  // 7 ms after the write four bytes of its echo are in.
  EXPECT_EQ(readAfter(7), Bytes{});
  EXPECT_EQ(readAfter(500), Bytes{});
  EXPECT_EQ(notes, (std::vector<std::string>{"link COM1 echo dropped 4 bytes",
                                             "link COM1 echo dropped 4 bytes"}));
}

TEST_F(EchoLink, TwoWritesBeforeOneReadAreBothEchoed) {
  peer.replies.push_back({});
  peer.replies.push_back(kReply);
  write(kRequest);
  write(kRequest);
  EXPECT_EQ(readAfter(500), kReply);
}

TEST_F(EchoLink, BytesThatAreNoEchoAreLeftAsTheyCame) {
  // A second adapter on the line: the reply comes without the echo the setting expects.
  settings.adapterEcho = AdapterEcho::Off;
  peer.replies.push_back(kReply);
  write(kRequest);  // not expected to be echoed
  settings.adapterEcho = AdapterEcho::On;
  write({0x11, 0x22});  // expected, but the line brings the first echo first
  const Bytes read = readAfter(500);
  EXPECT_EQ(read.size(), kRequest.size() + kReply.size() + 2);
  EXPECT_EQ(notes, std::vector<std::string>{"link COM1 echo ended after 0 of 2 bytes"});
}

// The read-out against the simulator with --echo: it ends with the setting on and asks for the
// identity again and again with it off.
class EchoReadout : public w16::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(w16::ensureRoot().ok());
    resources::registerResources();
    settings.portIndex = 0;
    transmitterConfig() = TransmitterConfig{};
    transmitterModel() = TransmitterModel{};
  }
  std::string statusAfter(w16::Milliseconds wait) {
    InitializationDialog dialog(nullptr, link);
    EXPECT_TRUE(dialog.createModeless());
    w16::waitFor(wait);
    const std::string status = dialog.itemText(resources::initialization_id::kStatusLine);
    dialog.destroy();
    return status;
  }
  w16::testing::TempRoot root;
  LinkState state;
  LinkSettings settings;
  LinkContext link{w16CommDriver(), state, settings};
  txsim::Simulator transmitter{[] {
    txsim::SimulatorOptions options;
    options.echo = true;
    return options;
  }()};
  w16::VirtualSerialLine line{"COM1", transmitter};
};

TEST_F(EchoReadout, EndsWithTheSettingOn) {
  settings.adapterEcho = AdapterEcho::On;
  EXPECT_EQ(statusAfter(8000), "Koniec");
  EXPECT_EQ(transmitterModel().name, "KVTX-22");
}

TEST_F(EchoReadout, RepeatsTheIdentityWithTheSettingOff) {
  EXPECT_NE(statusAfter(8000), "Koniec");
  ASSERT_GE(transmitter.history().size(), 5u);
  for (const std::string& request : transmitter.history()) EXPECT_EQ(request, "HART 0");
}

}  // namespace
}  // namespace kvtx
