#pragma once
// The transcript of a run: one line per visible effect, stamped with the clock. It goes to the
// file named by W16_TRANSCRIPT (opened on first use, truncated; /dev/stdout, /dev/stderr and
// /dev/fd/N are the run's own outputs and are appended to, never truncated), or to a sink a
// test installs.
// Every layer writes to it through this one function, so lines from the UI model, the serial
// line and the programs interleave in the order they happened.

#include <functional>
#include <string>
#include <string_view>

namespace w16::transcript {

// True when a file or a sink receives the lines (callers may skip building costly text).
bool enabled();

// Writes "<time> <text>" as one line; <time> is the clock's milliseconds, right-aligned in
// eight columns. `text` must not contain a line break.
void write(std::string_view text);

// Replaces the destination for the rest of the run (a test's capture); an empty function goes
// back to W16_TRANSCRIPT.
using Sink = std::function<void(std::string_view line)>;
void setSink(Sink sink);

// Formats bytes as upper-case hex pairs separated by blanks: "82 00 00 00 00".
std::string hexBytes(const unsigned char* data, std::size_t size);

}  // namespace w16::transcript
