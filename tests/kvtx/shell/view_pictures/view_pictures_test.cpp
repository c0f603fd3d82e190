// The view and the log pane as the Qt view draws them on the offscreen platform, compared with
// the reference pictures beside this test (W16_UPDATE_GOLDEN=1 writes them): the view after an
// EEPROM read of a newer-layout transmitter, and the log pane after one request and its reply.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "kvtx/link/link_context.h"
#include "kvtx/operations/memory_readout_dialog.h"
#include "kvtx/shell/access_decision.h"
#include "kvtx/shell/kvtx_view.h"
#include "kvtx/shell/log_pane.h"
#include "kvtx/shell/transmitter_model.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/kvtx/support/qt_screen_fixture.h"
#include "tests/support/reference_picture.h"
#include "tests/support/temp_root.h"
#include "tools/txsim/simulator.h"
#include "w16/core/clock.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"
#include "w16/ui/constants.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/screenshot.h"
#include "w16/ui/ui.h"

namespace kvtx {
namespace {

const std::filesystem::path kPictures = std::filesystem::path(W16_TEST_DIR) / "pictures";

class ViewPictures : public testing::QtScreenTest {
 protected:
  void SetUp() override {
    QtScreenTest::SetUp();
    settings.portIndex = 0;
    ASSERT_TRUE(host.create({.text = "KVTX WIN", .rect = {0, 0, 700, 540}, .name = "main"}));
    host.show(true);
  }
  void TearDown() override {
    host.destroy();
    accessDecision() = AccessDecision{};
    QtScreenTest::TearDown();
  }

  LinkState state;
  LinkSettings settings;
  LinkContext link{w16CommDriver(), state, settings};
  w16::Window host;
};

TEST_F(ViewPictures, TheViewAfterAnEepromReadOfANewerLayoutTransmitter) {
  txsim::SimulatorOptions options;
  options.transmitter.model = *txsim::findModel("KVTX-22");
  txsim::Simulator simulator(options);
  w16::VirtualSerialLine line("COM1", simulator);
  transmitterModel().newerLayout = 1;
  MemoryDump dump;
  CKvtxView view(dump);
  ASSERT_TRUE(view.createView(host));
  view.move({0, 0, 680, 520});
  dump.choose('E');
  MemoryReadoutDialog dialog(&host, link, dump);
  EXPECT_EQ(dialog.runModal(), w16::IDOK);
  EXPECT_EQ(dump.markers, (MemoryMarkers{.eepromLow = true}));
  EXPECT_TRUE(w16::testing::matchesReferencePicture(w16::qt::windowImage(view),
                                                    kPictures / "view-after-eeprom-read.png"));
  view.destroy();
}

TEST_F(ViewPictures, TheLogPaneAfterOneRequestAndItsReply) {
  CWykres pane(link);
  ASSERT_TRUE(pane.createPane(host));
  pane.move({0, 0, 240, 560});
  const std::vector<std::uint8_t> request{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82};
  txsim::Transmitter transmitter(txsim::TransmitterSetup{});
  const auto reply = *transmitter.answerHart(std::span(request).subspan(10));
  state.lineLog.append(LineDirection::Transmitted, LinkMode::Hart, request);
  state.lineLog.append(LineDirection::Received, LinkMode::Hart, reply);

  // Without the log code the pane stays empty.
  accessDecision().logCode = false;
  const QImage empty = w16::qt::windowImage(pane);
  ASSERT_FALSE(empty.isNull());
  const QImage white = [&] {
    QImage image(empty.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
  }();
  // The scroll bars aside, every pixel is the background.
  EXPECT_EQ(empty.copy(0, 0, 200, 520).convertToFormat(QImage::Format_RGB32),
            white.copy(0, 0, 200, 520));

  accessDecision().logCode = true;
  EXPECT_TRUE(w16::testing::matchesReferencePicture(w16::qt::windowImage(pane),
                                                    kPictures / "log-pane-request-and-reply.png"));
  pane.destroy();
}

}  // namespace
}  // namespace kvtx
