#pragma once
// The counters behind the missing-reply rules that need one: "count and blank" (the live
// display), "limited attempts" (recognition) and "verify and repeat" (programming). The other
// rules ("repeat", "give up") are plain outcomes of a read step.

#include "kvtx/link/reply.h"

namespace kvtx {

// "count and blank": consecutive missing replies (a reply of a wrong length does not count).
class MissCounter {
 public:
  // Returns the count after this read: 0 after a good reply, one more after a missing one,
  // unchanged after a reply of a wrong length.
  int record(const Reply& reply) {
    if (reply.accepted())
      misses_ = 0;
    else if (reply.missing())
      ++misses_;
    return misses_;
  }
  void reset() { misses_ = 0; }
  int misses() const { return misses_; }
  bool blank() const { return misses_ > kBlankAfter; }
  bool giveUp() const { return misses_ > kGiveUpAfter; }
  static constexpr int kBlankAfter = 3;
  static constexpr int kGiveUpAfter = 6;

 private:
  int misses_ = 0;
};

// "limited attempts": a one-shot request tried a fixed number of times.
class AttemptCounter {
 public:
  explicit AttemptCounter(int limit) : limit_(limit) {}
  void reset() { attempts_ = 0; }
  // Counts one failed attempt; true when attempts are left.
  bool failed() { return ++attempts_ < limit_; }
  int attempts() const { return attempts_; }

 private:
  int limit_;
  int attempts_ = 0;
};
inline constexpr int kRecognitionAttempts = 5;
inline constexpr int kRecognitionRetryDelay = 200;

// "verify and repeat": a written block sent again while its check fails, at most `limit` sends;
// the error flag stays set when the last send failed too.
class RepeatBudget {
 public:
  explicit RepeatBudget(int limit) : limit_(limit) {}
  void begin() { sends_ = 1; }
  // The check passed: the flag is cleared.
  void passed() { failed_ = false; }
  // The check failed: true when the block is to be sent again.
  bool retry() {
    failed_ = true;
    if (sends_ >= limit_) return false;
    ++sends_;
    return true;
  }
  bool failedBlock() const { return failed_; }
  int sends() const { return sends_; }

 private:
  int limit_;
  int sends_ = 0;
  bool failed_ = false;
};

}  // namespace kvtx
