#pragma once
// Tests that talk to an outside program, one scripts/install-deps.sh installs from Debian.
// Without that program such a test skips and says how to get it; under CI (CI set in the
// environment, as the CI run sets it) it fails instead, so a missing install step never
// hides behind a green run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace w16::testing {

inline bool runningUnderCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0' && std::string_view(ci) != "0" &&
         std::string_view(ci) != "false";
}

inline const char* peerMissingNote() {
  return runningUnderCi() ? "CI is set, so a missing peer fails the test:" : "";
}

}  // namespace w16::testing

// Used as GTEST_SKIP() is, in a test body or SetUp, and returns from it the same way:
//   W16_PEER_MISSING() << "msexpand missing: install the Debian package mscompress";
#define W16_PEER_MISSING()                                                               \
  return ::testing::internal::AssertHelper(                                              \
             ::w16::testing::runningUnderCi() ? ::testing::TestPartResult::kFatalFailure \
                                              : ::testing::TestPartResult::kSkip,        \
             __FILE__, __LINE__, ::w16::testing::peerMissingNote()) = ::testing::Message()
