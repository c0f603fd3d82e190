/*
 * Carries out the Program Manager commands on a list of groups held in memory and keeps the group
 * files and PROGMAN.INI in step with it. An execute string is parsed, and each command goes
 * through apply to its own method, which checks its arguments, changes the group, saves it and
 * then announces the change. The commands share the active group, which item commands work on, and
 * the place that ReplaceItem leaves for the next AddItem. A failing method puts its reason into
 * failure_ and returns false, which ends the string.
 */
#include "tools/progman/program_manager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "tools/progman/item_icon.h"
#include "tools/progman/progman_ini.h"
#include "w16/core/ansi_text.h"
#include "w16/core/atomic_file.h"
#include "w16/core/dos_path.h"
#include "w16/core/environment.h"
#include "w16/core/files.h"

namespace progman {

namespace {

// Where a new group's window goes: cascaded from the top left, 400 by 200 pixels.
constexpr int kCascadeStep = 24;
// After eight groups the cascade starts again at the corner, so the offset is at most 7 * 24 =
// 168.
constexpr int kCascadeSteps = 8;
constexpr int kGroupWidth = 400, kGroupHeight = 200;
// The grid of icons in a group window when an item has no place of its own.
constexpr int kCellWidth = 75, kCellHeight = 64, kGridLeft = 20, kGridTop = 8;
constexpr std::size_t kAddItemArguments = 9;

const char* const kAddItemUsage =
    "AddItem(command line[,name[,icon path[,icon index[,x,y[,directory[,hot key[,minimise]]]]]]])";

// A number argument: empty gives `fallback`, anything but a decimal number (with a sign) is an
// error.
std::optional<long> numberArgument(const std::vector<std::string>& arguments, std::size_t index,
                                   long fallback) {
  // A missing argument and a blank one both mean the fallback, so callers need not look at the
  // count.
  if (index >= arguments.size()) return fallback;
  const std::string text(w16::trimBlanks(arguments[index]));
  if (text.empty()) return fallback;
  long value = 0;
  // from_chars reads a minus sign but not a plus, which is skipped here.
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  // Refuses trailing characters as in "12a" and numbers too large for a long.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string argument(const std::vector<std::string>& arguments, std::size_t index) {
  return index < arguments.size() ? arguments[index] : std::string();
}

// The name an item gets without one: its program's file name without the extension.
std::string nameFromCommand(std::string_view command) {
  // The command ends at the first blank: "C:\WINDOWS\NOTEPAD.EXE A.TXT" gives "NOTEPAD".
  std::string_view program = command.substr(0, command.find(' '));
  if (const std::size_t slash = program.find_last_of("\\/:"); slash != std::string_view::npos)
    program.remove_prefix(slash + 1);
  // A dot at the very start is not taken as the start of an extension, since the name would become
  // empty.
  if (const std::size_t dot = program.rfind('.'); dot != std::string_view::npos && dot > 0)
    program = program.substr(0, dot);
  return std::string(program);
}

// A group file's DOS path: a bare name lies in the Windows directory.
std::string groupFilePath(std::string_view file) {
  if (file.find_first_of("\\:") == std::string_view::npos)
    return w16::GetWindowsDirectory() + "\\" + std::string(file);
  return std::string(file);
}

// An empty problem means that the content can be used; otherwise the content is an empty group.
struct FileReading {
  GroupFile content;
  std::string problem;
  bool checksumValid = true;
};

// The problem texts are worded to follow "is", as reloadGroups puts them into "the group file ...
// is missing".
FileReading readGroup(const std::string& file) {
  const auto host = w16::resolveDosPath(file);
  if (!host) return {{}, "the path is not valid: " + host.error()};
  const auto bytes = w16::readWholeFile(*host);
  if (!bytes) return {{}, "missing"};
  const auto reading =
      readGroupFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  if (!reading) return {{}, "damaged: " + reading.error()};
  GroupFile group = reading->group;
  // An item whose icon cannot be read gets the standard one.
  for (GroupItem& item : group.items)
    if (!item.icon.consistent()) item.icon = standardProgramIcon();
  return {std::move(group), {}, reading->checksumValid};
}

// The first grid cell no item of the group takes.
std::pair<std::int16_t, std::int16_t> freePlace(const GroupFile& group) {
  const int width = group.window.right - group.window.left;
  // At least one column, however narrow the window. The usual width of 400 gives (400 - 20) / 75 =
  // 5 columns, so cell 7 lies at x = 20 + 75 * 2 = 170 and y = 8 + 64 * 1 = 72.
  const int columns = std::max(1, (width - kGridLeft) / kCellWidth);
  for (int cell = 0;; ++cell) {
    const auto x = static_cast<std::int16_t>(kGridLeft + kCellWidth * (cell % columns));
    const auto y = static_cast<std::int16_t>(kGridTop + kCellHeight * (cell / columns));
    // A cell counts as taken when an item lies exactly on its corner; an item moved a little off
    // the grid does not block it. The rows have no limit, so the search goes on below the window's
    // edge.
    const bool taken =
        std::any_of(group.items.begin(), group.items.end(),
                    [&](const GroupItem& item) { return item.x == x && item.y == y; });
    if (!taken) return {x, y};
  }
}

bool activates(long showCommand) {
  return showCommand == 1 || showCommand == 2 || showCommand == 3 || showCommand == 5;
}

}  // namespace

// The active group is remembered by name, because its position in the list may differ after
// reading.
void ProgramManager::reload() {
  const std::optional<std::string> activeName =
      active_ ? std::optional(groups_[*active_].content.name) : std::nullopt;
  // active_ and replacing_ hold positions in the old list and must go with it.
  groups_.clear();
  active_.reset();
  replacing_.reset();
  for (const GroupEntry& entry : readGroupEntries()) {
    FileReading reading = readGroup(groupFilePath(entry.file));
    // A group that cannot be read stays in the list with its problem, so its number and its place
    // in the order are kept when the order is written again.
    groups_.push_back({entry.number, entry.file, std::move(reading.content),
                       std::move(reading.problem), reading.checksumValid});
  }
  // Finds nothing if the group is gone or can no longer be read; then no group is active.
  if (activeName) active_ = findGroup(*activeName);
  changed();
}

bool ProgramManager::execute(std::string_view text) {
  failure_.clear();
  const auto commands = parseExecuteString(text);
  if (!commands) return fail("the execute string is not well formed");
  // Commands run in order up to the first failure, and what the earlier ones did is not undone.
  for (const Command& command : *commands)
    if (!apply(command)) return false;
  return true;
}

bool ProgramManager::apply(const Command& command) {
  // Makes command names independent of case; messages keep the spelling of the sender.
  const std::string name = w16::asciiUpper(command.name);
  const auto& arguments = command.arguments;
  bool done = false;
  if (name == "CREATEGROUP")
    done = createGroup(arguments);
  else if (name == "SHOWGROUP")
    done = showGroup(arguments);
  else if (name == "DELETEGROUP")
    done = deleteGroup(arguments);
  else if (name == "ADDITEM")
    done = addItem(arguments);
  else if (name == "DELETEITEM")
    done = deleteItem(arguments, false);
  else if (name == "REPLACEITEM")
    done = deleteItem(arguments, true);
  else if (name == "RELOAD")
    done = reloadGroups(arguments);
  else if (name == "EXITPROGMAN") {
    // Sets just a flag, so the command still returns and can be answered. The announcement lets a
    // listener look at the flag.
    exitRequested_ = true;
    changed();
    done = true;
  } else
    return fail(command.name + ": no such command");
  // Adds the command to the reason, for instance "DeleteGroup: no group "Tools"".
  if (!done) failure_ = command.name + ": " + failure_;
  return done;
}

// CreateGroup(name[,group file]): a new group, or the existing one of that name, made active.
bool ProgramManager::createGroup(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.size() > 2 || arguments[0].empty())
    return fail("CreateGroup(name[,group file]) takes a name");
  // For a group that exists, a file named in the second argument is ignored.
  if (const auto existing = findGroup(arguments[0])) {
    active_ = existing;
    changed();
    return true;
  }
  std::string file =
      argument(arguments, 1).empty() ? newGroupFileName(arguments[0]) : groupFilePath(arguments[1]);
  // The full path is what gets stored, so the entry in PROGMAN.INI does not depend on a current
  // directory.
  if (const auto full = w16::fullDosPath(file); full)
    file = *full;
  else
    return fail("the group file " + file + " is not a valid path");
  Group group{firstFreeGroupNumber(), file, {}, {}, true};
  // An existing group file brings its items along.
  if (FileReading reading = readGroup(file); reading.problem.empty())
    group.content = std::move(reading.content);
  // The name asked for wins over the one in an existing file.
  group.content.name = arguments[0];
  // A group that brought items along keeps the window place from its file. A new one is cascaded:
  // with nine groups present the step is 9 % 8 * 24 = 24, and the window 24, 24, 424, 224.
  if (group.content.items.empty()) {
    const int step = static_cast<int>(groups_.size() % kCascadeSteps) * kCascadeStep;
    group.content.window = {static_cast<std::int16_t>(step),
                            static_cast<std::int16_t>(step),
                            static_cast<std::int16_t>(step + kGroupWidth),
                            static_cast<std::int16_t>(step + kGroupHeight),
                            -1,
                            -1};
  }
  // The file is written before the entry and the list, so a failure here leaves both without the
  // new group.
  if (!save(group)) return false;
  writeGroupEntry(group.number, group.file);
  groups_.push_back(std::move(group));
  active_ = groups_.size() - 1;
  writeOrder();
  changed();
  return true;
}

