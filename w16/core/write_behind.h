#pragma once
// Writes of a copy that go on while the next piece is read: a thread of its own writes one
// buffer while the caller fills the other. The caller gets each buffer back only once its
// write has ended, and hears of a failed write at the next hand-over or at the end. Without
// the thread (a small file, or none could be started) each hand-over writes at once.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace w16 {

class WriteBehind {
 public:
  enum class Mode { Background, AtOnce };
  // `write` writes the bytes and returns whether all of them were written.
  WriteBehind(std::size_t bufferSize, Mode mode,
              std::function<bool(const unsigned char*, std::size_t)> write);
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // The buffer to fill next (not being written).
  unsigned char* buffer() { return buffers_[next_].data(); }
  // Starts writing the first `size` bytes of buffer(); false when an earlier write failed.
  bool submit(std::size_t size);
  // Waits for the write under way; false when any write failed.
  bool finish();

 private:
  void run();

  std::function<bool(const unsigned char*, std::size_t)> write_;
  std::vector<unsigned char> buffers_[2];
  int next_ = 0;

  std::mutex mutex_;
  std::condition_variable changed_;
  const unsigned char* pending_ = nullptr;  // the buffer handed over, until its write ends
  std::size_t pendingSize_ = 0;
  bool failed_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace w16
