#pragma once
// Serial communications in the form of the Windows 3.1 USER calls: OpenComm, BuildCommDCB,
// SetCommState, GetCommState, EscapeCommFunction, WriteComm, ReadComm, GetCommError, CloseComm.
//
// "COMn" is the host device that $W16_ROOT/dosdevices/comn links to (a /dev/ttyUSB0, a
// pseudo-terminal of the simulator), driven over termios; or, when a peer has been attached to
// the port name (comm_virtual_line.h), an in-process virtual line on the process clock.
// Nothing here blocks: ReadComm returns what has arrived, WriteComm queues and returns.
// Every transfer, every RTS / DTR change, opening, closing and error flags go to the transcript
// ("serial COM1 write 82 00 ...", docs/serial-and-simulator.md lists the words).

#include <cstdint>
#include <string_view>

#include "w16/core/clock.h"

namespace w16 {

// OpenComm failures (negative results).
inline constexpr int IE_BADID = -1;      // no such device
inline constexpr int IE_OPEN = -2;       // already open (by this or another program)
inline constexpr int IE_NOPEN = -3;      // not open
inline constexpr int IE_MEMORY = -4;     // queues cannot be allocated
inline constexpr int IE_DEFAULT = -5;    // bad default parameters
inline constexpr int IE_HARDWARE = -10;  // the host refuses the device
inline constexpr int IE_BYTESIZE = -11;
inline constexpr int IE_BAUDRATE = -12;

// Baud-rate constants the DCB may carry in place of a plain rate.
inline constexpr std::uint16_t CBR_110 = 0xFF10;
inline constexpr std::uint16_t CBR_300 = 0xFF11;
inline constexpr std::uint16_t CBR_600 = 0xFF12;
inline constexpr std::uint16_t CBR_1200 = 0xFF13;
inline constexpr std::uint16_t CBR_2400 = 0xFF14;
inline constexpr std::uint16_t CBR_4800 = 0xFF15;
inline constexpr std::uint16_t CBR_9600 = 0xFF16;
inline constexpr std::uint16_t CBR_14400 = 0xFF17;
inline constexpr std::uint16_t CBR_19200 = 0xFF18;
inline constexpr std::uint16_t CBR_38400 = 0xFF1B;

inline constexpr std::uint8_t NOPARITY = 0;
inline constexpr std::uint8_t ODDPARITY = 1;
inline constexpr std::uint8_t EVENPARITY = 2;
inline constexpr std::uint8_t ONESTOPBIT = 0;
inline constexpr std::uint8_t TWOSTOPBITS = 2;

// EscapeCommFunction codes.
inline constexpr int SETXOFF = 1;
inline constexpr int SETXON = 2;
inline constexpr int SETRTS = 3;
inline constexpr int CLRRTS = 4;
inline constexpr int SETDTR = 5;
inline constexpr int CLRDTR = 6;
inline constexpr int RESETDEV = 7;

// GetCommError flags.
inline constexpr std::uint16_t CE_RXOVER = 0x0001;
inline constexpr std::uint16_t CE_OVERRUN = 0x0002;
inline constexpr std::uint16_t CE_RXPARITY = 0x0004;
inline constexpr std::uint16_t CE_FRAME = 0x0008;
inline constexpr std::uint16_t CE_BREAK = 0x0010;
inline constexpr std::uint16_t CE_CTSTO = 0x0020;
inline constexpr std::uint16_t CE_DSRTO = 0x0040;
inline constexpr std::uint16_t CE_RLSDTO = 0x0080;
inline constexpr std::uint16_t CE_TXFULL = 0x0100;
inline constexpr std::uint16_t CE_PTO = 0x0200;
inline constexpr std::uint16_t CE_IOE = 0x0400;
inline constexpr std::uint16_t CE_DNS = 0x0800;
inline constexpr std::uint16_t CE_OOP = 0x1000;
inline constexpr std::uint16_t CE_MODE = 0x8000;

// The device control block: the line settings of an open port.
struct DCB {
  int Id = -1;                 // comm device id of OpenComm
  std::uint16_t BaudRate = 0;  // plain rate (1200) or a CBR_ constant
  std::uint8_t ByteSize = 8;
  std::uint8_t Parity = NOPARITY;
  std::uint8_t StopBits = ONESTOPBIT;
  bool fRtsDisable = false;  // RTS only through EscapeCommFunction
  bool fDtrDisable = false;
  bool fDtrflow = false;
  bool fRtsflow = false;
  bool fOutxCtsFlow = false;
  bool fOutxDsrFlow = false;
  bool fBinary = true;
};

struct COMSTAT {
  std::uint8_t status = 0;
  std::uint16_t cbInQue = 0;   // bytes received and not yet read
  std::uint16_t cbOutQue = 0;  // bytes written and not yet sent
};

// Opens "COM1" ... "COM12" (case-insensitive). Returns the device id (0 or more) or an IE_ code.
int OpenComm(std::string_view device, unsigned inQueueSize, unsigned outQueueSize);

// Parses "COM1:1200,o,8,1" (also the forms "1200,n,8,1" and "COM1: baud=1200 parity=O ...")
// into `dcb`. Returns 0, or -1 for text that is not a line definition. Id is left as it was.
int BuildCommDCB(std::string_view definition, DCB& dcb);

// Applies `dcb` to the port dcb.Id; fRtsDisable / fDtrDisable turn that line off. Returns 0 or a
// negative IE_ code.
int SetCommState(const DCB& dcb);
int GetCommState(int id, DCB& dcb);

// SETRTS, CLRRTS, SETDTR, CLRDTR. Returns 0, or negative for an unknown id or code. A device
// without modem lines (a pseudo-terminal) accepts the change and ignores it.
long EscapeCommFunction(int id, int function);

// Queues `size` bytes for sending. Returns the count queued, or negative when the port is not
// open or the host refused the bytes.
int WriteComm(int id, const void* buffer, int size);

// Copies up to `size` bytes that have arrived. Returns the count (0 when nothing is there), or
// negative when the port is not open.
int ReadComm(int id, void* buffer, int size);

// Returns the error flags gathered since the last call and clears them; fills `stat` (may be
// null) with the queue lengths. An id that is not open gives CE_MODE.
int GetCommError(int id, COMSTAT* stat);

// Closes the port. Returns 0, or negative for an id that is not open.
int CloseComm(int id);

// For tools and tests only (the programs never wait on the line): waits until input is there
// or `timeout` has passed on the process clock, and returns the count waiting. On the virtual
// line the clock is moved to the next arrival when the clock is virtual.
int waitForCommInput(int id, Milliseconds timeout);

// Lets time pass until the output queue is empty, at most for the time its bytes take at the
// line rate plus `slack`, and returns the count still queued (negative when the port is not
// open). GetCommError's "until the output queue is empty" loops use it: on the virtual line
// under the virtual clock the clock moves to the moment the last byte has left; on a host
// device the queue is looked at every few ms of the process clock, never busily.
int drainCommOutput(int id, Milliseconds slack);

// The time one character takes on the line: start bit, data bits, parity bit, stop bits.
// In microseconds; 1200 bit/s with odd parity gives 9167.
std::int64_t characterMicroseconds(const DCB& dcb);

// The plain rate of a DCB's BaudRate field (CBR_ constants resolved), 0 when unknown.
unsigned baudRateOf(std::uint16_t baudRate);

}  // namespace w16
