#pragma once
// The engine fixture with the installation commands installed, as the program has them.

#include "scrx16/actions/actions.h"
#include "tests/scrx16/engine/engine_fixture.h"

namespace scrx16::testing {

class ActionsTest : public EngineTest {
 protected:
  ActionsTest() { InstallActions(*interpreter); }
};

}  // namespace scrx16::testing
