#include "w16/core/registry.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "w16/core/atomic_file.h"
#include "w16/core/dos_path.h"
#include "w16/core/registry_tree.h"

namespace w16 {

namespace {

constexpr std::string_view kSeparator = " = ";

using KeyPath = RegistryPath;

bool storable(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

RegistryTree load() {
  auto host = resolveDosPath(kRegistryFile);
  if (!host) return RegistryTree{};
  auto bytes = readWholeFile(*host);
  return RegistryTree::parse(bytes ? std::string_view(*bytes) : std::string_view());
}

bool save(const RegistryTree& tree) {
  auto host = resolveDosPath(kRegistryFile);
  return host && replaceFileContents(*host, tree.serialize()).ok();
}

// Open keys: each handle stands for a key path.
std::mutex registryMutex;
std::map<HKEY, KeyPath> openKeys;
HKEY nextHandle = 0x100;

std::optional<KeyPath> pathOf(HKEY key) {
  if (key == HKEY_CLASSES_ROOT || key == HKEY_CLASSES_ROOT_32) return KeyPath{};
  const auto it = openKeys.find(key);
  if (it == openKeys.end()) return std::nullopt;
  return it->second;
}

// The full path of key + subKey, or an error code.
long fullPath(HKEY key, std::string_view subKey, KeyPath& path) {
  const auto base = pathOf(key);
  if (!base) return ERROR_BADKEY;
  if (!storable(subKey) || subKey.find(kSeparator) != std::string_view::npos)
    return ERROR_INVALID_PARAMETER;
  path = *base;
  for (std::string& name : splitRegistryPath(subKey)) {
    if (name.size() >= 2 && name.compare(name.size() - 2, 2, " =") == 0)
      return ERROR_INVALID_PARAMETER;
    path.push_back(std::move(name));
  }
  return path.size() > kMaxRegistryDepth ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

HKEY newHandle(KeyPath path) {
  const HKEY handle = nextHandle++;
  openKeys[handle] = std::move(path);
  return handle;
}

}  // namespace

long RegOpenKey(HKEY key, std::string_view subKey, HKEY* result) {
  std::lock_guard lock(registryMutex);
  KeyPath path;
  if (const long error = fullPath(key, subKey, path); error != ERROR_SUCCESS) return error;
  RegistryTree database = load();
  if (database.find(path) == nullptr) return ERROR_BADKEY;
  if (result != nullptr) *result = newHandle(std::move(path));
  return ERROR_SUCCESS;
}

long RegCreateKey(HKEY key, std::string_view subKey, HKEY* result) {
  std::lock_guard lock(registryMutex);
  KeyPath path;
  if (const long error = fullPath(key, subKey, path); error != ERROR_SUCCESS) return error;
  RegistryTree database = load();
  if (database.find(*pathOf(key)) == nullptr) return ERROR_BADKEY;  // the key was deleted
  bool created = false;
  database.create(path, created);
  if (created && !save(database)) return ERROR_CANTWRITE;
  if (result != nullptr) *result = newHandle(std::move(path));
  return ERROR_SUCCESS;
}

long RegSetValue(HKEY key, std::string_view subKey, std::uint32_t type, std::string_view value) {
  if (type != REG_SZ || !storable(value)) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(registryMutex);
  KeyPath path;
  if (const long error = fullPath(key, subKey, path); error != ERROR_SUCCESS) return error;
  RegistryTree database = load();
  if (database.find(*pathOf(key)) == nullptr) return ERROR_BADKEY;
  bool created = false;
  database.create(path, created)->value = std::string(value);
  return save(database) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

long RegQueryValue(HKEY key, std::string_view subKey, std::string& value) {
  std::lock_guard lock(registryMutex);
  KeyPath path;
  if (const long error = fullPath(key, subKey, path); error != ERROR_SUCCESS) return error;
  RegistryTree database = load();
  const RegistryTree::Key* node = database.find(path);
  if (node == nullptr) return ERROR_BADKEY;
  value = node->value;
  return ERROR_SUCCESS;
}

long RegDeleteKey(HKEY key, std::string_view subKey) {
  std::lock_guard lock(registryMutex);
  KeyPath path;
  if (const long error = fullPath(key, subKey, path); error != ERROR_SUCCESS) return error;
  if (path.empty()) return ERROR_ACCESS_DENIED;
  RegistryTree database = load();
  if (!database.remove(path)) return ERROR_BADKEY;
  return save(database) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

long RegCloseKey(HKEY key) {
  std::lock_guard lock(registryMutex);
  if (key == HKEY_CLASSES_ROOT || key == HKEY_CLASSES_ROOT_32) return ERROR_SUCCESS;
  return openKeys.erase(key) == 1 ? ERROR_SUCCESS : ERROR_BADKEY;
}

}  // namespace w16
