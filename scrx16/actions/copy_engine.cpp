#include "scrx16/actions/copy_engine.h"

#include <cstdio>
#include <vector>

#include "scrx16/actions/copy_window.h"
#include "setupsupport/date_time.h"
#include "setupsupport/file_object.h"
#include "setupsupport/files.h"
#include "w16/core/ansi_text.h"
#include "w16/core/dos_path.h"
#include "w16/core/files.h"
#include "w16/core/write_behind.h"

namespace scrx16 {

namespace {

constexpr long kBlock = 1024;
// The per-file gauge moves after every 41st block.
constexpr long kBlocksPerGaugeStep = 41;
// Blocks are read and written this many at a time; messages are let through between them.
// Larger writes are no faster, and on some hosts much slower.
constexpr long kBlocksPerTransfer = 256;

constexpr int kShared = w16::OF_SHARE_DENY_NONE;

std::string dateAndTime(setupsupport::TimeValue time) {
  const setupsupport::CalendarTime t = setupsupport::BreakTime(time);
  char text[64];
  std::snprintf(text, sizeof text, "Date: %02d/%02d/%d  Time: %02d:%02d:%02d\r\n", t.day, t.month,
                t.year, t.hour, t.minute, t.second);
  return text;
}

bool samePath(std::string_view source, std::string_view target) {
  if (w16::equalsNoCase(source, target)) return true;
  // Two spellings of one file on disk: copying would delete the source before reading it.
  const auto a = w16::resolveDosPath(source);
  const auto b = w16::resolveDosPath(target);
  std::error_code error;
  return a && b && std::filesystem::equivalent(*a, *b, error);
}

}  // namespace

Code CopyErrorId(int code) {
  switch (code) {
    case kCopyDone:
      return kOk;
    case kCopyNoSource:
      return kErrSourceNotFound;
    case kCopyCannotCreate:
      return kErrCreateTargetFailed;
    case kCopyNoSpace:
      return kErrNoSpaceOnTarget;
    case kCopySamePath:
      return kErrSameSourceAndTarget;
    case kCopyBadTarget:
      return kErrInvalidTargetName;
    case kCopyReadFailed:
      return kErrReadFailure;
    default:
      return kErrWriteFailure;
  }
}

CopyEngine::CopyEngine(Host& host, CopyWindow* window, const bool& stop)
    : host_(host), window_(window), stop_(stop) {}

int CopyEngine::BlockCopy(std::string_view pattern, std::string_view directory,
                          std::string_view target, CopyOptions options) {
  trace("BlockCopy: '" + std::string(pattern) + "'  '" + std::string(target) + "'\r\n");
  int code = kCopyDone;
  w16::FindData found;
  if (w16::FindFirst(pattern, w16::_A_NORMAL, found) != 0) code = kCopyNoSource;
  bool more = code == kCopyDone;
  while (more) {
    if (!found.name.starts_with(".")) {
      const std::string source = std::string(directory) + found.name;
      std::string path;
      if (!ValidateName(found.name, target, path)) {
        code = kCopyBadTarget;
      } else {
        code = FCopyFile(source, path, options.expand, options.append);
        if (code == kCopyDone && options.move && !stop_) w16::_unlink(source);
      }
    }
    more = code == kCopyDone && !stop_ && w16::FindNext(found) == 0;
  }
  trace("BlockCopy returning: '" + std::to_string(code) + "'\r\n");
  return code;
}

bool CopyEngine::ValidateName(std::string_view name, std::string_view target, std::string& path) {
  auto usable = [](const std::string& candidate) {
    const bool exists = setupsupport::FileExists(candidate);
    const w16::HFILE file =
        exists ? w16::_lopen(candidate, w16::OF_READ | kShared) : w16::_lcreat(candidate, 0);
    if (file == w16::HFILE_ERROR) return false;
    w16::_lclose(file);
    return true;
  };
  path = std::string(target);
  if (usable(path)) return true;
  path = setupsupport::AppendBackslash(target) + std::string(name);
  return usable(path);
}

int CopyEngine::FCopyFile(std::string_view sourceView, std::string_view targetView, bool expand,
                          bool append) {
  const std::string source(sourceView);
  const std::string target(targetView);
  auto finish = [this](int code) {
    trace("  FCopyFile returning: '" + std::to_string(code) + "'\r\n");
    return code;
  };
  if (samePath(source, target)) return finish(kCopySamePath);
  if (window_) window_->showFiles(source, target);
  const bool decompress = expand && !append;

  setupsupport::TimeValue stamp = 0;
  {
    setupsupport::FileObject plain;
    if (!plain.Open(source, w16::OF_READ | kShared)) return finish(kCopyNoSource);
    stamp = plain.GetDateTime().value_or(0);
  }
  trace("Source File: " + source + "  " + dateAndTime(stamp));

  // A file that is not compressed is read plainly even when expanding was asked for, so that
  // the host can copy it itself.
  setupsupport::LzFileObject in;
  if (decompress && !in.Open(source, w16::OF_READ | kShared)) return finish(kCopyNoSource);
  const bool expands = in.Expands();
  if (!expands && !in.FileObject::Open(source, w16::OF_READ | kShared))
    return finish(kCopyNoSource);
  const long length = in.Size();
  if (length < 0) return finish(kCopyReadFailed);
  const long neededK = (length + kBlock - 1) / kBlock;
  trace("  File Length: " + std::to_string(length) + " bytes, " + std::to_string(neededK) +
        "K bytes, target Space (");

  const bool perFile = window_ && window_->perFileMode();
  if (perFile) {
    window_->gauge().SetTotal(static_cast<std::int32_t>(length));
    window_->gauge().SetPosition(0);
  }

  w16::_dos_setfileattr(target, w16::_A_NORMAL);
  if (!append) w16::_unlink(target);
  const std::int64_t freeK = setupsupport::FreeDiskSpace(target, true);
  trace("Disk Space: '" + target + "' = " + std::to_string(freeK) + "K bytes - ");
  if (freeK < neededK) {
    trace("not enough!\r\n");
    return finish(kCopyNoSpace);
  }
  trace("Ok, Copying\r\n");

  setupsupport::FileObject out;
  const long appendAt =
      append && out.Open(target, w16::OF_READWRITE | kShared) ? out.Seek(0, 2) : -1;
  const bool created = appendAt < 0;
  if (created && !out.Create(target, w16::OF_READWRITE | kShared)) return finish(kCopyCannotCreate);

  const int code = CopyBody(in, out, length, expands, created ? 0 : appendAt);

  trace("Setting Target File: " + target + "  " + dateAndTime(stamp));
  // A file that was stopped or could not be read or written whole is not left under its name:
  // a new target goes, an appended one is cut back to what it held before.
  const bool incomplete = code != kCopyDone || stop_;
  if (incomplete && !created && out.Seek(appendAt, 0) == appendAt) out.Truncate();
  out.SetDateTime(stamp);
  out.Close();
  w16::_dos_setfileattr(target, w16::_A_NORMAL);
  if (!incomplete && window_ && !perFile)
    window_->gauge().SetPosition(window_->gauge().position() + 1);
  if (incomplete && created) w16::_unlink(target);
  return finish(code);
}

int CopyEngine::CopyBody(setupsupport::LzFileObject& in, setupsupport::FileObject& out, long length,
                         bool expands, long targetStart) {
  // Whole blocks while more than one block remains, then the rest in one piece. Blocks go in
  // transfers of many at a time; the stop flag can only change while messages are let through.
  // A plain file is copied by the host's kernel; an expanding copy writes one transfer while it
  // expands the next.
  const long wholeBlocks = length > 0 ? (length - 1) / kBlock : 0;
  const long transferSize = std::min(kBlock * kBlocksPerTransfer, std::max(length, 1L));
  const auto mode = expands && wholeBlocks > kBlocksPerTransfer ? w16::WriteBehind::Mode::Background
                                                                : w16::WriteBehind::Mode::AtOnce;
  w16::WriteBehind writer(static_cast<std::size_t>(transferSize), mode,
                          [&out](const unsigned char* data, std::size_t size) {
                            return out.Write(data, size) == static_cast<long>(size);
                          });
  long blocks = 0;
  // Messages go through before each transfer of whole blocks, and between its read and its
  // write when it has both; the rest follows without.
  auto transfer = [&](long bytes, bool letMessagesThrough) {
    if (letMessagesThrough) host_.pumpMessages();
    if (!expands) {
      if (w16::copyFileRange(in.Handle(), out.Handle(), static_cast<std::size_t>(bytes)) == bytes)
        return kCopyDone;
      // Read and write instead, which tells a read error from a write error.
      in.Seek(blocks * kBlock, 0);
      out.Seek(targetStart + blocks * kBlock, 0);
    }
    if (in.Read(writer.buffer(), static_cast<std::size_t>(bytes)) != bytes) return kCopyReadFailed;
    if (letMessagesThrough) host_.pumpMessages();
    return writer.submit(static_cast<std::size_t>(bytes)) ? kCopyDone : kCopyWriteFailed;
  };

  const bool perFile = window_ && window_->perFileMode();
  int code = kCopyDone;
  while (blocks < wholeBlocks && code == kCopyDone && !stop_) {
    const long count = std::min(kBlocksPerTransfer, wholeBlocks - blocks);
    code = transfer(count * kBlock, true);
    if (code != kCopyDone) break;
    const long before = blocks;
    blocks += count;
    if (perFile)
      for (long step = before / kBlocksPerGaugeStep + 1; step <= blocks / kBlocksPerGaugeStep;
           ++step)
        window_->gauge().SetPosition(
            static_cast<std::int32_t>(step * kBlocksPerGaugeStep * kBlock));
  }
  host_.pumpMessages();
  if (code == kCopyDone && !stop_) {
    const long rest = length - blocks * kBlock;
    if (rest > 0) code = transfer(rest, false);
    if (perFile && code == kCopyDone)
      window_->gauge().SetPosition(static_cast<std::int32_t>(length));
  }
  if (!writer.finish() && code == kCopyDone) code = kCopyWriteFailed;
  return code;
}

}  // namespace scrx16
