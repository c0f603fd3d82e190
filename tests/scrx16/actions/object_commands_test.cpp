// The placement commands outside and inside definition blocks, and the items of a list text.
#include <gtest/gtest.h>

#include "scrx16/actions/dialog_placement.h"
#include "scrx16/actions/user_dialog.h"
#include "scrx16/actions/user_object_table.h"
#include "tests/scrx16/actions/actions_fixture.h"

namespace scrx16::testing {
namespace {

TEST_F(ActionsTest, PlacementCommandsSetTheBuiltInRuleOutsideAndTheObjectInside) {
  // The objects go with the tidy-up; the debugger hook looks at them before it.
  UserObject seen;
  interpreter->debugHook = [&] {
    if (const UserObject* card = interpreter->state<UserObjectTable>().Find("card")) seen = *card;
    return Interpreter::kRunLine;
  };
  EXPECT_EQ(run(scriptText({
                "CENTREDIALOG(1, 2)",
                "POSITIONDIALOG(40, 50)",
                R"(CREATECUECARD("CARD", 1, 2, 30, 40))",
                "  CENTREDIALOG()",
                "ENDOBJECT()",
                "SET %X% = 1",
            })),
            kOk);
  const DialogPlacement& placement = interpreter->state<DialogPlacement>();
  EXPECT_EQ(placement.xMode, 1);
  EXPECT_EQ(placement.yMode, 2);
  EXPECT_EQ(placement.x, 40);
  EXPECT_EQ(placement.y, 50);
  EXPECT_EQ(seen.kind, ObjectKind::CueCard);
  EXPECT_EQ(seen.xMode, 3);
  EXPECT_EQ(seen.yMode, 3);
  EXPECT_EQ(seen.border, 0);
  EXPECT_EQ(seen.height, 40);
}

TEST(ListItemsTest, SplitsAtBarsAndLineBreaksAndDropsATrailingEmptyPart) {
  using Items = std::vector<std::string>;
  EXPECT_EQ(ListItems(""), Items{});
  EXPECT_EQ(ListItems("a"), Items{"a"});
  EXPECT_EQ(ListItems("a|b|"), (Items{"a", "b"}));
  EXPECT_EQ(ListItems("a\nb\r\nc"), (Items{"a", "b", "c"}));
  EXPECT_EQ(ListItems("a\n|b"), (Items{"a", "", "b"}));
  EXPECT_EQ(ListItems("|"), Items{""});
}

}  // namespace
}  // namespace scrx16::testing
