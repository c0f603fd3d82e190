#pragma once
// Reading a bitmap (BMP) file for a script's object: the bytes through the interpreter's files,
// the format through the w16 bitmap reader (a file header beginning "BM", an information header
// of 40 bytes or more, 1, 4, 8 or 24 bits per pixel). A file that cannot be opened is told to
// the user with "File Not Found!".

#include <optional>
#include <string_view>

#include "scrx16/engine/interpreter.h"
#include "w16/ui/bitmap.h"

namespace scrx16 {

// Files above this size are refused rather than read into memory.
inline constexpr long kMaxBitmapFileSize = 64L * 1024 * 1024;

// The image, or nothing when the file cannot be opened or read or is no bitmap we can show.
std::optional<w16::Dib> LoadBitmapFile(Interpreter& run, std::string_view path);

}  // namespace scrx16
