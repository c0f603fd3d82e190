#pragma once
// The copy engine of COPYFILE( and UNCOMPRESS(: every file matching a pattern (BlockCopy), the
// target name of each (ValidateName) and one file (FCopyFile), decompressing SZDD files on the
// way, keeping the source's DOS date and time, checking free space first, and showing its
// progress in the file-copy window when there is one. Between blocks it lets window messages
// through, so the window's Cancel can stop it: the file being copied is then removed.

#include <string>
#include <string_view>

#include "scrx16/engine/error_codes.h"
#include "scrx16/engine/host.h"

namespace setupsupport {
class FileObject;
class LzFileObject;
}  // namespace setupsupport

namespace scrx16 {

class CopyWindow;

// The engine's own result codes and the error ids the commands return for them.
enum CopyCode : int {
  kCopyDone = 0,
  kCopyNoSource = 1,
  kCopyCannotCreate = 2,
  kCopyNoSpace = 3,
  kCopySamePath = 4,
  kCopyBadTarget = 5,
  kCopyReadFailed = 6,
  kCopyWriteFailed = 7,
};
Code CopyErrorId(int code);

struct CopyOptions {
  bool expand = true;
  bool append = false;
  bool move = false;
};

class CopyEngine {
 public:
  // `window` (may be null) shows the files and the gauge; `stop` is set by its Cancel.
  CopyEngine(Host& host, CopyWindow* window, const bool& stop);

  // Every normal file matching `pattern` (names starting with "." left out), from `directory`
  // (ending in "\") to `target` (a file, or a directory ending in "\").
  int BlockCopy(std::string_view pattern, std::string_view directory, std::string_view target,
                CopyOptions options);
  // The path the file `name` goes to: `target` itself when it exists and opens or can be made,
  // else `target` + "\" + name on the same terms; nothing (code 5) when neither works.
  bool ValidateName(std::string_view name, std::string_view target, std::string& path);
  int FCopyFile(std::string_view source, std::string_view target, bool expand, bool append);

 private:
  void trace(std::string_view text) { host_.debugLog(text); }
  // The bytes of an opened source into an opened target from `targetStart` on, block by
  // block, with the gauge and the stop flag; the engine's result code.
  int CopyBody(setupsupport::LzFileObject& in, setupsupport::FileObject& out, long length,
               bool expands, long targetStart);

  Host& host_;
  CopyWindow* window_;
  const bool& stop_;
};

}  // namespace scrx16
