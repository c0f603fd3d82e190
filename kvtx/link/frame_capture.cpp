/*
 * Regroups the line log's byte chunks into protocol frames and wraps each one as an IPv4/UDP
 * packet in a pcap file. capturedFrames joins neighbouring log entries of the same direction and
 * mode into one stream, lets splitFrames cut it and keeps the frames found. pcapFile then writes
 * the file header and, for each frame, a record header and the packet from ipv4Udp, with a HART-IP
 * header added for HART frames. The IP and UDP fields are big-endian, those of the pcap file
 * little-endian.
 */
#include "kvtx/link/frame_capture.h"

namespace kvtx {

namespace {

constexpr std::uint8_t kConfigurator[4] = {10, 0, 0, 1};
constexpr std::uint8_t kTransmitter[4] = {10, 0, 0, 2};
constexpr std::size_t kIpHeader = 20;
constexpr std::size_t kUdpHeader = 8;
constexpr std::size_t kHartIpHeader = 8;
constexpr std::uint8_t kHartIpVersion = 1;
constexpr std::uint8_t kHartIpRequest = 0;
constexpr std::uint8_t kHartIpResponse = 1;
constexpr std::uint8_t kHartIpPassThrough = 3;

FrameProtocol protocolOf(LinkMode mode) {
  return mode == LinkMode::Rs485 ? FrameProtocol::Modbus : FrameProtocol::Hart;
}

FrameProtocol other(FrameProtocol protocol) {
  return protocol == FrameProtocol::Hart ? FrameProtocol::Modbus : FrameProtocol::Hart;
}

void appendFrames(std::vector<CapturedFrame>& frames, const std::vector<std::uint8_t>& stream,
                  LineDirection direction, LinkMode mode, w16::Milliseconds time) {
  const FrameRole role =
      direction == LineDirection::Transmitted ? FrameRole::Request : FrameRole::Reply;
  SplitStream split = splitFrames(stream, protocolOf(mode), role);
  FrameProtocol protocol = protocolOf(mode);
  // The second protocol is tried only when the first finds nothing at all, so one stream yields
  // frames of one protocol, never a mix. If both fail, the loop below adds nothing.
  if (split.frames.empty()) {
    protocol = other(protocol);
    split = splitFrames(stream, protocol, role);
  }
  for (const auto& [offset, frame] : split.frames) {
    // A HART frame at offset 0 with 10 preamble bytes and a length of 15 is copied from byte 10, 5
    // bytes long; a MODBUS frame has preamble 0 and is copied whole.
    const auto first = stream.begin() + static_cast<long>(offset + frame.preamble);
    frames.push_back({time, direction, protocol,
                      std::vector<std::uint8_t>(
                          first, first + static_cast<long>(frame.length - frame.preamble))});
  }
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {  // network order
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void putLittle32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putLittle16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Internet checksum: the 16-bit words are added, carries above bit 15 are folded back in, and the
// sum is inverted. The checksum field must still be zero. For an 8-byte MODBUS payload the words
// add up to 0x9938, so the result is 0x66C7, in both directions because swapping the addresses
// leaves the sum unchanged.
std::uint16_t ipChecksum(std::span<const std::uint8_t> header) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < header.size(); i += 2)
    sum += static_cast<std::uint32_t>((header[i] << 8) | header[i + 1]);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

std::vector<std::uint8_t> ipv4Udp(bool fromConfigurator, std::uint16_t transmitterPort,
                                  std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> packet;
  const auto total = static_cast<std::uint16_t>(kIpHeader + kUdpHeader + payload.size());
  packet.push_back(0x45);  // IPv4, five words of header
  packet.push_back(0);
  put16(packet, total);
  put16(packet, 0);  // identification
  put16(packet, 0);  // flags, fragment
  packet.push_back(64);
  packet.push_back(17);  // UDP
  put16(packet, 0);      // checksum, below
  const std::uint8_t* source = fromConfigurator ? kConfigurator : kTransmitter;
  const std::uint8_t* target = fromConfigurator ? kTransmitter : kConfigurator;
  packet.insert(packet.end(), source, source + 4);
  packet.insert(packet.end(), target, target + 4);
  // The packet holds just the 20 header bytes here; with the ports already appended they would be
  // summed too.
  const std::uint16_t checksum = ipChecksum(packet);
  packet[10] = static_cast<std::uint8_t>(checksum >> 8);
  packet[11] = static_cast<std::uint8_t>(checksum);
  put16(packet, fromConfigurator ? kConfiguratorPort : transmitterPort);
  put16(packet, fromConfigurator ? transmitterPort : kConfiguratorPort);
  put16(packet, static_cast<std::uint16_t>(kUdpHeader + payload.size()));
  put16(packet, 0);  // no UDP checksum
  packet.insert(packet.end(), payload.begin(), payload.end());
  return packet;
}

}  // namespace

std::vector<CapturedFrame> capturedFrames(const LineLog& log) {
  std::vector<CapturedFrame> frames;
  std::vector<std::uint8_t> stream;
  // The entry that opened the current run; null while no run is open. Its time stamps every frame
  // of the run, also those whose bytes came with later entries.
  const LineLogEntry* first = nullptr;
  auto flush = [&] {
    if (first != nullptr) appendFrames(frames, stream, first->direction, first->mode, first->time);
    stream.clear();
    first = nullptr;
  };
  for (const LineLogEntry& entry : log.entries()) {
    if (first != nullptr && (entry.direction != first->direction || entry.mode != first->mode))
      flush();
    if (first == nullptr) first = &entry;
    const auto bytes = log.bytesOf(entry);
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  // The last run has no following entry to close it. With an empty log first is still null and
  // nothing is added.
  flush();
  return frames;
}

std::vector<std::uint8_t> pcapFile(std::span<const CapturedFrame> frames, std::int64_t localStart) {
  std::vector<std::uint8_t> file;
  putLittle32(file, 0xA1B2C3D4);  // microsecond timestamps
  putLittle16(file, 2);
  putLittle16(file, 4);
  putLittle32(file, 0);  // this zone
  putLittle32(file, 0);  // accuracy
  putLittle32(file, 65535);
  putLittle32(file, kLinkTypeIpv4);
  std::uint16_t sequence = 0;
  for (const CapturedFrame& frame : frames) {
    const bool sent = frame.direction == LineDirection::Transmitted;
    std::vector<std::uint8_t> payload;
    std::uint16_t port = kModbusPort;
    if (frame.protocol == FrameProtocol::Hart) {
      port = kHartIpPort;
      // A reply carries the number of the request before it: request 1, reply 1, request 2, reply
      // 2. Replies ahead of the first request get 0.
      if (sent) ++sequence;
      payload.push_back(kHartIpVersion);
      payload.push_back(sent ? kHartIpRequest : kHartIpResponse);
      payload.push_back(kHartIpPassThrough);
      payload.push_back(0);  // status
      put16(payload, sequence);
      put16(payload, static_cast<std::uint16_t>(kHartIpHeader + frame.bytes.size()));
    }
    payload.insert(payload.end(), frame.bytes.begin(), frame.bytes.end());
    const std::vector<std::uint8_t> packet = ipv4Udp(sent, port, payload);
    const std::int64_t at = localStart + frame.time;
    // Seconds, then the microseconds within the second: 1500250 ms gives 1500 and 250000.
    putLittle32(file, static_cast<std::uint32_t>(at / 1000));
    putLittle32(file, static_cast<std::uint32_t>((at % 1000) * 1000));
    // Captured and original length are equal because no packet is cut.
    putLittle32(file, static_cast<std::uint32_t>(packet.size()));
    putLittle32(file, static_cast<std::uint32_t>(packet.size()));
    file.insert(file.end(), packet.begin(), packet.end());
  }
  return file;
}

}  // namespace kvtx
