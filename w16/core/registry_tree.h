#pragma once
// The keys of one registration database in memory, and their text form: the registry editor's
// export ("REGEDIT", then "HKEY_CLASSES_ROOT\key = value" lines, or lines of another root key
// for the databases of the later roots). Works on bytes only, so any file reads without harm;
// registry.h keeps it in its file.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "w16/core/name_index.h"

namespace w16 {

using RegistryPath = std::vector<std::string>;  // key names below the classes root

// Keys lie at most this many levels below the classes root (as on Windows NT). The tree is
// walked and freed recursively, so a deeper path from a file or a caller is refused rather
// than allowed to exhaust the stack.
inline constexpr std::size_t kMaxRegistryDepth = 512;

// The root key name of the classes database, the one every line of CLASSES.REG starts with.
inline constexpr std::string_view kClassesRootName = "HKEY_CLASSES_ROOT";

class RegistryTree {
 public:
  struct Key {
    std::string name;
    std::string value;
    std::vector<std::unique_ptr<Key>> children;  // in the order they were created
    // The children's positions by name, so that finding one does not look at every sibling (a
    // flat file of 80,000 keys read in quadratic time); kept by RegistryTree for a key with more
    // than a few children (the few are compared one by one).
    NameIndex byName;
  };

  // Lines that do not start with the root name, or name a key deeper than kMaxRegistryDepth,
  // are ignored; a later line for a key sets its value again. Lines end in CR LF, CR or LF.
  static RegistryTree parse(std::string_view bytes, std::string_view rootName = kClassesRootName);
  // One line per key, parents first; a key without a value has no " = ". Lines end in CR LF.
  std::string serialize(std::string_view rootName = kClassesRootName) const;

  // Names are compared without regard to case; nullptr when the key is missing.
  Key* find(const RegistryPath& path);
  // The key, created with its missing parents; `created` tells whether anything was added.
  // The path must not be deeper than kMaxRegistryDepth.
  Key* create(const RegistryPath& path, bool& created);
  // Removes a key with its sub-keys; false when it is missing. The root is never removed.
  bool remove(const RegistryPath& path);

 private:
  // What reading one line leaves for the next: its names (views of the text being read) and
  // the keys they lead to.
  struct LineWalk {
    std::vector<std::string_view> names;
    std::vector<std::string_view> previous;
    std::vector<Key*> keys;
  };

  void readLine(std::string_view line, std::string_view rootName, LineWalk& walk);
  // The child of that name, made when it is missing (`created` is then set).
  static Key* child(Key& key, std::string_view name, bool& created);

  Key root_;
};

// A backslash-separated key path, empty names dropped.
RegistryPath splitRegistryPath(std::string_view text);

}  // namespace w16