// ShowGroup(name,show command): the window's state (1 to 8); 1, 2, 3 and 5 make it active.
bool ProgramManager::showGroup(const std::vector<std::string>& arguments) {
  const auto index =
      groupArgument(arguments, 2, "ShowGroup(name,show command) takes two arguments");
  if (!index) return false;
  const auto command = numberArgument(arguments, 1, 0);
  // A blank show command becomes 0 through the fallback and is refused here.
  if (!command || *command < 1 || *command > 8)
    return fail("the show command must be a number from 1 to 8");
  Group& group = groups_[*index];
  // The file is written when the state differs; repeating a state leaves it alone.
  if (group.content.showCommand != *command) {
    group.content.showCommand = static_cast<std::uint16_t>(*command);
    if (group.problem.empty() && !save(group)) return false;
  }
  if (activates(*command)) active_ = index;
  changed();
  return true;
}

// DeleteGroup(name): the group and its file.
bool ProgramManager::deleteGroup(const std::vector<std::string>& arguments) {
  const auto index = groupArgument(arguments, 1, "DeleteGroup(name) takes a name");
  if (!index) return false;
  (void)w16::_unlink(groupFilePath(groups_[*index].file));
  // The result of deleting the file is ignored, so a group whose file has gone already can still
  // be removed.
  writeGroupEntry(groups_[*index].number, "");
  groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(*index));
  // The groups behind the erased one move up by one: with group 3 active, erasing group 1 makes it
  // 2. Erasing the active group leaves none active.
  if (active_ == index)
    active_.reset();
  else if (active_ && *active_ > *index)
    --*active_;
  replacing_.reset();
  writeOrder();
  changed();
  return true;
}

