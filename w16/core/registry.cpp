/*
 * Serves registry calls by handle, one at a time under a mutex. A call turns handle and sub-key
 * into a Location through locate, loads the whole tree of that database, reads or changes it, and
 * saves it if it changed; closing a handle needs no tree. A handle stores a database and a path,
 * not a node, so trees are dropped after each call and a handle can outlive its key. That is why
 * existence is checked against the freshly loaded tree.
 */
#include "w16/core/registry.h"

#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "w16/core/atomic_file.h"
#include "w16/core/dos_path.h"
#include "w16/core/registry_tree.h"

namespace w16 {

namespace {

// A name holding this text would be cut there when its line is read back, the rest becoming the
// value.
constexpr std::string_view kSeparator = " = ";

using KeyPath = RegistryPath;

// One database file and the root key name its lines start with; no file for the roots whose
// contents the system makes up, which hold nothing here and take no change.
struct Database {
  // Null marks a made-up root: load then gives an empty tree and save refuses.
  const char* file;
  std::string_view rootName;
};
constexpr Database kClasses{kRegistryFile, kClassesRootName};
constexpr Database kMachine{kMachineRegistryFile, "HKEY_LOCAL_MACHINE"};
constexpr Database kUsers{kUsersRegistryFile, "HKEY_USERS"};
constexpr Database kMadeUp{nullptr, ""};

// A predefined key: the database it lives in and its place there.
struct PredefinedKey {
  HKEY key;
  const Database* database;
  std::string_view place;
};
// Two entries may share a database: "Software" under HKEY_CURRENT_USER is the same key as
// ".DEFAULT\Software" under HKEY_USERS.
constexpr std::array<PredefinedKey, 8> kPredefinedKeys = {{
    {HKEY_CLASSES_ROOT, &kClasses, ""},
    {HKEY_CLASSES_ROOT_32, &kClasses, ""},
    {HKEY_CURRENT_USER, &kUsers, ".DEFAULT"},
    {HKEY_LOCAL_MACHINE, &kMachine, ""},
    {HKEY_USERS, &kUsers, ""},
    {HKEY_PERFORMANCE_DATA, &kMadeUp, ""},
    {HKEY_CURRENT_CONFIG, &kMachine, "Config\\0001"},
    {HKEY_DYN_DATA, &kMadeUp, ""},
}};

// A key as the calls see it: its database, its path there, and how many of the path's names
// are the predefined key it was reached from (that key exists even before it is written).
struct Location {
  const Database* database = nullptr;
  KeyPath path;
  // HKEY_CURRENT_CONFIG has depth 2 ("Config", "0001"), so its sub-key "Display" has a path of 3
  // names and is an ordinary key. Handles opened below a predefined key keep its depth.
  std::size_t rootDepth = 0;

