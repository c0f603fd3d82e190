#pragma once
// A fresh W16_ROOT for one test: created empty in the system's temporary folder, set in the
// environment for the test's lifetime, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace w16::testing {

class TempRoot {
 public:
  TempRoot() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("w16-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
    if (const char* old = std::getenv("W16_ROOT")) previous_ = old;
    ::setenv("W16_ROOT", path_.c_str(), 1);
  }
  ~TempRoot() {
    if (previous_.empty())
      ::unsetenv("W16_ROOT");
    else
      ::setenv("W16_ROOT", previous_.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path driveC() const { return path_ / "drive_c"; }

 private:
  std::filesystem::path path_;
  std::string previous_;
};

}  // namespace w16::testing
