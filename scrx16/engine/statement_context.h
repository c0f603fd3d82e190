#pragma once
// The state one line runs in: its tokens, the position of the next argument, the number of the
// argument under test (it fills "%4" of the error texts), whether the executor goes on with the
// next token of the same line, and the script's file streams, which live across lines.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "scrx16/engine/error_codes.h"
#include "scrx16/engine/host.h"
#include "scrx16/engine/tokenized_line.h"

namespace scrx16 {

// One numbered file stream of OPEN(. Modes are those of the constants READ, WRITE, READWRITE
// and APPEND.
struct FileStream {
  static constexpr int kRead = 0;
  static constexpr int kWrite = 1;
  static constexpr int kReadWrite = 2;
  static constexpr int kAppend = 20;

  std::unique_ptr<HostFile> file;
  std::string path;
  int mode = kRead;
  bool isOpen() const { return file != nullptr; }
  void close() {
    file.reset();
    path.clear();
  }
};

struct StatementContext {
  static constexpr int kStreams = 11;

  std::array<TokenCode, TokenizedLine::kMaxTokens + 1> tokens{};
  std::size_t argIndex = 0;
  int paramNo = 0;
  bool continueLine = false;
  // Set by every TakeNumber: the one error cell of the calling convention, tested by the
  // handler right after the call.
  Code lastArgumentError = kOk;
  std::array<FileStream, kStreams> streams;

  // Token of argument k of the running handler (arguments are every second token).
  TokenCode argument(std::size_t k) const { return tokenAt(argIndex + 2 * k); }
  TokenCode tokenAt(std::size_t index) const {
    return index < tokens.size() ? tokens[index] : TK_END;
  }
};

}  // namespace scrx16