// AddItem(command line[,name[,icon path[,icon index[,x,y[,directory[,hot key[,minimise]]]]]]])
// into the active group.
bool ProgramManager::addItem(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.size() > kAddItemArguments ||
      w16::trimBlanks(arguments[0]).empty())
    return fail(std::string(kAddItemUsage) + " takes a command line");
  Group* group = activeGroupOrFail();
  if (group == nullptr) return false;
  const auto iconIndex = numberArgument(arguments, 3, 0);
  // The fallback -1 stands for no place given, so a sender's own -1 in either coordinate also asks
  // for an automatic place.
  const auto x = numberArgument(arguments, 4, -1);
  const auto y = numberArgument(arguments, 5, -1);
  const auto hotKey = numberArgument(arguments, 7, 0);
  const auto minimise = numberArgument(arguments, 8, 0);
  // Checked before the casts to 16 bits below, which would turn an icon index of 65536 into 0.
  if (!iconIndex || !x || !y || !hotKey || !minimise || *iconIndex < 0 || *iconIndex > 0xFFFF ||
      *hotKey < 0 || *hotKey > 0xFFFF || *x < -32768 || *x > 32767 || *y < -32768 || *y > 32767)
    return fail(std::string(kAddItemUsage) + ": a number is not valid");

  GroupItem item;
  item.command = std::string(w16::trimBlanks(arguments[0]));
  item.name = argument(arguments, 1).empty() ? nameFromCommand(item.command) : arguments[1];
  item.iconPath = argument(arguments, 2);
  item.iconIndex = static_cast<std::uint16_t>(*iconIndex);
  item.directory = argument(arguments, 6);
  item.hotKey = static_cast<std::uint16_t>(*hotKey);
  item.minimised = *minimise != 0;
  // The item starts with the standard picture; the icon path and index are stored beside it.
  item.icon = standardProgramIcon();

  std::vector<GroupItem>& items = group->content.items;
  std::size_t index = items.size();
  // A place in the command comes first, then the one ReplaceItem left, then the first free grid
  // cell. Both coordinates are needed: "50," alone counts as none.
  if (*x != -1 && *y != -1) {
    item.x = static_cast<std::int16_t>(*x);
    item.y = static_cast<std::int16_t>(*y);
  } else if (replacing_) {
    item.x = replacing_->x;
    item.y = replacing_->y;
  } else {
    std::tie(item.x, item.y) = freePlace(group->content);
  }
  // The position in the list is taken over even when the command names its own place. It is
  // limited to the list's size because another, shorter group may have become active since
  // ReplaceItem.
  if (replacing_) index = std::min(replacing_->index, items.size());
  // Used up by this item. An AddItem refused further up has left it for the next one.
  replacing_.reset();
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  if (!save(*group)) {
    // Takes the item out again, so that the list in memory matches the file that was not replaced.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return false;
  }
  changed();
  return true;
}

