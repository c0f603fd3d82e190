#pragma once
// A fresh model for each test: a virtual clock at 0, a headless view with the test's UI script,
// and the transcript captured into `lines`.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "w16/core/clock.h"
#include "w16/core/transcript.h"
#include "w16/ui/constants.h"
#include "w16/ui/dialog_template.h"
#include "w16/ui/headless_view.h"
#include "w16/ui/ui.h"
#include "w16/ui/ui_script.h"

namespace w16::testing {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A headless run that ends inside a test is a failure, unless the test expects it.
    HeadlessView::setExitFunction([](int status) {
      std::fprintf(stderr, "the headless run ended (status %d) where the test did not expect it\n",
                   status);
      std::_Exit(97);
    });
    setClock(std::make_unique<VirtualClock>());
    transcript::setSink([this](std::string_view line) { lines.emplace_back(line); });
    useScript("");
  }
  void TearDown() override {
    transcript::setSink({});
    ui::installView(nullptr);
  }

  // For death tests that end the run on purpose.
  static void allowRunEnd() { HeadlessView::setExitFunction(nullptr); }

  void useScript(std::string_view text) {
    auto parsed = parseUiScript(text);
    ASSERT_TRUE(parsed) << parsed.error();
    ui::installView(std::make_unique<HeadlessView>(*parsed));
  }

  // A transcript line as written at `time` ms.
  static std::string at(long long time, std::string_view text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%8lld ", time);
    return stamp + std::string(text);
  }

  // The captured lines that start with one of the given words after the time stamp.
  std::vector<std::string> linesOf(std::initializer_list<std::string_view> words) const {
    std::vector<std::string> result;
    for (const std::string& line : lines) {
      const std::string_view text = std::string_view(line).substr(9);
      for (const std::string_view word : words)
        if (text.substr(0, word.size()) == word) result.push_back(line);
    }
    return result;
  }

  std::vector<std::string> lines;

 public:
  // A dialog of 200 x 100 units in 8 point "MS Sans Serif" with the given controls.
  static DialogTemplate dialogWith(std::vector<DialogItemTemplate> items,
                                   std::string caption = "Test") {
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dialog.rect = {10, 10, 200, 100};
    dialog.caption = std::move(caption);
    dialog.fontFace = "MS Sans Serif";
    dialog.fontSize = 8;
    dialog.items = std::move(items);
    return dialog;
  }
  static DialogItemTemplate item(ControlClass controlClass, int id, std::uint32_t style,
                                 std::string text = {}) {
    return {controlClass, WS_CHILD | WS_VISIBLE | style, id, {5, 5, 50, 14}, std::move(text)};
  }
};

}  // namespace w16::testing
