#include "w16/core/transcript.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "w16/core/clock.h"
#include "w16/core/environment.h"

namespace w16::transcript {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct Destination {
  Sink sink;
  std::unique_ptr<std::FILE, FileCloser> file;
  bool fileTried = false;
};

Destination& destination() {
  static Destination instance;
  return instance;
}

// The descriptor a name like /dev/stdout or /dev/fd/3 stands for, or -1.
int inheritedDescriptor(std::string_view name) {
  if (name == "/dev/stdout") return 1;
  if (name == "/dev/stderr") return 2;
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!name.starts_with(prefix)) continue;
    int descriptor = 0;
    const std::string_view digits = name.substr(prefix.size());
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), descriptor);
    if (error == std::errc() && end == digits.data() + digits.size()) return descriptor;
  }
  return -1;
}

// A file of its own is created or truncated; an output the run inherited (standard output
// redirected to a log, a pipe) is appended to through a copy of its descriptor, so that what was
// written there before the transcript (install and build lines) stays.
std::FILE* openTranscript(const char* name) {
  const int inherited = inheritedDescriptor(name);
  if (inherited < 0) return std::fopen(name, "wb");
  const int copy = ::dup(inherited);
  if (copy < 0) return nullptr;
  std::FILE* file = ::fdopen(copy, "ab");
  if (file == nullptr) ::close(copy);
  return file;
}

std::FILE* transcriptFile() {
  auto& target = destination();
  if (!target.fileTried) {
    target.fileTried = true;
    const std::optional<std::string> name = runtimeSetting("W16_TRANSCRIPT");
    if (name && !name->empty()) target.file.reset(openTranscript(name->c_str()));
  }
  return target.file.get();
}

}  // namespace

bool enabled() { return destination().sink || transcriptFile() != nullptr; }

void write(std::string_view text) {
  auto& target = destination();
  if (!target.sink && transcriptFile() == nullptr) return;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%8lld ", static_cast<long long>(clock().now()));
  std::string line = stamp;
  line.append(text);
  if (target.sink) {
    target.sink(line);
    return;
  }
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), target.file.get());
  std::fflush(target.file.get());
}

void setSink(Sink sink) { destination().sink = std::move(sink); }

std::string hexBytes(const unsigned char* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(size * 3);
  for (std::size_t i = 0; i < size; ++i) {
    if (i != 0) text.push_back(' ');
    text.push_back(kDigits[data[i] >> 4]);
    text.push_back(kDigits[data[i] & 0x0F]);
  }
  return text;
}

}  // namespace w16::transcript