// DeleteItem(name) / ReplaceItem(name): the item of the active group; ReplaceItem keeps its
// place for the next AddItem.
bool ProgramManager::deleteItem(const std::vector<std::string>& arguments, bool keepPlace) {
  if (arguments.size() != 1) return fail("the command takes the name of an item");
  Group* group = activeGroupOrFail();
  if (group == nullptr) return false;
  std::vector<GroupItem>& items = group->content.items;
  // Names compare without case and the first match is taken; further items of the same name stay.
  const auto it = std::find_if(items.begin(), items.end(), [&](const GroupItem& item) {
    return w16::equalsNoCase(item.name, arguments[0]);
  });
  if (it == items.end())
    return fail("no item \"" + arguments[0] + "\" in the group \"" + group->content.name + "\"");
  // A copy, because the erase ends the original and both the undo and the remembered place need
  // it.
  const GroupItem removed = *it;
  const auto index = static_cast<std::size_t>(it - items.begin());
  items.erase(it);
  if (!save(*group)) {
    // Puts the item back at its old position when the file could not be written.
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), removed);
    return false;
  }
  // A plain DeleteItem also forgets a place left by an earlier ReplaceItem.
  replacing_.reset();
  if (keepPlace) replacing_ = Place{index, removed.x, removed.y};
  changed();
  return true;
}

// Reload() reads PROGMAN.INI and every group again; Reload(name) that group's file.
bool ProgramManager::reloadGroups(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) return fail("Reload([name]) takes at most a name");
  if (arguments.empty()) {
    reload();
    return true;
  }
  // The count is known to be 1 here, so the usage text cannot appear and is left empty.
  const auto index = groupArgument(arguments, 1, "");
  if (!index) return false;
  Group& group = groups_[*index];
  // Read into a separate value first, so that a missing or damaged file leaves the group in memory
  // unchanged.
  FileReading reading = readGroup(groupFilePath(group.file));
  if (!reading.problem.empty())
    return fail("the group file " + group.file + " is " + reading.problem);
  group.content = std::move(reading.content);
  group.problem.clear();
  group.checksumValid = reading.checksumValid;
  changed();
  return true;
}

