/*
 * Builds a pcap image of captured frames in memory and stores it, either directly under a given
 * path or through the Save As dialog, with the same bytes in both cases.
 */
#include "kvtx/shell/frame_export.h"

#include "kvtx/shell/save_file_as.h"
#include "w16/core/atomic_file.h"

namespace kvtx {

namespace {

std::string captureBytes(std::span<const CapturedFrame> frames) {
  const std::vector<std::uint8_t> bytes = pcapFile(frames, localTimeOfClockStart());
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

w16::Status writeCapture(const std::string& path, std::span<const CapturedFrame> frames) {
  return w16::replaceFileContents(path, captureBytes(frames));
}

bool exportCapture(std::span<const CapturedFrame> frames, w16::Window* owner) {
  // The content is passed as a function that refers to the caller's frames.
  return saveFileAs({"Pliki pcap (*.pcap)|*.pcap||", ".pcap", "RAMKI.PCAP", owner},
                    [&] { return captureBytes(frames); });
}

}  // namespace kvtx
