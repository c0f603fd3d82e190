#pragma once
// The layout of a configuration document (*.prg): little-endian, as the framework's archive
// writes it. A model name of L < 255 characters gives a file of 301 + L bytes:
//
//   length byte L, L characters, sensor type, range min, range max, threshold, hysteresis,
//   threshold direction, filter time, filter order, break signalling, threshold active,
//   serial number, table point count (each 4 bytes; the 16-bit fields widened with their
//   sign), then the first 63 of the 64 table values.
//
// Longer names are written as 0xFF, a 16-bit length and the characters (and, from 0xFFFF
// characters on, 0xFF FF FF and a 32-bit length), the archive's string form.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kvtx/shell/transmitter_config.h"
#include "w16/core/result.h"

namespace kvtx {

// The text shown when a file cannot be read as a document.
inline constexpr const char* kDocumentFormatError = "Nieoczekiwany format pliku.";

// The largest document there can be: a model name of 65,534 characters, the longest the
// archive's 16-bit length form carries (the 16-bit program could hold no longer text), written
// as 0xFF, the length and the characters before the 300 bytes of fields. Anything longer is not
// a document and is refused before it is read whole.
inline constexpr std::size_t kLargestDocument = 1 + 2 + 0xFFFE + 300;

std::vector<std::uint8_t> writeDocument(const TransmitterConfig& config,
                                        const CharacteristicTable& table);

// Reads a document into `config` and `table`. The file is decoded into copies first and
// committed only when it is complete, so a short or damaged file leaves both records exactly
// as they were. Fields the file does not carry (the 64th table value, the measured value, the
// entered password, ...) keep their values. Bytes after the layout are ignored.
w16::Status readDocument(std::span<const std::uint8_t> bytes, TransmitterConfig& config,
                         CharacteristicTable& table);

}  // namespace kvtx
