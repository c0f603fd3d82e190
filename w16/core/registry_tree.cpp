#include "w16/core/registry_tree.h"

#include "w16/core/ansi_text.h"

namespace w16 {

namespace {

constexpr std::string_view kHeader = "REGEDIT";
constexpr std::string_view kSeparator = " = ";

// A key with this many children or fewer is searched name by name and has no index: most keys
// have one or two children, and a chain of keys would otherwise allocate a table for each.
constexpr std::size_t kUnindexedChildren = 4;

std::optional<std::size_t> positionOf(const RegistryTree::Key& key, std::string_view name) {
  if (key.children.size() <= kUnindexedChildren) {
    for (std::size_t i = 0; i < key.children.size(); ++i)
      if (equalsNoCase(key.children[i]->name, name)) return i;
    return std::nullopt;
  }
  return key.byName.find(name, [&key](std::size_t position) -> std::string_view {
    return key.children[position]->name;
  });
}

// After a child was added or removed: the index of a key with more than kUnindexedChildren
// children holds them all (made at once when the key passes that count).
void indexChildren(RegistryTree::Key& key, bool added) {
  const std::size_t count = key.children.size();
  if (count <= kUnindexedChildren) return;
  if (added && count > kUnindexedChildren + 1) {
    key.byName.add(key.children.back()->name, count - 1);
    return;
  }
  key.byName.clear();
  for (std::size_t i = 0; i < count; ++i) key.byName.add(key.children[i]->name, i);
}

RegistryTree::Key* childOf(const RegistryTree::Key& key, std::string_view name) {
  const auto position = positionOf(key, name);
  return position ? key.children[*position].get() : nullptr;
}

// `path` is the key's own path; it is lengthened for each child and given back as it was.
void writeKeys(const RegistryTree::Key& key, std::string& path, std::string& text) {
  for (const auto& child : key.children) {
    const std::size_t length = path.size();
    path += '\\';
    path += child->name;
    text += path;
    if (!child->value.empty()) {
      text += kSeparator;
      text += child->value;
    }
    text += "\r\n";
    writeKeys(*child, path, text);
    path.resize(length);
  }
}

}  // namespace

RegistryPath splitRegistryPath(std::string_view text) { return splitText(text, '\\', true); }

RegistryTree RegistryTree::parse(std::string_view bytes, std::string_view rootName) {
  RegistryTree tree;
  LineWalk walk;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find_first_of("\r\n");
    tree.readLine(bytes.substr(0, end), rootName, walk);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return tree;
}

void RegistryTree::readLine(std::string_view line, std::string_view rootName, LineWalk& walk) {
  if (line.size() < rootName.size() || !equalsNoCase(line.substr(0, rootName.size()), rootName))
    return;
  line.remove_prefix(rootName.size());
  if (!line.empty() && line.front() != '\\' && line.front() != ' ') return;
  std::string_view key = line, value;
  if (const std::size_t separator = line.find(kSeparator); separator != std::string_view::npos) {
    key = line.substr(0, separator);
    value = line.substr(separator + kSeparator.size());
  } else if (line.size() >= 2 && line.substr(line.size() - 2) == " =") {
    key = line.substr(0, line.size() - 2);
  }
  // The names, empty ones dropped. A name never ends in " =": such a line would read back as a
  // key with an empty value.
  std::vector<std::string_view>& names = walk.names;
  names.clear();
  while (!key.empty()) {
    const std::size_t end = key.find('\\');
    std::string_view name = key.substr(0, end);
    while (name.size() >= 2 && name.substr(name.size() - 2) == " =") name.remove_suffix(2);
    if (!name.empty()) names.push_back(name);
    if (end == std::string_view::npos) break;
    key.remove_prefix(end + 1);
  }
  if (names.size() > kMaxRegistryDepth) return;
  // Lines come parents first, so a line usually begins with the names of the one before: the
  // keys found for those are taken again instead of being looked up.
  std::size_t same = 0;
  while (same < names.size() && same < walk.previous.size() && names[same] == walk.previous[same])
    ++same;
  walk.keys.resize(same);
  Key* at = same > 0 ? walk.keys.back() : &root_;
  bool created = false;
  for (std::size_t i = same; i < names.size(); ++i) {
    at = child(*at, names[i], created);
    walk.keys.push_back(at);
  }
  walk.previous.swap(names);
  at->value = std::string(value);
}

std::string RegistryTree::serialize(std::string_view rootName) const {
  std::string text(kHeader);
  text += "\r\n";
  if (!root_.value.empty())
    text += std::string(rootName) + std::string(kSeparator) + root_.value + "\r\n";
  std::string path(rootName);
  writeKeys(root_, path, text);
  return text;
}

RegistryTree::Key* RegistryTree::find(const RegistryPath& path) {
  Key* key = &root_;
  for (const std::string& name : path)
    if ((key = childOf(*key, name)) == nullptr) return nullptr;
  return key;
}

RegistryTree::Key* RegistryTree::child(Key& key, std::string_view name, bool& created) {
  if (Key* found = childOf(key, name)) return found;
  key.children.push_back(std::make_unique<Key>());
  Key* made = key.children.back().get();
  made->name = name;
  indexChildren(key, true);
  created = true;
  return made;
}

RegistryTree::Key* RegistryTree::create(const RegistryPath& path, bool& created) {
  Key* key = &root_;
  for (const std::string& name : path) key = child(*key, name, created);
  return key;
}

bool RegistryTree::remove(const RegistryPath& path) {
  if (path.empty()) return false;
  Key* parent = find(RegistryPath(path.begin(), path.end() - 1));
  if (parent == nullptr) return false;
  const auto position = positionOf(*parent, path.back());
  if (!position) return false;
  parent->children.erase(parent->children.begin() + static_cast<std::ptrdiff_t>(*position));
  // The positions after it moved: the siblings are indexed again.
  indexChildren(*parent, false);
  return true;
}

}  // namespace w16
