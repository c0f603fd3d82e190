// Any bytes as the registration database file: reading stays in bounds, and what is written
// back reads as the same database.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "w16/core/registry_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  w16::RegistryTree tree = w16::RegistryTree::parse(bytes);
  const std::string written = tree.serialize();
  if (w16::RegistryTree::parse(written).serialize() != written) std::abort();

  bool created = false;
  tree.create(w16::splitRegistryPath(".prg\\Shell\\Open\\Command"), created)->value = "kvtx %1";
  if (tree.find(w16::splitRegistryPath(".PRG\\shell\\open\\command"))->value != "kvtx %1")
    std::abort();
  if (!tree.remove(w16::splitRegistryPath(".prg"))) std::abort();
  return 0;
}
