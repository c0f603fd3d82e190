/*
 * Turns a failed frame check into a short text with the fault's name and the received and expected
 * values in hexadecimal.
 */
#include "kvtx/link/frame_check.h"

#include <cstdio>

namespace kvtx {

std::string FrameCheck::text() const {
  const char* what = "";
  int digits = 2;
  switch (fault) {
    case FrameFault::None:
      return {};
    case FrameFault::Delimiter:
      what = "delimiter";
      break;
    case FrameFault::Address:
      what = "address";
      break;
    case FrameFault::Command:
      what = "command";
      break;
    case FrameFault::Checksum:
      what = "checksum";
      break;
    case FrameFault::Function:
      what = "function";
      break;
    case FrameFault::Crc:
      what = "CRC";
      // A CRC has 16 bits and needs four digits; the other faults compare single bytes.
      digits = 4;
      break;
  }
  // Two values of eight digits would still fit, with 37 characters at most.
  char text[64];
  std::snprintf(text, sizeof text, "%s %0*X, expected %0*X", what, digits, received, digits,
                expected);
  return text;
}

}  // namespace kvtx
