#include "kvtx/shell/frame_export.h"

#include "w16/core/atomic_file.h"
#include "w16/core/clock.h"
#include "w16/core/dos_path.h"
#include "w16/core/local_time.h"
#include "w16/ui/commondialog.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {

namespace {

constexpr std::string_view kCannotWrite = "Nie można zapisać pliku.";

}  // namespace

w16::Status writeCapture(const std::string& path, std::span<const CapturedFrame> frames) {
  const std::int64_t localStart = w16::localMilliseconds() - w16::clock().now();
  return w16::replaceFileContents(path, pcapFile(frames, localStart));
}

bool exportCapture(std::span<const CapturedFrame> frames, w16::Window* owner) {
  w16::FileDialogRequest request;
  request.mode = w16::FileDialogMode::Save;
  request.filter = "Pliki pcap (*.pcap)|*.pcap||";
  request.defaultExtension = ".pcap";
  request.fileName = "RAMKI.PCAP";
  request.owner = owner;
  const auto chosen = w16::GetSaveFileName(request);
  if (!chosen) return false;
  const auto host = w16::resolveDosPath(*chosen);
  if (!host || !writeCapture(host->string(), frames)) {
    w16::frameworkMessageBox(kCannotWrite, w16::MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

}  // namespace kvtx
