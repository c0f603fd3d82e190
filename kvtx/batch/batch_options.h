#pragma once
// The command line of the batch commands:
//   kvtx read [--port COMn] [--rs485|--hart] [--address N] [--baud B] [--parity odd|none]
//             [--drop-echo] [--out FILE.prg] [--json] [--pcap FILE] [--timeout S] [--root FOLDER]
//   kvtx program FILE.prg [the same line options] [--pcap FILE] [--timeout S] [--root FOLDER]
// Whatever the line options leave out comes from KVTX.INI, as the dialogs would find it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kvtx/link/link_settings.h"
#include "w16/core/result.h"

namespace kvtx {

enum class BatchCommand { Read, Program };

struct BatchOptions {
  BatchCommand command = BatchCommand::Read;
  std::optional<int> portIndex;  // --port COM1: 0
  std::optional<LinkMode> mode;  // --rs485, --hart
  std::optional<int> address;    // --address 0..127
  std::optional<int> baudIndex;  // --baud 1200 ... 38400: 0 ... 4
  std::optional<ParityChoice> parity;
  bool echo = false;     // --drop-echo: the adapter echoes (as [Transmisja] ECHO=1)
  std::string out;       // --out FILE.prg: the read-out as a document
  bool json = false;     // --json: the read-out as JSON on standard output
  std::string document;  // program: the document to write
  std::string pcap;      // --pcap FILE: the frames of the run as a capture file
  double timeoutSeconds = 60;
  std::string root;  // --root FOLDER
};

// True when `arguments` start with a batch command ("read", "program").
bool isBatchCommand(const std::vector<std::string_view>& arguments);

// Parses a batch command line (the command first).
w16::Result<BatchOptions> parseBatchOptions(const std::vector<std::string_view>& arguments);

// The batch part of --help.
std::string batchHelp();

}  // namespace kvtx
