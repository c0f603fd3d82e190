// The texts of the two HART status bytes in the status panel's controls 149-158.
#include "kvtx/shell/hart_status.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kvtx {
namespace {

// Collects what showHartStatus writes through its callback. The dot put in beforehand tells a
// control that was never written from one that was cleared to an empty text.
class Panel {
 public:
  Panel() {
    for (int id = 149; id <= 158; ++id) texts[id] = ".";
  }
  void show(std::uint8_t status1, std::uint8_t status2) {
    showHartStatus(status1, status2,
                   [this](int id, std::string_view text) { texts[id] = std::string(text); });
  }
  std::map<int, std::string> texts;
};

TEST(ShowHartStatus, CommunicationErrorsWriteOnlyTheirBits) {
  Panel panel;
  // 0x88 is 0x80, which marks a communication error, plus 0x08 for the checksum. The second byte
  // is then ignored, although 0x4D has device bits set.
  panel.show(0x88, 0x4D);
  EXPECT_EQ(panel.texts[152], "Suma kontrolna");
  for (int id : {149, 150, 151, 153, 154, 155, 156, 157, 158})
    EXPECT_EQ(panel.texts[id], ".") << id;
  // 0xF0 adds 0x40, 0x20 and 0x10 to the error mark, one for each of 149, 150 and 151.
  panel.show(0xF0, 0x00);
  EXPECT_EQ(panel.texts[149], "Parzystość");
  EXPECT_EQ(panel.texts[150], "Przepełnienie");
  EXPECT_EQ(panel.texts[151], "Ramka");
}

TEST(ShowHartStatus, ResponseCodeAndDeviceStatus) {
  Panel panel;
  // 0x4D is 0x40 + 0x08 + 0x04 + 0x01, giving the texts in 154, 156, 157 and 158; controls without
  // a set bit are cleared.
  panel.show(0x00, 0x4D);
  const std::map<int, std::string> expected = {{149, ""},        {150, ""},
                                               {151, ""},        {152, ""},
                                               {153, ""},        {154, "Konfig. zm."},
                                               {155, ""},        {156, "Prąd ustawiony"},
                                               {157, "Przerwa"}, {158, "PV poza zakres"}};
  EXPECT_EQ(panel.texts, expected);
  // Without bit 7 the first byte is a response code, here 64; 0xA0 sets 153 and 155.
  panel.show(0x40, 0xA0);
  EXPECT_EQ(panel.texts[149], "Kom nie implem");
  EXPECT_EQ(panel.texts[153], "Błąd działania");
  EXPECT_EQ(panel.texts[155], "Wł. zasilanie");
}

TEST(ShowHartStatus, AllOnesLeavesThePanel) {
  Panel panel;
  panel.show(0xFF, 0xFF);
  panel.show(0x00, 0xFF);
  for (const auto& [id, text] : panel.texts) EXPECT_EQ(text, ".") << id;
}

}  // namespace
}  // namespace kvtx
