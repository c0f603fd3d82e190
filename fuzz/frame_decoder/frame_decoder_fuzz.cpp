// Whatever came on the line: the frame decoder, the stream splitter, the values and the line the
// log shows, in both protocols and every role, never read past the bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "kvtx/link/frame_decoder.h"
#include "kvtx/shell/frame_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const auto protocol : {kvtx::FrameProtocol::Hart, kvtx::FrameProtocol::Modbus}) {
    for (const auto role :
         {kvtx::FrameRole::Request, kvtx::FrameRole::Reply, kvtx::FrameRole::Either}) {
      if (const auto frame = kvtx::decodeFrame(bytes, protocol, role)) {
        if (frame->length > size || frame->dataOffset + frame->dataLength > frame->length)
          __builtin_trap();
        (void)kvtx::frameText(*frame, bytes);
      }
      const kvtx::SplitStream split = kvtx::splitFrames(bytes, protocol, role);
      if (split.rest > size) __builtin_trap();
      for (const auto& [offset, frame] : split.frames) {
        if (offset + frame.length > size) __builtin_trap();
        (void)kvtx::frameText(frame, bytes.subspan(offset));
      }
    }
  }
  return 0;
}
