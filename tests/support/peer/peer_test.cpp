// A test whose outside program is missing skips with its reason, but fails under CI.
#include "tests/support/peer.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The macro expands to a return of a void expression, so it needs a function returning void and
// cannot stand in reported, which returns a result.
void peerMissing() { W16_PEER_MISSING() << "socat is missing: install it"; }

// What reporting a missing peer records, with CI set to `ci` (null: unset).
::testing::TestPartResult reported(const char* ci) {
  const char* old = std::getenv("CI");
  // Copied before CI is changed, because setenv may invalidate the pointer from getenv; nullopt
  // keeps an unset variable apart from an empty one when it is restored.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  if (ci != nullptr)
    ::setenv("CI", ci, 1);
  else
    ::unsetenv("CI");
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter capture(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    // The skip or failure goes into results rather than to the running test. The capture ends with
    // this block, so the expectation on the count below is reported normally.
    peerMissing();
  }
  if (saved)
    ::setenv("CI", saved->c_str(), 1);
  else
    ::unsetenv("CI");
  EXPECT_EQ(results.size(), 1);
  return results.GetTestPartResult(0);
}

TEST(PeerMissing, SkipsWithItsReasonOutsideCiAndFailsUnderCi) {
  // An empty value and false behave like an unset CI and skip; true and 1 fail.
  const struct {
    const char* ci;
    ::testing::TestPartResult::Type type;
    const char* message;
  } cases[] = {
      {nullptr, ::testing::TestPartResult::kSkip, "socat is missing: install it"},
      {"", ::testing::TestPartResult::kSkip, "socat is missing: install it"},
      {"false", ::testing::TestPartResult::kSkip, "socat is missing: install it"},
      {"true", ::testing::TestPartResult::kFatalFailure,
       "CI is set, so a missing peer fails the test:\nsocat is missing: install it"},
      {"1", ::testing::TestPartResult::kFatalFailure,
       "CI is set, so a missing peer fails the test:\nsocat is missing: install it"},
  };
  for (const auto& c : cases) {
    const auto result = reported(c.ci);
    const std::string ci = c.ci ? c.ci : "(unset)";
    EXPECT_EQ(result.type(), c.type) << "CI=" << ci;
    EXPECT_EQ(std::string(result.message()), c.message) << "CI=" << ci;
  }
}

}  // namespace
