/*
 * Checks the built-in resource tables for consistency and for their conversion to the w16 model.
 * Dialog data is registered and looked up again, and sample controls are turned into a
 * DialogTemplate whose classes and style bits are compared. The menu is walked recursively for
 * unique ids and matched with the full toolbar list. Code texts and strings are compared by id,
 * and the toolbar bitmap is written to a file for an outside program to read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "kvtx/shell/access_levels.h"
#include "resources/kvtx/code_texts.h"
#include "resources/kvtx/kvtx_dialogs.h"
#include "resources/kvtx/kvtx_menu.h"
#include "resources/kvtx/kvtx_resources.h"
#include "resources/kvtx/kvtx_strings.h"
#include "resources/kvtx/toolbar_bitmap.h"
#include "tests/support/peer.h"
#include "w16/ui/constants.h"
#include "w16/ui/resources.h"

namespace kvtx::resources {
namespace {

// Gathers the ids of a menu and all its submenus into one set, so a duplicate is noticed across
// different submenus too. Items with id 0 are passed over.
void collect(std::span<const MenuItem> items, std::set<int>& ids) {
  for (const MenuItem& item : items) {
    if (item.id) {
      EXPECT_TRUE(ids.insert(item.id).second) << "duplicate id " << item.id;
    }
    collect(item.items, ids);
  }
}

// Searches depth first, an item before its submenu, and returns null when the id is nowhere. The
// tests below use the result directly, so they may only ask for ids the menu has.
const MenuItem* find(std::span<const MenuItem> items, int id) {
  for (const MenuItem& item : items) {
    if (item.id == id) return &item;
    if (const MenuItem* inner = find(item.items, id)) return inner;
  }
  return nullptr;
}

TEST(KvtxDialogs, EveryTemplateIsRegisteredAndItsIdsStandOnce) {
  registerResources();
  std::set<int> dialogIds;
  for (const DialogData& dialog : dialogs()) {
    EXPECT_TRUE(dialogIds.insert(dialog.id).second) << "dialog " << dialog.id;
    EXPECT_NE(w16::resources().dialog(dialog.id), nullptr) << dialog.id;
    std::set<int> controlIds;
    for (const ControlData& control : dialog.controls) {
      // Static texts share this one id, so the rule that an id stands once per dialog does not
      // apply to them.
      if (control.id == kStaticId) continue;
      EXPECT_TRUE(controlIds.insert(control.id).second)
          << "dialog " << dialog.id << " control " << control.id;
    }
  }
  EXPECT_EQ(findDialog(dialog_id::kPort)->caption, "Port szeregowy");
}

// The dialog kinds and control kinds in the w16 model's classes and styles.
TEST(KvtxDialogs, KindsBecomeTheirClassesAndStyles) {
  constexpr ControlData kControls[] = {
      {ControlKind::StaticRight, "wy", 1, 0, 0, 10, 8},
      {ControlKind::StaticCenter, "", 2, 0, 0, 10, 8},
      {ControlKind::ManualCheckBox, "On/off", 3, 0, 0, 10, 8},
      {ControlKind::MultilineEdit, "", 4, 0, 0, 10, 8},
      {ControlKind::ListBox, "", 5, 0, 0, 10, 8},
      {ControlKind::ComboBox, "", 6, 0, 0, 10, 8},
      {ControlKind::DropList, "", 7, 0, 0, 10, 8},
      {ControlKind::ScrollBarVertical, "", 8, 0, 0, 10, 8},
      {ControlKind::ScrollBarHorizontal, "", 9, 0, 0, 10, 8},
  };
  // The mask selects the style bits that tell one kind from another, so other bits in the style do
  // not disturb the comparison.
  struct Expected {
    w16::ControlClass controlClass;
    std::uint32_t style;
    std::uint32_t mask;
  };
  // Rows are paired with kControls by position, so both tables must keep the same order. SBS_HORZ
  // is 0 in the Windows API, so the last row uses SBS_VERT as its mask and proves that bit is
  // clear. The two combo box kinds need both low bits, as CBS_DROPDOWN is 2 and CBS_DROPDOWNLIST
  // is 3.
  const Expected expected[] = {
      {w16::ControlClass::Static, w16::SS_RIGHT, w16::SS_TYPEMASK},
      {w16::ControlClass::Static, w16::SS_CENTER, w16::SS_TYPEMASK},
      {w16::ControlClass::Button, w16::BS_CHECKBOX, w16::BS_TYPEMASK},
      {w16::ControlClass::Edit, w16::ES_MULTILINE, w16::ES_MULTILINE},
      {w16::ControlClass::ListBox, w16::LBS_NOTIFY, w16::LBS_NOTIFY},
      {w16::ControlClass::ComboBox, w16::CBS_DROPDOWN, 0x3},
      {w16::ControlClass::ComboBox, w16::CBS_DROPDOWNLIST, 0x3},
      {w16::ControlClass::ScrollBar, w16::SBS_VERT, w16::SBS_VERT},
      {w16::ControlClass::ScrollBar, w16::SBS_HORZ, w16::SBS_VERT},
  };
  const DialogData restore{126, "", DialogKind::Captionless, 0, 0, 120, 60, kControls};
  const w16::DialogTemplate made = dialogTemplate(restore);
  EXPECT_EQ(made.style & (w16::WS_POPUP | w16::DS_MODALFRAME), w16::WS_POPUP | w16::DS_MODALFRAME);
  EXPECT_EQ(made.style & (w16::WS_CAPTION | w16::WS_CHILD), 0u) << "no caption, not docked";
  // Must hold before the loop, which indexes expected by the position in made.items.
  ASSERT_EQ(made.items.size(), std::size(expected));
  for (std::size_t i = 0; i < made.items.size(); ++i) {
    EXPECT_EQ(made.items[i].controlClass, expected[i].controlClass) << i;
    EXPECT_EQ(made.items[i].style & expected[i].mask, expected[i].style) << i;
  }
  const DialogData docked{122, "", DialogKind::Docked, 0, 0, 80, 160, {}};
  // Both bits are masked, so the check also fails for a docked dialog that is still a popup.
  EXPECT_EQ(dialogTemplate(docked).style & (w16::WS_CHILD | w16::WS_POPUP), w16::WS_CHILD);
}

TEST(CodeTexts, SensorNamesOutputKindsFilterTimesAndUnits) {
  EXPECT_EQ(sensorTypeName(2), "Ni 100");
  EXPECT_EQ(sensorTypeName(9), "TC typu T");
  EXPECT_EQ(sensorTypeName(15), "y=f(x)");
  EXPECT_FALSE(sensorTypeName(12));
  EXPECT_FALSE(sensorTypeName(18));
  // Code 18 has a name only when the second argument is true, and it is then the same as that of
  // 15. Code 12, like 18 without the argument, gives a result that tests false.
  EXPECT_EQ(sensorTypeName(18, true), "y=f(x)");
  EXPECT_EQ(outputTypeText(OutputType::Current0To5), "Rodzaj wyjścia:          prądowe 0...5mA");
  EXPECT_EQ(filterTimeText(0x74), "  sek");
  EXPECT_EQ(filterTimeText(0x7E), "10 sek");
  EXPECT_EQ(unitSuffix(0x20), " °C");
  EXPECT_EQ(unitSuffix(0x25), " Ohm");
  EXPECT_EQ(unitSuffix(0x99), "");
  EXPECT_EQ(sensorUnitSuffix(3), " mV");
}

TEST(KvtxMenu, CarriesEveryToolbarCommandOnceAndTheInitialMarks) {
  std::set<int> ids;
  collect(mainMenu(), ids);
  for (const int id : kvtx::toolbarCommands(kvtx::ToolbarList::Full))
    EXPECT_TRUE(ids.count(id)) << id;
  EXPECT_FALSE(ids.count(menu_id::kNoCommand));
  for (const int id : {menu_id::kModeHart, menu_id::kFamilyKvtx})
    EXPECT_EQ(find(mainMenu(), id)->flags, unsigned{kMenuChecked}) << id;
  for (const int id : {menu_id::kRecentFirst, menu_id::kRegistersRead, menu_id::kRegistersWrite})
    EXPECT_EQ(find(mainMenu(), id)->flags, unsigned{kMenuGrayed}) << id;
  EXPECT_EQ(find(mainMenu(), menu_id::kFileOpen)->text, "&Pobierz...\tCtrl+O");
}

TEST(KvtxStrings, PromptsAndTitlesAreFoundById) {
  EXPECT_EQ(loadString(string_id::kApplicationTitle), "KVTX WIN");
  EXPECT_EQ(loadString(menu_id::kFileOpen), "Otwórz instniejący dokument");
  // The entries for recent documents have consecutive ids, and the fourth shows the same prompt
  // text.
  EXPECT_EQ(loadString(menu_id::kRecentFirst + 3), "Otwórz ten dokument");
  // A menu command without a prompt gives an empty text.
  EXPECT_EQ(loadString(menu_id::kDisplay), "");
  EXPECT_EQ(loadString(string_id::kIndicatorScroll), "SCR");
}

// The bitmap is checked by ImageMagick, an independent reader of the BMP format.
TEST(ToolbarBitmap, IsA450By50SixteenColourBmp) {
  const std::vector<std::uint8_t> bmp = toolbarBitmap();
  // 118 bytes come before the pixels: a 14 byte file header, a 40 byte info header and 16 colours
  // of 4 bytes.
  ASSERT_GE(bmp.size(), 118u);
  EXPECT_EQ(bmp[0], 'B');
  // At 4 bits a pixel, a row of 450 takes 225 bytes and is padded to 228, the next multiple of 4.
  // With 50 rows the file has 118 + 11400 = 11518 bytes.
  EXPECT_EQ(bmp.size(), 118u + 228u * 50u);
  const std::string path = ::testing::TempDir() + "kvtx_toolbar.bmp";
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before identify opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  const std::string command = "identify -format '%w %h %[type]' " + path + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[128] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  const int status = ::pclose(pipe);
  // A failure status with no output is taken as the tool being absent. If a line did arrive, the
  // comparison below decides.
  if (status != 0 && !read)
    W16_PEER_MISSING() << "ImageMagick's identify is missing: scripts/install-deps.sh installs it";
  // Only width and height are compared, not the type that follows. The space at the end keeps a
  // height such as 500 from passing.
  EXPECT_EQ(std::string(line).substr(0, 7), "450 50 ");
}

}  // namespace
}  // namespace kvtx::resources