  bool isPredefinedKey() const { return path.size() == rootDepth; }
};

bool storable(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

RegistryTree load(const Database& database) {
  if (database.file == nullptr) return RegistryTree{};
  auto host = resolveDosPath(database.file);
  if (!host) return RegistryTree{};
  auto bytes = readWholeFile(*host);
  return RegistryTree::parse(bytes ? std::string_view(*bytes) : std::string_view(),
                             database.rootName);
}

bool save(const Database& database, const RegistryTree& tree) {
  if (database.file == nullptr) return false;
  auto host = resolveDosPath(database.file);
  return host && replaceFileContents(*host, tree.serialize(database.rootName)).ok();
}

// The predefined test comes first because such a key may have no node in the tree yet.
bool exists(RegistryTree& tree, const Location& key) {
  return key.isPredefinedKey() || tree.find(key.path) != nullptr;
}

// Open keys: each handle stands for a key.
std::mutex registryMutex;
// This map and nextHandle are guarded by registryMutex. The helpers here do not lock; the public
// calls hold the mutex, which is not recursive, so they must not call one another.
std::map<HKEY, Location> openKeys;
// Counting starts above HKEY_CLASSES_ROOT (1) and far below the other predefined numbers, which
// begin at 0x80000000.
HKEY nextHandle = 0x100;

std::optional<Location> locationOf(HKEY key) {
  for (const PredefinedKey& predefined : kPredefinedKeys) {
    if (predefined.key != key) continue;
    KeyPath place = splitRegistryPath(predefined.place);
    // Taken before the move below, after which the size of place can no longer be relied on.
    const std::size_t depth = place.size();
    return Location{predefined.database, std::move(place), depth};
  }
  const auto it = openKeys.find(key);
  if (it == openKeys.end()) return std::nullopt;
  return it->second;
}

// The key and the location of key + subKey, or an error code.
long locate(HKEY key, std::string_view subKey, Location& base, Location& location) {
  const auto found = locationOf(key);
  if (!found) return ERROR_BADKEY;
  if (!storable(subKey) || subKey.find(kSeparator) != std::string_view::npos)
    return ERROR_INVALID_PARAMETER;
  base = *found;
  location = base;
  for (std::string& name : splitRegistryPath(subKey)) {
    // The test above misses a name that ends in " =" before a backslash or at the end of the path,
    // as in "a =\b", so each name is checked too.
    if (name.size() >= 2 && name.compare(name.size() - 2, 2, " =") == 0)
      return ERROR_INVALID_PARAMETER;
    location.path.push_back(std::move(name));
  }
  // The depth counts from the database root, so 510 levels remain below HKEY_CURRENT_CONFIG.
  return location.path.size() > kMaxRegistryDepth ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

HKEY newHandle(Location location) {
  const HKEY handle = nextHandle++;
  openKeys[handle] = std::move(location);
  return handle;
}

}  // namespace

long RegOpenKey(HKEY key, std::string_view subKey, HKEY* result) {
  std::lock_guard lock(registryMutex);
  Location base, location;
  if (const long error = locate(key, subKey, base, location); error != ERROR_SUCCESS) return error;
  RegistryTree database = load(*location.database);
  if (!exists(database, location)) return ERROR_BADKEY;
  // A null result makes the call a mere test for existence. Otherwise each open yields a new
  // handle, even for the same key, to be closed on its own.
  if (result != nullptr) *result = newHandle(std::move(location));
  return ERROR_SUCCESS;
}

long RegCreateKey(HKEY key, std::string_view subKey, HKEY* result) {
  std::lock_guard lock(registryMutex);
  Location base, location;
  if (const long error = locate(key, subKey, base, location); error != ERROR_SUCCESS) return error;
  RegistryTree database = load(*location.database);
  // Without this check, create would bring the deleted key back as a missing parent.
  if (!exists(database, base)) return ERROR_BADKEY;  // the key was deleted
  if (!exists(database, location)) {
    if (location.database->file == nullptr) return ERROR_ACCESS_DENIED;
    bool created = false;
    database.create(location.path, created);
    // The file is rewritten only if something was added, and a failed write returns before any
    // handle is made.
    if (created && !save(*location.database, database)) return ERROR_CANTWRITE;
  }
  if (result != nullptr) *result = newHandle(std::move(location));
  return ERROR_SUCCESS;
}

long RegSetValue(HKEY key, std::string_view subKey, std::uint32_t type, std::string_view value) {
  if (type != REG_SZ || !storable(value)) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(registryMutex);
  Location base, location;
  if (const long error = locate(key, subKey, base, location); error != ERROR_SUCCESS) return error;
  if (location.database->file == nullptr) return ERROR_ACCESS_DENIED;
  RegistryTree database = load(*location.database);
  if (!exists(database, base)) return ERROR_BADKEY;
  bool created = false;
  // Whether the key was new does not matter here, as the value has to be saved either way.
  database.create(location.path, created)->value = std::string(value);
  return save(*location.database, database) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

long RegQueryValue(HKEY key, std::string_view subKey, std::string& value) {
  std::lock_guard lock(registryMutex);
  Location base, location;
  if (const long error = locate(key, subKey, base, location); error != ERROR_SUCCESS) return error;
  RegistryTree database = load(*location.database);
  const RegistryTree::Key* node = database.find(location.path);
  // A predefined key without a node reads as "". On an error the caller's string is left
  // unchanged.
  if (node == nullptr && !location.isPredefinedKey()) return ERROR_BADKEY;
  value = node != nullptr ? node->value : std::string();
  return ERROR_SUCCESS;
}

long RegDeleteKey(HKEY key, std::string_view subKey) {
  std::lock_guard lock(registryMutex);
  Location base, location;
  if (const long error = locate(key, subKey, base, location); error != ERROR_SUCCESS) return error;
  // Covers an empty sub-key on a predefined handle, where base and location are the same key.
  if (location.isPredefinedKey()) return ERROR_ACCESS_DENIED;
  RegistryTree database = load(*location.database);
  // Handles to the removed keys stay in openKeys; opening or querying through them gives
  // ERROR_BADKEY unless the key is created again.
  if (!database.remove(location.path)) return ERROR_BADKEY;
  return save(*location.database, database) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

long RegCloseKey(HKEY key) {
  std::lock_guard lock(registryMutex);
  // Predefined keys are not in openKeys, so closing one must succeed here without changing
  // anything.
  for (const PredefinedKey& predefined : kPredefinedKeys)
    if (predefined.key == key) return ERROR_SUCCESS;
  // Closing the same handle twice gives ERROR_BADKEY the second time, as erase then removes
  // nothing.
  return openKeys.erase(key) == 1 ? ERROR_SUCCESS : ERROR_BADKEY;
}

}  // namespace w16
