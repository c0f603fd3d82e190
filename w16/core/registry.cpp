#include "w16/core/registry.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "w16/core/ansi_text.h"
#include "w16/core/atomic_file.h"
#include "w16/core/dos_path.h"

namespace w16 {

namespace {

constexpr std::string_view kHeader = "REGEDIT";
constexpr std::string_view kRootName = "HKEY_CLASSES_ROOT";
constexpr std::string_view kSeparator = " = ";

using KeyPath = std::vector<std::string>;

struct Node {
  std::string name;
  std::string value;
  std::vector<std::unique_ptr<Node>> children;

  Node* child(std::string_view wanted) const {
    for (const auto& node : children)
      if (equalsNoCase(node->name, wanted)) return node.get();
    return nullptr;
  }
  Node* addChild(std::string_view childName) {
    children.push_back(std::make_unique<Node>());
    children.back()->name = std::string(childName);
    return children.back().get();
  }
};

KeyPath splitKey(std::string_view text) {
  KeyPath parts;
  while (!text.empty()) {
    const std::size_t end = text.find('\\');
    if (const std::string_view part = text.substr(0, end); !part.empty()) parts.emplace_back(part);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

bool storable(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

// The database as read from its file.
class Database {
 public:
  static Database load() {
    Database database;
    auto host = resolveDosPath(kRegistryFile);
    if (!host) return database;
    auto bytes = readWholeFile(*host);
    if (!bytes) return database;
    std::string_view rest = *bytes;
    while (!rest.empty()) {
      const std::size_t end = rest.find_first_of("\r\n");
      database.readLine(rest.substr(0, end));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    return database;
  }

  bool save() const {
    auto host = resolveDosPath(kRegistryFile);
    if (!host) return false;
    std::string text(kHeader);
    text += "\r\n";
    if (!root_.value.empty()) text += std::string(kRootName) + std::string(kSeparator) + root_.value + "\r\n";
    write(root_, std::string(kRootName), text);
    return replaceFileContents(*host, text).ok();
  }

  Node* find(const KeyPath& path) {
    Node* node = &root_;
    for (const std::string& name : path)
      if ((node = node->child(name)) == nullptr) return nullptr;
    return node;
  }

  // The key, created with its missing parents; whether anything was created is reported.
  Node* create(const KeyPath& path, bool& created) {
    Node* node = &root_;
    for (const std::string& name : path) {
      Node* next = node->child(name);
      if (next == nullptr) {
        next = node->addChild(name);
        created = true;
      }
      node = next;
    }
    return node;
  }

  bool remove(const KeyPath& path) {
    if (path.empty()) return false;
    Node* parent = find(KeyPath(path.begin(), path.end() - 1));
    if (parent == nullptr) return false;
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
      if (equalsNoCase((*it)->name, path.back())) {
        parent->children.erase(it);
        return true;
      }
    }
    return false;
  }

 private:
  void readLine(std::string_view line) {
    if (line.size() < kRootName.size() || !equalsNoCase(line.substr(0, kRootName.size()), kRootName)) return;
    line.remove_prefix(kRootName.size());
    if (!line.empty() && line.front() != '\\' && line.front() != ' ') return;
    std::string_view key = line, value;
    if (const std::size_t separator = line.find(kSeparator); separator != std::string_view::npos) {
      key = line.substr(0, separator);
      value = line.substr(separator + kSeparator.size());
    } else if (line.size() >= 2 && line.substr(line.size() - 2) == " =") {
      key = line.substr(0, line.size() - 2);
    }
    bool created = false;
    create(splitKey(key), created)->value = std::string(value);
  }

  static void write(const Node& node, const std::string& path, std::string& text) {
    for (const auto& child : node.children) {
      const std::string childPath = path + "\\" + child->name;
      text += childPath;
      if (!child->value.empty()) text += std::string(kSeparator) + child->value;
      text += "\r\n";
      write(*child, childPath, text);
    }
  }

  Node root_;
};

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
  if (!storable(subKey) || subKey.find(kSeparator) != std::string_view::npos) return ERROR_INVALID_PARAMETER;
  path = *base;
  for (std::string& name : splitKey(subKey)) path.push_back(std::move(name));
  return ERROR_SUCCESS;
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
  Database database = Database::load();
  if (database.find(path) == nullptr) return ERROR_BADKEY;
  if (result != nullptr) *result = newHandle(std::move(path));
  return ERROR_SUCCESS;
}

long RegCreateKey(HKEY key, std::string_view subKey, HKEY* result) {
  std::lock_guard lock(registryMutex);
  KeyPath path;
  if (const long error = fullPath(key, subKey, path); error != ERROR_SUCCESS) return error;
  Database database = Database::load();
  if (database.find(*pathOf(key)) == nullptr) return ERROR_BADKEY;  // the key was deleted
  bool created = false;
  database.create(path, created);
  if (created && !database.save()) return ERROR_CANTWRITE;
  if (result != nullptr) *result = newHandle(std::move(path));
  return ERROR_SUCCESS;
}

long RegSetValue(HKEY key, std::string_view subKey, std::uint32_t type, std::string_view value) {
  if (type != REG_SZ || !storable(value)) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(registryMutex);
  KeyPath path;
  if (const long error = fullPath(key, subKey, path); error != ERROR_SUCCESS) return error;
  Database database = Database::load();
  if (database.find(*pathOf(key)) == nullptr) return ERROR_BADKEY;
  bool created = false;
  database.create(path, created)->value = std::string(value);
  return database.save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

long RegQueryValue(HKEY key, std::string_view subKey, std::string& value) {
  std::lock_guard lock(registryMutex);
  KeyPath path;
  if (const long error = fullPath(key, subKey, path); error != ERROR_SUCCESS) return error;
  Database database = Database::load();
  const Node* node = database.find(path);
  if (node == nullptr) return ERROR_BADKEY;
  value = node->value;
  return ERROR_SUCCESS;
}

long RegDeleteKey(HKEY key, std::string_view subKey) {
  std::lock_guard lock(registryMutex);
  KeyPath path;
  if (const long error = fullPath(key, subKey, path); error != ERROR_SUCCESS) return error;
  if (path.empty()) return ERROR_ACCESS_DENIED;
  Database database = Database::load();
  if (!database.remove(path)) return ERROR_BADKEY;
  return database.save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

long RegCloseKey(HKEY key) {
  std::lock_guard lock(registryMutex);
  if (key == HKEY_CLASSES_ROOT || key == HKEY_CLASSES_ROOT_32) return ERROR_SUCCESS;
  return openKeys.erase(key) == 1 ? ERROR_SUCCESS : ERROR_BADKEY;
}

}  // namespace w16
