/*
 * Turns requests to play or stop a wave sound into transcript lines, after checking that the wave
 * file exists.
 */
#include "setupsupport/sound.h"

#include "setupsupport/files.h"
#include "w16/core/transcript.h"

namespace setupsupport {

std::string WaveFileName(std::string_view file) {
  const std::size_t slash = file.find_last_of("\\:");
  const std::size_t dot = file.rfind('.');
  // A dot counts only after the last separator: "C:\A.B\DING" becomes "C:\A.B\DING.WAV", not
  // "C:\A.WAV".
  const bool hasExtension =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  return std::string(hasExtension ? file.substr(0, dot) : file) + ".WAV";
}

bool PlayWave(std::string_view file, bool async) {
  const std::string wave = WaveFileName(file);
  if (!FileExists(wave)) return false;
  w16::transcript::write("sound play " + wave + (async ? " async" : " sync"));
  return true;
}

void StopSound() { w16::transcript::write("sound stop"); }

}  // namespace setupsupport
