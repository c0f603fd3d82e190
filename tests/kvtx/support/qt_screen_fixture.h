#pragma once
// A kvtx window on the Qt view of the offscreen platform, on the virtual clock, in a fresh root
// with the program's templates: what a picture test or a test of the widgets starts from.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "resources/kvtx/kvtx_resources.h"
#include "tests/support/temp_root.h"
#include "w16/core/clock.h"
#include "w16/core/root.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/ui.h"

namespace kvtx::testing {

class QtScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w16::ensureRoot().ok());
    ::unsetenv("W16_UI");  // the Qt view, on the offscreen platform
    w16::setClock(std::make_unique<w16::VirtualClock>());
    ASSERT_TRUE(w16::qt::installQtView());
    resources::registerResources();
  }
  void TearDown() override { w16::ui::installView(nullptr); }
  w16::qt::QtView& view() { return static_cast<w16::qt::QtView&>(w16::ui::view()); }

  w16::testing::TempRoot root;
};

}  // namespace kvtx::testing
