// Any bytes as the registration database file: reading stays in bounds, and what is written
// back reads as the same database. A chain of keys writes one line per key with the whole path
// on it, so 2 KB of input can write a quarter of a megabyte (512 lines of up to 512 names);
// reading that back at every run kept the fuzzer at some 60 runs a second. Written texts more
// than 16 times the input are not read back here (the unit tests read back a chain of 512).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "w16/core/registry_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  w16::RegistryTree tree = w16::RegistryTree::parse(bytes);
  const std::string written = tree.serialize();
  if (written.size() <= 16 * size + 4096 &&
      w16::RegistryTree::parse(written).serialize() != written)
    std::abort();

  bool created = false;
  tree.create(w16::splitRegistryPath(".prg\\Shell\\Open\\Command"), created)->value = "kvtx %1";
  if (tree.find(w16::splitRegistryPath(".PRG\\shell\\open\\command"))->value != "kvtx %1")
    std::abort();
  if (!tree.remove(w16::splitRegistryPath(".prg"))) std::abort();
  return 0;
}
