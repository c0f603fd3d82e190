// The installer's windows as the Qt view shows them, on the offscreen platform and the virtual
// clock, compared with reference pictures: WELCOME with its messages, the file-copy window with
// its gauge half way (the percentage white over the blue part and blue over the white one), the
// wait message and ASKPATH. W16_UPDATE_GOLDEN=1 writes the reference pictures.

#include <gtest/gtest.h>

#include <filesystem>

#include "resources/scrx16/dialogs.h"
#include "tests/scrx16/actions/actions_fixture.h"
#include "tests/support/reference_picture.h"
#include "w16/core/clock.h"
#include "w16/ui/dialog.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/screenshot.h"
#include "w16/ui/ui.h"

namespace scrx16::testing {
namespace {

const std::filesystem::path kPictures = std::filesystem::path(W16_TEST_DIR) / "pictures";

class Screenshots : public ActionsTest {};

TEST_F(Screenshots, TheInstallersWindows) {
  ::unsetenv("W16_UI");  // this test wants the Qt view, on the offscreen platform
  w16::setClock(std::make_unique<w16::VirtualClock>());
  ASSERT_TRUE(w16::qt::installQtView());
  auto& view = static_cast<w16::qt::QtView&>(w16::ui::view());

  int compared = 0;
  auto picture = [&](const char* topLevel, const char* reference) {
    return [&compared, topLevel, reference](w16::qt::QtView&) {
      const w16::Window* window = w16::ui::findTopLevel(topLevel);
      ASSERT_NE(window, nullptr) << topLevel;
      ++compared;
      EXPECT_TRUE(w16::testing::matchesReferencePicture(w16::qt::windowImage(*window),
                                                        kPictures / reference));
    };
  };
  auto end = [](int code) {
    return [code](w16::qt::QtView&) {
      if (auto* dialog = dynamic_cast<w16::Dialog*>(w16::ui::activeWindow()))
        dialog->endDialog(code);
    };
  };
  view.setSteps({
      {100, picture("1101", "welcome.png")},
      {0, end(1)},
      {100, picture("1104", "copy-window-half-way.png")},
      {2000, picture("1124", "wait-message.png")},
      {2000, picture("1102", "askpath.png")},
      {0, end(2)},
  });
  EXPECT_EQ(run(scriptText({
                "SET %CAPTION% = \"KVTX Setup\"",
                "SET %MESSAGE1% = \"Welcome to the installation of KVTX WIN.\"",
                "SET %MESSAGE2% = \"Press Continue to go on or Exit to leave Setup.\"",
                "DIALOGBOX(\"WELCOME\")",
                "COPYFILE(200)",
                "SETGAUGETEXT(\"Copying the configurator\", \"A:\\KVTX.EX_\", "
                "\"C:\\KVTX\\KVTX.EXE\")",
                "UPDATEGAUGE(100)",
                "DELAY(2, 1)",
                "ENDCOPYFILE()",
                "SHOWWAITMESSAGE(\"Please wait|while Setup looks at your system\")",
                "DELAY(2, 1)",
                "HIDEWAITMESSAGE()",
                "SET %MESSAGE1% = \"Setup installs KVTX WIN into this directory.\"",
                "SET %INSTALLPATH% = \"C:\\KVTX\"",
                "DIALOGBOX(\"ASKPATH\")",
            })),
            kOk);
  EXPECT_EQ(variable("ERROR"), "2");
  EXPECT_EQ(compared, 4);
  w16::ui::installView(nullptr);
}

}  // namespace
}  // namespace scrx16::testing
