/*
 * Wraps a kernel file handle and adds CR LF lines, file dates and truncation. Size, ReadLine and
 * WriteLine work through the virtual Read, Write and Seek, so in an LzFileObject opened for
 * reading they act on the expanded data. That class keeps an lz::File for such opens and leaves
 * handle_ at -1; without one it falls back to the base class. The free ReadLine and WriteLine use
 * the same line code on raw handles.
 */
#include "setupsupport/file_object.h"

#include <cstring>
#include <functional>

#include "w16/core/dos_path.h"
#include "w16/core/files.h"
#include "w16/core/lz.h"

namespace setupsupport {

FileObject::~FileObject() { FileObject::Close(); }

bool FileObject::Create(std::string_view path, int mode) {
  Close();
  const w16::HFILE created = w16::_lcreat(path, 0);
  if (created == w16::HFILE_ERROR) return false;
  w16::_lclose(created);
  return Open(path, mode);
}

bool FileObject::Open(std::string_view path, int mode) {
  Close();
  handle_ = w16::_lopen(path, mode);
  if (handle_ == w16::HFILE_ERROR) return false;
  open_ = true;
  // Kept after Close and after a failed Open, so Path() may name a file that is no longer open.
  path_ = std::string(path);
  return true;
}

void FileObject::Close() {
  if (open_) w16::_lclose(handle_);
  open_ = false;
  handle_ = -1;
}

long FileObject::Read(void* buffer, std::size_t count) {
  return open_ ? w16::_lread(handle_, buffer, count) : -1;
}

long FileObject::Write(const void* buffer, std::size_t count) {
  if (!open_) return -1;
  if (count == 0) return 0;  // a zero-byte _lwrite would truncate
  return w16::_lwrite(handle_, buffer, count);
}

long FileObject::Seek(long offset, int origin) {
  return open_ ? w16::_llseek(handle_, offset, origin) : -1;
}

long FileObject::Size() {
  // The current position is taken first so that it can be restored; a caller may ask for the size
  // between two reads.
  const long position = Seek(0, 1);
  if (position < 0) return -1;
  const long size = Seek(0, 2);
  Seek(position, 0);
  return size;
}

namespace {

// Reads the bytes up to CR LF through `read` and leaves the position after them with `seek`.
template <class ReadFn, class SeekFn>
std::optional<std::string> readLineWith(ReadFn read, SeekFn seek, std::size_t maxLength) {
  // Chunks run past the line end, so the position is put back from this start: with start 100 and
  // a line of 3 bytes the next read begins at 105.
  const long start = seek(0, 1);
  if (start < 0) return std::nullopt;
  std::string line;
  char chunk[512];
  bool any = false;
  while (line.size() < maxLength + 1) {
    const long got = read(chunk, sizeof chunk);
    if (got <= 0) break;
    any = true;
    const std::size_t before = line.size();
    line.append(chunk, static_cast<std::size_t>(got));
    // A CR LF that starts in the bytes just read (or straddles the previous chunk).
    const std::size_t end = line.find("\r\n", before == 0 ? 0 : before - 1);
    // A CR LF beyond maxLength does not count; the line is cut below instead.
    if (end != std::string::npos && end <= maxLength) {
      line.resize(end);
      seek(start + static_cast<long>(end + 2), 0);
      return line;
    }
  }
  // Tells the end of the file from an empty line, which has already returned above as ""; a last
  // line without CR LF is still returned.
  if (!any) return std::nullopt;
  if (line.size() > maxLength) line.resize(maxLength);
  seek(start + static_cast<long>(line.size()), 0);
  return line;
}

bool writeLineWith(std::string_view text,
                   const std::function<long(const void*, std::size_t)>& write) {
  std::string line(text);
  line += "\r\n";
  // Text and CR LF go out in one call, so a single count shows a short write or a failure.
  return write(line.data(), line.size()) == static_cast<long>(line.size());
}

}  // namespace

std::optional<std::string> ReadLine(int handle, std::size_t maxLength) {
  return readLineWith(
      [handle](void* buffer, std::size_t count) { return w16::_lread(handle, buffer, count); },
      [handle](long offset, int origin) { return w16::_llseek(handle, offset, origin); },
      maxLength);
}

bool WriteLine(int handle, std::string_view text) {
  return writeLineWith(text, [handle](const void* buffer, std::size_t count) {
    return w16::_lwrite(handle, buffer, count);
  });
}

std::optional<std::string> FileObject::ReadLine(std::size_t maxLength) {
  if (!open_) return std::nullopt;
  return readLineWith([this](void* buffer, std::size_t count) { return Read(buffer, count); },
                      [this](long offset, int origin) { return Seek(offset, origin); }, maxLength);
}

bool FileObject::WriteLine(std::string_view text) {
  return writeLineWith(
      text, [this](const void* buffer, std::size_t count) { return Write(buffer, count); });
}

std::optional<TimeValue> FileObject::GetDateTime() {
  if (!open_) return std::nullopt;
  DosDateTime dos;
  if (w16::_dos_getftime(handle_, &dos.date, &dos.time) != 0) return std::nullopt;
  TimeValue value = 0;
  // A zero DOS date has month 0, which DosToTime rejects, so such a file gives nothing.
  if (DosToTime(dos, value) != kDateOk) return std::nullopt;
  return value;
}

bool FileObject::SetDateTime(TimeValue time) {
  if (!open_) return false;
  // DOS time holds seconds / 2, so an odd second is lost: 12:00:05 reads back as 12:00:04.
  const DosDateTime dos = TimeToDos(time);
  return w16::_dos_setftime(handle_, dos.date, dos.time) == 0;
}

bool FileObject::Truncate() { return open_ && w16::_lwrite(handle_, "", 0) == 0; }

// Runs before ~FileObject; Close leaves open_ false, so the base destructor does not close again.
LzFileObject::~LzFileObject() { LzFileObject::Close(); }

bool LzFileObject::Open(std::string_view path, int mode) {
  Close();
  // The low two bits hold the access mode; the share bits above them play no part in this choice.
  if ((mode & 0x3) != w16::OF_READ) return FileObject::Open(path, mode);
  auto host = w16::resolveDosPath(path);
  if (!host) return false;
  auto file = w16::lz::open(*host);
  if (!file) return false;
  expanding_ = std::make_unique<w16::lz::File>(std::move(file.value()));
  open_ = true;
  path_ = std::string(path);
  return true;
}

bool LzFileObject::Expands() const { return expanding_ && expanding_->compressed(); }

void LzFileObject::Close() {
  if (!expanding_) return FileObject::Close();
  expanding_.reset();
  open_ = false;
}

long LzFileObject::Read(void* buffer, std::size_t count) {
  if (!expanding_) return FileObject::Read(buffer, count);
  auto read = expanding_->read({static_cast<std::uint8_t*>(buffer), count});
  return read ? static_cast<long>(*read) : -1;
}

long LzFileObject::Write(const void* buffer, std::size_t count) {
  if (expanding_) return -1;  // an expanding reader cannot write
  return FileObject::Write(buffer, count);
}

long LzFileObject::Seek(long offset, int origin) {
  if (!expanding_) return FileObject::Seek(offset, origin);
  // Checked before the cast, which would otherwise make an invalid Origin value.
  if (origin < 0 || origin > 2) return -1;
  auto position = expanding_->seek(offset, static_cast<w16::lz::Origin>(origin));
  return position ? static_cast<long>(*position) : -1;
}

}  // namespace setupsupport
