// The port dialog (107) on a settings record of the test's own.
#include "kvtx/shell/port_dialog.h"

#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/ui/control.h"

namespace kvtx {
namespace {

using resources::port_id::kCombo;

// The index is the port number less one: index 3 is com4 and index 11 is com12. The texts up to
// com4 and from com5 on differ in the space before the colon, so they must be compared exactly.
TEST(PortDialog, ItemsAndSelection) {
  const auto items = portComboItems();
  ASSERT_EQ(items.size(), 12u);
  EXPECT_EQ(items[3], "com4 :");
  EXPECT_EQ(items[4], "com5:");
  EXPECT_EQ(items[11], "com12:");
  // 12 is one past the last item and selects nothing; -1 also stands for "no port" on the way
  // back.
  EXPECT_EQ(portComboSelection(12), -1);
  EXPECT_EQ(portIndexFromSelection(-1), -1);
}

class PortDialogRun : public w16::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    resources::registerResources();
  }
  LinkSettings settings;
};

TEST_F(PortDialogRun, OkStoresTheChosenPortAndAnulujChangesNothing) {
  struct Case {
    const char* script;
    int code;
    int portIndex;
  };
  for (const Case& c :
       {Case{"select 148 3\nclick 1\n", w16::IDOK, 3},
        Case{"select 148 5\nclick 2\n", w16::IDCANCEL, 1}, Case{"click 1\n", w16::IDOK, 1}}) {
    SCOPED_TRACE(c.script);
    useScript(c.script);
    // Set anew in each round, because the first case leaves 3 behind and the other two expect to
    // end with the 1 they started from.
    settings.portIndex = 1;
    PortDialog dialog(nullptr, settings);
    EXPECT_EQ(dialog.runModal(), c.code);
    EXPECT_EQ(settings.portIndex, c.portIndex);
  }
}

TEST_F(PortDialogRun, ShowsTheCurrentPortAndNoneWhenUnset) {
  for (int index : {7, -1}) {
    settings.portIndex = static_cast<std::int16_t>(index);
    PortDialog dialog(nullptr, settings);
    // Modeless, so the controls can be inspected without a script or a modal loop.
    ASSERT_TRUE(dialog.createModeless());
    EXPECT_EQ(dialog.path(), "107") << "scripts and transcripts name it by its id";
    EXPECT_EQ(dialog.item(kCombo)->count(), 12);
    EXPECT_EQ(dialog.item(kCombo)->currentSelection(), index);
    EXPECT_EQ(dialog.itemText(w16::IDCANCEL), "Anuluj");
    dialog.destroy();
  }
}

}  // namespace
}  // namespace kvtx
