/*
 * Double-buffered writing: submit() hands the filled buffer over through pending_, and run()
 * writes it on the thread, with mutex_ and changed_ ordering the two. pending_ stays set until the
 * write has ended, which is what submit() and finish() wait for.
 */
#include "w16/core/write_behind.h"

#include <system_error>

namespace w16 {

WriteBehind::WriteBehind(std::size_t bufferSize, Mode mode,
                         std::function<bool(const unsigned char*, std::size_t)> write)
    : write_(std::move(write)) {
  buffers_[0].resize(bufferSize);
  if (mode != Mode::Background) return;
  try {
    thread_ = std::thread([this] { run(); });
    buffers_[1].resize(bufferSize);
  } catch (const std::system_error&) {
    // No thread to be had: every hand-over writes at once.
  }
}

// A buffer already handed over is still written before the thread ends, but its result goes
// unreported unless finish() was called first.
WriteBehind::~WriteBehind() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void WriteBehind::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || pending_ != nullptr; });
    if (pending_ == nullptr) return;  // stopping with nothing to write
    const unsigned char* data = pending_;
    const std::size_t size = pendingSize_;
    // The write runs unlocked; pending_ still marks the buffer as taken.
    lock.unlock();
    const bool written = write_(data, size);
    lock.lock();
    if (!written) failed_ = true;
    pending_ = nullptr;
    changed_.notify_all();
  }
}

bool WriteBehind::submit(std::size_t size) {
  if (!thread_.joinable()) {
    if (!failed_ && !write_(buffers_[0].data(), size)) failed_ = true;
    return !failed_;
  }
  std::unique_lock lock(mutex_);
  // With nothing pending, the other buffer is free once next_ flips to it.
  changed_.wait(lock, [this] { return pending_ == nullptr; });
  if (failed_) return false;
  pending_ = buffers_[next_].data();
  pendingSize_ = size;
  next_ = 1 - next_;
  changed_.notify_all();
  return true;
}

bool WriteBehind::finish() {
  if (!thread_.joinable()) return !failed_;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return pending_ == nullptr; });
  return !failed_;
}

}  // namespace w16
