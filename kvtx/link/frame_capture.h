#pragma once
// A connection's frames as a capture file for Wireshark and tshark: the frames of the line log,
// in order, with their times, written as libpcap packets of raw IPv4 and UDP between the
// configurator (10.0.0.1, port 50000) and the transmitter (10.0.0.2): a MODBUS RTU frame as it
// was on the line to port 502 (tshark -d udp.port==502,mbrtu decodes it with the Modbus RTU
// dissector), a HART frame as a HART-IP pass-through message to port 5094 (the HART-IP
// dissector's own port): the frame from its delimiter to its checksum behind the HART-IP header.

#include <cstdint>
#include <span>
#include <vector>

#include "kvtx/link/frame_decoder.h"
#include "kvtx/link/line_log.h"

namespace kvtx {

struct CapturedFrame {
  w16::Milliseconds time = 0;  // of the process clock
  LineDirection direction = LineDirection::Transmitted;
  FrameProtocol protocol = FrameProtocol::Hart;
  std::vector<std::uint8_t> bytes;  // the frame without its preamble
};

// The frames the log's entries hold. Consecutive entries of one direction are one stream (a
// reply read in two parts); bytes that are no frame (the closing 0xFF, a line test, a memory
// read-out) are left out. Each entry is decoded in its mode's protocol, and in the other one
// when it holds no frame of that (a HART row sent on an RS485 line).
std::vector<CapturedFrame> capturedFrames(const LineLog& log);

inline constexpr std::uint16_t kModbusPort = 502;
inline constexpr std::uint16_t kHartIpPort = 5094;
inline constexpr std::uint16_t kConfiguratorPort = 50000;
inline constexpr std::uint32_t kLinkTypeIpv4 = 228;

// The capture file. `localStart` (ms since 1970) is the local time of clock time 0: a packet's
// time is the local time it was on the line.
std::vector<std::uint8_t> pcapFile(std::span<const CapturedFrame> frames, std::int64_t localStart);

}  // namespace kvtx
