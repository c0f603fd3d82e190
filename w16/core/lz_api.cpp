// The Windows-named LZ calls: a handle table over w16::lz::File.

#include <cstring>
#include <limits>
#include <map>
#include <mutex>

#include "w16/core/dos_path.h"
#include "w16/core/lz.h"

namespace w16 {

namespace {

// Handles of the expansion library start above the DOS file handles.
constexpr int kFirstHandle = 0x400;
constexpr int kAccessMask = 0x0003;  // OF_READ, OF_WRITE, OF_READWRITE

// One mutex guards the map and stays locked while an action runs, so LZClose cannot destroy a file
// in the middle of a read. Calls on different handles wait for each other too.
class HandleTable {
 public:
  int add(lz::File file) {
    std::lock_guard lock(mutex_);
    // Takes the lowest free number, so closed handles are reused: with 0x400 closed and 0x401
    // open, the next file gets 0x400.
    int handle = kFirstHandle;
    while (files_.contains(handle)) ++handle;
    files_.emplace(handle, std::move(file));
    return handle;
  }
  // Runs `action` on the file of `handle`, or returns LZERROR_BADINHANDLE.
  template <class Action>
  auto with(int handle, Action action) -> decltype(action(std::declval<lz::File&>())) {
    // The mutex is not recursive: an action must not call back into the table.
    std::lock_guard lock(mutex_);
    const auto found = files_.find(handle);
    if (found == files_.end()) return LZERROR_BADINHANDLE;
    return action(found->second);
  }
  void remove(int handle) {
    std::lock_guard lock(mutex_);
    // An unknown or already closed handle erases nothing.
    files_.erase(handle);
  }

 private:
  std::mutex mutex_;
  std::map<int, lz::File> files_;
};

HandleTable& handles() {
  static HandleTable table;
  return table;
}

}  // namespace

HFILE LZOpenFile(std::string_view fileName, int style) {
  if ((style & kAccessMask) != OF_READ) return LZERROR_BADINHANDLE;
  const auto host = resolveDosPath(fileName);
  if (!host) return LZERROR_BADINHANDLE;
  lz::OpenFailure failure = lz::OpenFailure::CannotOpen;
  auto file = lz::File::open(*host, &failure);
  if (!file) {
    switch (failure) {
      case lz::OpenFailure::CannotOpen:
        return LZERROR_BADINHANDLE;
      case lz::OpenFailure::UnknownMethod:
        return LZERROR_UNKNOWNALG;
      case lz::OpenFailure::ReadError:
      case lz::OpenFailure::Truncated:
        return LZERROR_READ;
    }
  }
  return handles().add(std::move(file.value()));
}

int LZRead(HFILE handle, void* buffer, int count) {
  return handles().with(handle, [&](lz::File& file) -> int {
    // Runs only for a known handle, so a bad handle is reported ahead of a bad count. A null
    // buffer is accepted for zero bytes.
    if (count < 0 || (buffer == nullptr && count > 0)) return LZERROR_BADVALUE;
    auto read = file.read({static_cast<std::uint8_t*>(buffer), static_cast<std::size_t>(count)});
    return read ? static_cast<int>(*read) : LZERROR_READ;
  });
}

long LZSeek(HFILE handle, long offset, int origin) {
  return handles().with(handle, [&](lz::File& file) -> long {
    if (origin < 0 || origin > 2) return LZERROR_BADVALUE;
    // Kept because the seek moves the file before the result can be checked: a plain file sent to
    // 3000000000 is put back here and the call fails.
    const std::uint64_t before = file.position();
    auto moved = file.seek(offset, static_cast<lz::Origin>(origin));
    if (!moved) return LZERROR_BADVALUE;
    if (*moved > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      (void)file.seek(static_cast<std::int64_t>(before), lz::Origin::Start);
      return LZERROR_BADVALUE;
    }
    return static_cast<long>(*moved);
  });
}

void LZClose(HFILE handle) { handles().remove(handle); }

}  // namespace w16
