#pragma once
// Wave sounds of the setup programs. The machine has no sound device: a played sound is a line
// of the transcript, so runs and tests see what would have been heard.

#include <string>
#include <string_view>

namespace setupsupport {

// The file with its extension replaced by ".WAV" (appended when it has none); when that file
// exists it is played without the default sound, asynchronously when `async` is set, and the
// result is true. False (nothing played) when it does not exist.
bool PlayWave(std::string_view file, bool async);
// Stops a sound that is playing.
void StopSound();

// "C:\SOUNDS\DING.XYZ" -> "C:\SOUNDS\DING.WAV", "C:\DING" -> "C:\DING.WAV".
std::string WaveFileName(std::string_view file);

}  // namespace setupsupport
