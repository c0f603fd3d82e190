// SETUP run from a distribution disk on drive A: of a fresh root, headless, for each case
// folder under cases/ (tests/setup/case_runner.h): its messages, what it copies, the
// interpreter's command line and the wait for the interpreter to close its window.

#include <gtest/gtest.h>

#include "tests/setup/case_runner.h"

namespace {

const std::filesystem::path kCases = std::filesystem::path(W16_TEST_DIR) / "cases";

class SetupProcess : public ::testing::TestWithParam<std::string> {};

TEST_P(SetupProcess, MatchesGoldenFiles) { installer::testing::runGoldenCase(kCases / GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, SetupProcess,
                         ::testing::ValuesIn(installer::testing::caseNames(kCases)),
                         [](const auto& info) { return info.param; });

}  // namespace
