#include "w16/core/transcript.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "w16/core/clock.h"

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

std::FILE* transcriptFile() {
  auto& target = destination();
  if (!target.fileTried) {
    target.fileTried = true;
    const char* name = std::getenv("W16_TRANSCRIPT");
    if (name != nullptr && *name != '\0') target.file.reset(std::fopen(name, "wb"));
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
