#pragma once
// Saving what a window holds into a file the user names: the Save As dialog, then the file
// (written through a new file and a rename); a file that cannot be written says so in a box.

#include <cstdint>
#include <functional>
#include <string>

#include "w16/ui/window.h"

namespace kvtx {

struct SaveFileRequest {
  std::string filter;     // "Pliki CSV (*.csv)|*.csv||"
  std::string extension;  // ".csv"
  std::string fileName;   // the name offered: "TREND.CSV"
  w16::Window* owner = nullptr;
};

// False when the user cancelled or the file could not be written.
bool saveFileAs(const SaveFileRequest& request, const std::function<std::string()>& contents);

// The local time (ms since 1970) of clock time 0: the local time of a clock time t is this + t.
std::int64_t localTimeOfClockStart();

}  // namespace kvtx
