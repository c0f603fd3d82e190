#pragma once
// Exporting a connection's frames as a capture file (kvtx/link/frame_capture.h): the Save As
// dialog ("RAMKI.PCAP"), then the file; or straight into a file the batch commands name.

#include <span>
#include <string>

#include "kvtx/link/frame_capture.h"
#include "w16/core/result.h"
#include "w16/ui/window.h"

namespace kvtx {

// The capture of `frames` into the host file `path`, their times from the local time of the run.
w16::Status writeCapture(const std::string& path, std::span<const CapturedFrame> frames);

// Asks for the file and writes it; false when cancelled or not written.
bool exportCapture(std::span<const CapturedFrame> frames, w16::Window* owner);

}  // namespace kvtx
