// The profile commands: plain entries of any profile file and of WIN.INI, ";"-separated lists,
// the multi-value entries of SYSTEM.INI style, and the WIN.INI change notice.

#include "scrx16/actions/actions.h"
#include "scrx16/actions/multi_profile.h"
#include "scrx16/actions/text_file.h"
#include "scrx16/actions/win_ini_change.h"
#include "scrx16/engine/ansi_text.h"
#include "w16/core/profile.h"

namespace scrx16 {
namespace {

constexpr std::size_t kValueBufferSize = 300;
// The whole list is read, however long: a shorter buffer would cut the list that is written back.
constexpr std::size_t kListBufferSize = 65536;

// The profile calls take NULL for the key (deletes the section) and the value (deletes the
// key); the scripts write "" for them.
w16::NullableText orNull(const std::string& text) {
  return text.empty() ? w16::NullableText(nullptr) : w16::NullableText(text);
}

struct ProfileArguments {
  std::string section, key, value, file;
};
ProfileArguments takeProfileArguments(Interpreter& run) {
  return {run.TakeString(0), run.TakeString(1), run.TakeString(2), run.TakeString(3)};
}

void writeProfileString(const ProfileArguments& a) {
  (void)w16::WritePrivateProfileString(a.section, orNull(a.key), orNull(a.value), a.file);
}

// GETPRIVATEPROFILESTRING( section, key, default, file, %V% ), and GETPROFILESTRING( with the
// same five: V = the value, or default when it is empty.
Code HandleGetProfileString(Interpreter& run) {
  if (Code code = run.CheckArguments("ssssV")) return code;
  const ProfileArguments a = takeProfileArguments(run);
  const std::string name = run.TakeVariableName();
  std::string text =
      w16::GetPrivateProfileString(a.section, a.key, a.value, kValueBufferSize, a.file);
  return run.SetVariable(name, text.empty() ? a.value : text);
}

// WRITEPRIVATEPROFILESTRING( section, key, value, file ), and WRITEPROFILESTRING( with the
// same four: an empty key deletes the section, an empty value the key.
Code HandleWriteProfileString(Interpreter& run) {
  if (Code code = run.CheckArguments("ssss")) return code;
  writeProfileString(takeProfileArguments(run));
  return kOk;
}

// APPENDPROFILESTRING( section, key, value, file ): adds the value to the ";"-separated list
// of the key unless it is in it already (compared without case).
Code HandleAppendProfileString(Interpreter& run) {
  if (Code code = run.CheckArguments("ssss")) return code;
  const ProfileArguments a = takeProfileArguments(run);
  if (a.key.empty() || a.value.empty()) {
    writeProfileString(a);
    return kOk;
  }
  std::string list = w16::GetPrivateProfileString(a.section, a.key, "", kListBufferSize, a.file);
  if (!list.empty() && list.back() != ';') list += ';';
  const std::string probe = ansiUpper(";" + a.value + ";");
  if ((ansiUpper(";" + list) + ";").find(probe) == std::string::npos)
    (void)w16::WritePrivateProfileString(a.section, a.key, list + a.value + ";", a.file);
  return kOk;
}

// The file of the multi-value commands: a name without a backslash is in the Windows directory.
std::string multiProfilePath(Interpreter& run, const std::string& file) {
  if (file.find('\\') != std::string::npos) return file;
  return run.host.windowsDirectory() + "\\" + file;
}

// Edits the lines of an existing file and writes them back when they changed; false when the
// file does not open for reading and writing or cannot be replaced.
template <class Edit>
bool editLines(const std::string& path, Edit edit) {
  const std::optional<std::string> bytes = ReadWritableFile(path);
  if (!bytes) return false;
  const std::string edited = JoinLines(edit(SplitLines(*bytes)));
  return edited == *bytes || ReplaceFile(path, edited);
}

// WRITEMULTIPROFILESTRING( section, key, value, file ): adds the line key=value to the section
// unless it is there. ERROR 1 done, 0 failed.
Code HandleWriteMultiProfileString(Interpreter& run) {
  if (Code code = run.CheckArguments("ssss")) return code;
  const ProfileArguments a = takeProfileArguments(run);
  const std::string path = multiProfilePath(run, a.file);
  const ProfileEntry entry = MakeProfileEntry(a.section, a.key, a.value);
  const bool done =
      run.host.fileExists(path)
          ? editLines(path, [&](const auto& lines) { return AddEntryLine(lines, entry); })
          : ReplaceFile(path, JoinLines({entry.header, entry.entry}));
  return run.SetNumber("ERROR", done ? 1 : 0);
}

// DELMULTIPROFILESTRING( section, key, value, file ): removes the lines key=value from the
// section. ERROR 1 done, 0 failed (also when the file does not exist).
Code HandleDelMultiProfileString(Interpreter& run) {
  if (Code code = run.CheckArguments("ssss")) return code;
  const ProfileArguments a = takeProfileArguments(run);
  const std::string path = multiProfilePath(run, a.file);
  const ProfileEntry entry = MakeProfileEntry(a.section, a.key, a.value);
  const bool done = run.host.fileExists(path) && editLines(path, [&](const auto& lines) {
                      return RemoveEntryLines(lines, entry);
                    });
  return run.SetNumber("ERROR", done ? 1 : 0);
}

// WININICHANGED()
Code HandleWinIniChanged(Interpreter&) {
  BroadcastWinIniChange();
  return kOk;
}

}  // namespace

void InstallProfileCommands(Interpreter& run) {
  InstallCommands(run, {{kw::GETPRIVATEPROFILESTRING, HandleGetProfileString},
                        {kw::GETPROFILESTRING, HandleGetProfileString},
                        {kw::WRITEPRIVATEPROFILESTRING, HandleWriteProfileString},
                        {kw::WRITEPROFILESTRING, HandleWriteProfileString},
                        {kw::APPENDPROFILESTRING, HandleAppendProfileString},
                        {kw::WRITEMULTIPROFILESTRING, HandleWriteMultiProfileString},
                        {kw::DELMULTIPROFILESTRING, HandleDelMultiProfileString},
                        {kw::WININICHANGED, HandleWinIniChanged}});
}

}  // namespace scrx16
