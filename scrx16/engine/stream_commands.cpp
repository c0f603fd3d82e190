// The numbered file streams of a script: OPEN(, CLOSE(, READLINE(, WRITELINE(, SETFILEPOS(
// and GETFILEPOS(. Streams 1 to 10 stay open across lines and script files.

#include <string>

#include "scrx16/engine/handlers.h"
#include "scrx16/engine/interpreter.h"

namespace scrx16 {
namespace {

constexpr std::size_t kMaxReadLine = 255;

bool validStream(std::int32_t number) { return number >= 1 && number <= 10; }

// The open stream numbered `number`: 10036 outside 1 to 10, 10038 when it is not open.
Code openStream(Interpreter& run, std::int32_t number, FileStream*& stream) {
  if (!validStream(number)) return kErrInvalidStream;
  stream = &run.context.streams[static_cast<std::size_t>(number)];
  return stream->isOpen() ? kOk : kErrStreamNotOpen;
}

enum class LineRead { Line, EndOfFile, Failed };

// Bytes up to CR LF (dropped), at most 255 per call.
LineRead readStreamLine(HostFile& file, std::string& text) {
  const long start = file.tell();
  char buffer[kMaxReadLine + 2];
  const long got = file.read(buffer, sizeof buffer);
  if (got < 0 || start < 0) return LineRead::Failed;
  if (got == 0) return LineRead::EndOfFile;
  const auto size = static_cast<std::size_t>(got);
  std::size_t length = 0;
  std::size_t consumed = 0;
  for (;;) {
    if (length + 1 < size && buffer[length] == '\r' && buffer[length + 1] == '\n') {
      consumed = length + 2;
      break;
    }
    if (length == kMaxReadLine || length == size) {
      consumed = length;
      break;
    }
    ++length;
  }
  text.assign(buffer, length);
  if (file.seek(start + static_cast<long>(consumed), 0) < 0) return LineRead::Failed;
  return LineRead::Line;
}

}  // namespace

// OPEN( file , stream , mode ): ERROR 0 when the stream is open now, else 1.
Code HandleOpen(Interpreter& run) {
  if (Code code = run.CheckArguments("snn")) return code;
  StatementContext& c = run.context;
  const std::string path = run.TakeString(0);
  std::int32_t number = 0, mode = 0;
  if (Code code = run.TakeNumbers(1, number, mode)) return code;
  if (!validStream(number)) return kErrInvalidStream;
  FileStream& stream = c.streams[static_cast<std::size_t>(number)];
  if (stream.isOpen()) return kErrStreamInUse;
  if (mode != FileStream::kRead && mode != FileStream::kWrite && mode != FileStream::kReadWrite &&
      mode != FileStream::kAppend)
    return kErrInvalidFileMode;

  stream.mode = mode;
  Host& host = run.host;
  if (mode == FileStream::kRead) {
    stream.file = host.openFile(path, FileAccess::Read);
  } else if (mode == FileStream::kWrite) {
    stream.file = host.createFile(path);
  } else {
    stream.file = host.openFile(path, FileAccess::ReadWrite);
    if (!stream.file) stream.file = host.createFile(path);
    if (stream.file && mode == FileStream::kAppend) stream.file->seek(0, 2);
  }
  if (stream.file) stream.path = path;
  return run.SetNumber("ERROR", stream.isOpen() ? 0 : 1);
}

// CLOSE( stream ) or CLOSE(): the one stream, or all of them.
Code HandleClose(Interpreter& run) {
  StatementContext& c = run.context;
  const TokenCode first = c.tokenAt(c.argIndex);
  if (first == ')') {
    for (auto& stream : c.streams) stream.close();
  } else if (first == TK_NUMBER || first == TK_VARIABLE) {
    std::int32_t number = 0;
    if (run.TakeNumbers(0, number) == kOk && validStream(number))
      c.streams[static_cast<std::size_t>(number)].close();
  }
  return kOk;
}

// READLINE( stream , %V% ): ERROR 0 and the line, or ERROR 2 (EOF) with V unchanged; a read
// that fails is 10043.
Code HandleReadLine(Interpreter& run) {
  if (Code code = run.CheckArguments("nW")) return code;
  std::int32_t number = 0;
  if (Code code = run.TakeNumbers(0, number)) return code;
  const std::string name = run.TakeVariableName();
  FileStream* stream = nullptr;
  if (Code code = openStream(run, number, stream)) return code;
  if (stream->mode != FileStream::kRead && stream->mode != FileStream::kReadWrite)
    return kErrStreamNotForReading;
  std::string text;
  const LineRead read = readStreamLine(*stream->file, text);
  if (read == LineRead::Failed) return kErrReadFailure;
  if (read == LineRead::EndOfFile) return run.SetNumber("ERROR", 2);
  if (Code stored = run.SetVariable(name, text)) return stored;
  return run.SetNumber("ERROR", 0);
}

// WRITELINE( stream , text ): the text and CR LF; a write that fails or stops short (a full
// disk) is 10044.
Code HandleWriteLine(Interpreter& run) {
  if (Code code = run.CheckArguments("nT")) return code;
  std::int32_t number = 0;
  if (Code code = run.TakeNumbers(0, number)) return code;
  const std::string text = run.TakeString(1) + "\r\n";
  FileStream* stream = nullptr;
  if (Code code = openStream(run, number, stream)) return code;
  if (stream->mode == FileStream::kRead) return kErrStreamNotForWriting;
  if (stream->file->write(text.data(), static_cast<long>(text.size())) !=
      static_cast<long>(text.size()))
    return kErrWriteFailure;
  return run.SetNumber("ERROR", 0);
}

// SETFILEPOS( stream , offset , origin ): origin 0 start, 1 current, 2 end. A position the
// file refuses (before its start, or an origin beyond 2) is 10001.
Code HandleSetFilePos(Interpreter& run) {
  if (Code code = run.CheckArguments("nnn")) return code;
  std::int32_t number = 0, offset = 0, origin = 0;
  if (Code code = run.TakeNumbers(0, number, offset, origin)) return code;
  FileStream* stream = nullptr;
  if (Code code = openStream(run, number, stream)) return code;
  if (stream->file->seek(offset, origin) < 0) return kErrInvalidParameters;
  return kOk;
}

// GETFILEPOS( stream , %V% )
Code HandleGetFilePos(Interpreter& run) {
  if (Code code = run.CheckArguments("nV")) return code;
  std::int32_t number = 0;
  if (Code code = run.TakeNumbers(0, number)) return code;
  const std::string name = run.TakeVariableName();
  FileStream* stream = nullptr;
  if (Code code = openStream(run, number, stream)) return code;
  return run.SetNumber(name, static_cast<std::int32_t>(stream->file->tell()));
}

}  // namespace scrx16