std::optional<std::size_t> ProgramManager::findGroup(std::string_view name) const {
  // A group with a problem has no name from its file and cannot be found, so the commands that
  // name a group do not reach it.
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].problem.empty() && w16::equalsNoCase(groups_[i].content.name, name)) return i;
  return std::nullopt;
}

// When the result is empty, failure_ already holds the reason and the caller just returns false.
std::optional<std::size_t> ProgramManager::groupArgument(const std::vector<std::string>& arguments,
                                                         std::size_t count,
                                                         std::string_view usage) {
  if (arguments.size() != count) {
    fail(std::string(usage));
    return std::nullopt;
  }
  const auto index = findGroup(arguments[0]);
  if (!index) fail("no group \"" + arguments[0] + "\"");
  return index;
}

Group* ProgramManager::activeGroupOrFail() {
  if (!active_) {
    fail("no group is active (CreateGroup or ShowGroup makes one active)");
    return nullptr;
  }
  // The pointer holds until groups_ grows, shrinks or is read again; the item commands change just
  // the items inside the group.
  return &groups_[*active_];
}

// Makes a DOS name of at most eight letters and digits: "My Tools 2" gives MYTOOLS2.GRP. If that
// is taken, a number replaces the end, as in MYTOOLS1.GRP and later MYTOOL10.GRP.
std::string ProgramManager::newGroupFileName(std::string_view name) const {
  std::string base;
  for (char c : name)
    if (base.size() < 8 &&
        ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
      base.push_back(w16::asciiUpper(c));
  // For a name without any ASCII letter or digit.
  if (base.empty()) base = "GROUP";
  const std::string windows = w16::GetWindowsDirectory() + "\\";
  // Looks at the disk and at the list, since a listed group keeps its file name even while the
  // file is missing.
  const auto taken = [&](const std::string& path) {
    const auto host = w16::resolveDosPath(path);
    // Selects the form of exists that does not throw; a path that cannot be examined counts as
    // free.
    std::error_code ignored;
    return (host && std::filesystem::exists(*host, ignored)) ||
           std::any_of(groups_.begin(), groups_.end(), [&](const Group& group) {
             return w16::equalsNoCase(groupFilePath(group.file), path);
           });
  };
  std::string path = windows + base + ".GRP";
  for (int number = 1; taken(path); ++number) {
    const std::string suffix = std::to_string(number);
    path = windows + base.substr(0, 8 - std::min<std::size_t>(8, suffix.size())) + suffix + ".GRP";
  }
  return path;
}

bool ProgramManager::save(Group& group) {
  // The bytes are complete before the disk is touched, so a group that cannot be encoded leaves
  // its file as it was.
  const auto bytes = writeGroupFile(group.content);
  if (!bytes) return fail(bytes.error());
  const auto host = w16::resolveDosPath(groupFilePath(group.file));
  if (!host) return fail("the group file " + group.file + " is not a valid path");
  if (const auto written = w16::replaceFileContents(*host, *bytes); !written)
    return fail("the group file " + group.file + " cannot be written: " + written.error());
  // What is on disk now comes from memory, so an earlier problem or bad checksum no longer
  // applies.
  group.problem.clear();
  group.checksumValid = true;
  return true;
}

void ProgramManager::writeOrder() const {
  std::vector<int> numbers;
  // The position in groups_ is the window order, and groups with a problem are written too.
  for (const Group& group : groups_) numbers.push_back(group.number);
  writeGroupOrder(numbers);
}

// Returns false so that a command can fail in a single return statement.
bool ProgramManager::fail(std::string reason) {
  failure_ = std::move(reason);
  return false;
}

// Called once the lists and files are settled, because the listener may read the groups at once.
void ProgramManager::changed() {
  if (listener_) listener_();
}

}  // namespace progman
