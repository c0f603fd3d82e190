// UNSETUP run on a root with installed applications, headless, for each case folder under
// cases/ (tests/setup/case_runner.h): the choice from UNSETUP.INI, its checks and messages, the
// interpreter's run on the de-install script and the clean-up that follows.

#include <gtest/gtest.h>

#include "tests/setup/case_runner.h"

namespace {

const std::filesystem::path kCases = std::filesystem::path(W16_TEST_DIR) / "cases";

class UnsetupProcess : public ::testing::TestWithParam<std::string> {};

TEST_P(UnsetupProcess, MatchesGoldenFiles) {
  installer::testing::runGoldenCase(kCases / GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsetupProcess,
                         ::testing::ValuesIn(installer::testing::caseNames(kCases)),
                         [](const auto& info) { return info.param; });

}  // namespace
