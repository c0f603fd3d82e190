#pragma once
// One open file of the setup programs: its path, whether it is open, and its handle, with the
// line-oriented reads and writes the script streams use. LzFileObject reads a file compressed
// in the SZDD format expanded; writing through it is refused.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "setupsupport/date_time.h"
#include "w16/core/lz.h"

namespace setupsupport {

class FileObject {
 public:
  FileObject() = default;
  virtual ~FileObject();
  FileObject(const FileObject&) = delete;
  FileObject& operator=(const FileObject&) = delete;

  // _lcreat, then reopened with the given _lopen mode. False when either fails.
  bool Create(std::string_view path, int mode);
  // _lopen with the given mode (OF_READ, OF_WRITE, OF_READWRITE and share bits).
  virtual bool Open(std::string_view path, int mode);
  virtual void Close();

  bool IsOpen() const { return open_; }
  // The kernel handle of a file opened plainly (not through the LZ expansion); -1 when closed.
  int Handle() const { return open_ ? handle_ : -1; }
  const std::string& Path() const { return path_; }

  // Byte counts, -1 on failure.
  virtual long Read(void* buffer, std::size_t count);
  virtual long Write(const void* buffer, std::size_t count);
  // origin 0 start, 1 current, 2 end; the new position or -1.
  virtual long Seek(long offset, int origin);
  // Seeks to the end and back; -1 when not open.
  long Size();

  // The bytes up to CR LF (removed; a lone CR or LF stays in the line), at most `maxLength` of
  // them (the rest of a longer line is read by the next call); nothing at the end of the file.
  std::optional<std::string> ReadLine(std::size_t maxLength = 65535);
  // The text followed by CR LF; false when not all of it was written.
  bool WriteLine(std::string_view text);

  // The DOS date and time of the file as a time value.
  std::optional<TimeValue> GetDateTime();
  bool SetDateTime(TimeValue time);
  // Ends the file at the current position.
  bool Truncate();

 protected:
  int handle_ = -1;
  bool open_ = false;
  std::string path_;
};

class LzFileObject : public FileObject {
 public:
  ~LzFileObject() override;
  // Without write access the file is opened through the LZ expansion and reads expanded; with
  // write access it is an ordinary FileObject.
  bool Open(std::string_view path, int mode) override;
  void Close() override;
  // Whether the file reads expanded (it is compressed and was opened for reading).
  bool Expands() const;
  long Read(void* buffer, std::size_t count) override;
  long Write(const void* buffer, std::size_t count) override;
  long Seek(long offset, int origin) override;

 private:
  std::unique_ptr<w16::lz::File> expanding_;
};

// ReadLine and WriteLine of FileObject on a raw kernel file handle.
std::optional<std::string> ReadLine(int handle, std::size_t maxLength = 65535);
bool WriteLine(int handle, std::string_view text);

}  // namespace setupsupport
