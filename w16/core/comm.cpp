/*
 * Maps integer port ids to open devices and carries out the serial calls on them. OpenComm picks
 * an attached virtual peer or the host device and files it in a table; the later calls look the id
 * up there, and CloseComm erases the entry. Line settings take two steps: BuildCommDCB only parses
 * text into a DCB, and SetCommState applies it to the port. Transfers are noted in the transcript
 * after the device has handled them, with the bytes it really took or gave.
 */
#include "w16/core/comm.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "w16/core/comm_device.h"
#include "w16/core/root.h"
#include "w16/core/root_ports.h"
#include "w16/core/transcript.h"

namespace w16 {

namespace {

struct OpenPort {
  std::string name;  // "COM1"
  std::unique_ptr<detail::CommDevice> device;
  // GetCommState and drainCommOutput answer from this copy and do not ask the device.
  DCB dcb;
};

// Keyed by device id. Map entries stay where they are while others come and go, so a pointer from
// findPort holds until its own port is closed.
std::map<int, OpenPort>& openPorts() {
  static std::map<int, OpenPort> ports;
  return ports;
}

// Keyed by upper-case port name. The pointers are not owned: a peer has to be detached before it
// is destroyed.
std::map<std::string, VirtualSerialPeer*>& virtualPeers() {
  static std::map<std::string, VirtualSerialPeer*> peers;
  return peers;
}

// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

OpenPort* findPort(int id) {
  auto found = openPorts().find(id);
  return found == openPorts().end() ? nullptr : &found->second;
}

void note(const OpenPort& port, std::string_view what) {
  if (!transcript::enabled()) return;
  std::string line = "serial ";
  line += port.name;
  line += ' ';
  line += what;
  transcript::write(line);
}

// Gives the form "1200,o,8,1"; a CBR_ constant is written as its plain rate.
std::string settingsText(const DCB& dcb) {
  std::string text = std::to_string(baudRateOf(dcb.BaudRate));
  text += dcb.Parity == ODDPARITY ? ",o," : dcb.Parity == EVENPARITY ? ",e," : ",n,";
  text += std::to_string(dcb.ByteSize);
  text += dcb.StopBits == TWOSTOPBITS ? ",2" : ",1";
  return text;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// The whole trimmed text must be digits: "8x" fails because parsing stops before the end, though
// `value` is then already 8. Use `value` only after a true result.
bool parseUnsigned(std::string_view text, unsigned& value) {
  text = trim(text);
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool parseParity(std::string_view text, std::uint8_t& parity) {
  text = trim(text);
  if (text.size() != 1) return false;
  switch (std::tolower(static_cast<unsigned char>(text[0]))) {
    case 'n':
      parity = NOPARITY;
      return true;
    case 'o':
      parity = ODDPARITY;
      return true;
    case 'e':
      parity = EVENPARITY;
      return true;
    default:
      return false;
  }
}

}  // namespace

unsigned baudRateOf(std::uint16_t baudRate) {
  switch (baudRate) {
    case CBR_110:
      return 110;
    case CBR_300:
      return 300;
    case CBR_600:
      return 600;
    case CBR_1200:
      return 1200;
    case CBR_2400:
      return 2400;
    case CBR_4800:
      return 4800;
    case CBR_9600:
      return 9600;
    case CBR_14400:
      return 14400;
    case CBR_19200:
      return 19200;
    case CBR_38400:
      return 38400;
    default:
      // Values from 0xFF10 up are reserved for CBR_ constants, so one not listed above is unknown;
      // anything lower is a plain rate.
      return baudRate >= 0xFF10 ? 0 : baudRate;
  }
}

std::int64_t characterMicroseconds(const DCB& dcb) {
  const unsigned rate = baudRateOf(dcb.BaudRate);
  if (rate == 0) return 0;
  const int bits =
      1 + dcb.ByteSize + (dcb.Parity == NOPARITY ? 0 : 1) + (dcb.StopBits == TWOSTOPBITS ? 2 : 1);
  // Adding half the rate rounds to the nearest microsecond: 10 bits at 9600 give 10,004,800 / 9600
  // = 1042.
  return (static_cast<std::int64_t>(bits) * 1000000 + rate / 2) / rate;
}

void attachVirtualSerialPeer(std::string_view port, VirtualSerialPeer* peer) {
  // Attaching null is the same as detaching; a second peer for the same port replaces the first.
  if (peer == nullptr)
    virtualPeers().erase(upper(port));
  else
    virtualPeers()[upper(port)] = peer;
}

void detachVirtualSerialPeer(std::string_view port) { virtualPeers().erase(upper(port)); }

VirtualSerialPeer* virtualSerialPeer(std::string_view port) {
  auto found = virtualPeers().find(upper(port));
  return found == virtualPeers().end() ? nullptr : found->second;
}

int OpenComm(std::string_view device, unsigned /*inQueueSize*/, unsigned /*outQueueSize*/) {
  const int number = commPortNumber(device);
  if (number == 0) return IE_BADID;
  const std::string name = "COM" + std::to_string(number);
  // Ids follow the port number, COM1 being 0, so a port that is reopened gets the same id again.
  const int id = number - 1;
  if (findPort(id) != nullptr) {
    transcript::write("serial " + name + " open failed " + std::to_string(IE_OPEN));
    return IE_OPEN;
  }
  std::unique_ptr<detail::CommDevice> opened;
  int error = IE_BADID;
  // An attached peer goes before the host device. It is looked up only on opening, so attaching
  // one later does not change a port already open.
  if (VirtualSerialPeer* peer = virtualSerialPeer(name)) {
    opened = detail::openVirtualDevice(*peer);
  } else {
    opened = detail::openTermiosDevice(dosdevicesPath() / ("com" + std::to_string(number)), error);
  }
  if (!opened) {
    transcript::write("serial " + name + " open failed " + std::to_string(error));
    return error;
  }
  OpenPort port{name, std::move(opened), DCB{}};
  port.dcb.Id = id;
  port.dcb.BaudRate = 9600;
  port.device->configure(port.dcb);
  // Noted before the move below, which leaves `port` without its device and name.
  note(port, "open");
  openPorts().emplace(id, std::move(port));
  return id;
}

int BuildCommDCB(std::string_view definition, DCB& dcb) {
  std::string_view text = trim(definition);
  // The port prefix is optional. It must name a valid port but is not stored in the DCB.
  if (const auto colon = text.find(':'); colon != std::string_view::npos) {
    if (commPortNumber(trim(text.substr(0, colon))) == 0) return -1;
    text = trim(text.substr(colon + 1));
  }
  std::array<std::string_view, 4> fields{};
  std::size_t count = 0;
  // Splits at commas into at most four fields; text after a fourth comma is dropped. Without a
  // comma, substr takes the whole rest.
  while (count < fields.size()) {
    const auto comma = text.find(',');
    fields[count++] = text.substr(0, comma);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // Parsing works on a copy, so a definition refused halfway leaves the caller's `dcb` unchanged.
  DCB result = dcb;
  unsigned rate = 0;
  // The upper limit keeps a plain rate within 16 bits and below the CBR_ constants.
  if (count == 0 || !parseUnsigned(fields[0], rate) || rate == 0 || rate > 0xFEFF) return -1;
  // Two-digit rates are the old short forms ("96" for 9600, "12" for 1200).
  if (rate < 100) rate *= 100;
  result.BaudRate = static_cast<std::uint16_t>(rate);
  // A missing or blank field keeps the value `dcb` came with: "1200,,7" changes only the rate and
  // the byte size.
  if (count > 1 && !trim(fields[1]).empty() && !parseParity(fields[1], result.Parity)) return -1;
  unsigned value = 0;
  if (count > 2 && !trim(fields[2]).empty()) {
    if (!parseUnsigned(fields[2], value) || value < 5 || value > 8) return -1;
    result.ByteSize = static_cast<std::uint8_t>(value);
  }
  if (count > 3 && !trim(fields[3]).empty()) {
    if (!parseUnsigned(fields[3], value) || (value != 1 && value != 2)) return -1;
    result.StopBits = value == 2 ? TWOSTOPBITS : ONESTOPBIT;
  }
  dcb = result;
  return 0;
}

int SetCommState(const DCB& dcb) {
  OpenPort* port = findPort(dcb.Id);
  if (port == nullptr) return IE_NOPEN;
  if (baudRateOf(dcb.BaudRate) == 0) return IE_BAUDRATE;
  if (dcb.ByteSize < 5 || dcb.ByteSize > 8) return IE_BYTESIZE;
  // The settings are stored only once the device has accepted them, so after a refusal
  // GetCommState still returns the earlier ones.
  if (const int result = port->device->configure(dcb); result < 0) return result;
  port->dcb = dcb;
  note(*port, "settings " + settingsText(dcb));
  // A disabled line is off from now on; an enabled one is left to EscapeCommFunction.
  if (dcb.fRtsDisable) {
    port->device->setModemLine(SETRTS, false);
    note(*port, "RTS 0");
  }
  if (dcb.fDtrDisable) {
    port->device->setModemLine(SETDTR, false);
    note(*port, "DTR 0");
  }
  return 0;
}

int GetCommState(int id, DCB& dcb) {
  OpenPort* port = findPort(id);
  if (port == nullptr) return IE_NOPEN;
  dcb = port->dcb;
  return 0;
}

long EscapeCommFunction(int id, int function) {
  OpenPort* port = findPort(id);
  if (port == nullptr) return -1;
  switch (function) {
    case SETRTS:
    case CLRRTS:
      // setModemLine knows a line by its SET code alone, so CLRRTS becomes SETRTS with `on` false;
      // DTR works the same way.
      port->device->setModemLine(SETRTS, function == SETRTS);
      note(*port, function == SETRTS ? "RTS 1" : "RTS 0");
      return 0;
    case SETDTR:
    case CLRDTR:
      port->device->setModemLine(SETDTR, function == SETDTR);
      note(*port, function == SETDTR ? "DTR 1" : "DTR 0");
      return 0;
    case SETXOFF:
    case SETXON:
    case RESETDEV:
      return 0;
    default:
      return -1;
  }
}

int WriteComm(int id, const void* buffer, int size) {
  OpenPort* port = findPort(id);
  if (port == nullptr || size < 0 || (buffer == nullptr && size > 0)) return -1;
  if (size == 0) return 0;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  // The device may take fewer bytes than offered, or 0 when its queue is full; the caller has to
  // send the rest again.
  const int written = port->device->write(bytes, size);
  if (written > 0 && transcript::enabled())
    note(*port, "write " + transcript::hexBytes(bytes, static_cast<std::size_t>(written)));
  return written;
}

int ReadComm(int id, void* buffer, int size) {
  OpenPort* port = findPort(id);
  if (port == nullptr || size < 0 || (buffer == nullptr && size > 0)) return -1;
  if (size == 0) return 0;
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  // A count of 0 means nothing was delivered, and it leaves no line in the transcript.
  const int count = port->device->read(bytes, size);
  if (count > 0 && transcript::enabled())
    note(*port, "read " + transcript::hexBytes(bytes, static_cast<std::size_t>(count)));
  return count;
}

int GetCommError(int id, COMSTAT* stat) {
  OpenPort* port = findPort(id);
  if (port == nullptr) return CE_MODE;
  // The device needs somewhere to put the queue lengths even when the caller passes null.
  // takeErrors clears the flags it returns, so they must be handed on from here.
  COMSTAT local;
  const std::uint16_t flags = port->device->takeErrors(local);
  if (stat != nullptr) *stat = local;
  if (flags != 0 && transcript::enabled()) {
    char text[16];
    // A framing error gives "errors 0x0008", 13 characters and the terminator, which fits the
    // buffer.
    std::snprintf(text, sizeof text, "errors 0x%04X", flags);
    note(*port, text);
  }
  return flags;
}

int CloseComm(int id) {
  auto found = openPorts().find(id);
  if (found == openPorts().end()) return -1;
  // The note reads the port's name, so it comes before the erase, which also destroys the device.
  note(found->second, "close");
  openPorts().erase(found);
  return 0;
}

int drainCommOutput(int id, Milliseconds slack) {
  OpenPort* port = findPort(id);
  if (port == nullptr) return -1;
  // The time limit follows from the stored settings: at 1200 bit/s with odd parity, ten queued
  // bytes take 91,670 µs, so a host device gets 92 ms plus the slack. A negative slack counts as
  // 0.
  return port->device->drainOutput(characterMicroseconds(port->dcb),
                                   std::max<Milliseconds>(slack, 0));
}

int waitForCommInput(int id, Milliseconds timeout) {
  OpenPort* port = findPort(id);
  if (port == nullptr) return -1;
  // The timeout is passed on as given; a negative one is left to the device, and the termios
  // device treats it as 0.
  return port->device->waitForInput(timeout);
}

}  // namespace w16
