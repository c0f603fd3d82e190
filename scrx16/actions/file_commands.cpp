// Questions about files and small changes to them: CHECKEXISTS(, DELETE(, RENAME(, the
// attributes (SETFILEATTR(, GETFILEATTR(), dates and times (GETFILEDATETIME(, SETFILEDATE(,
// SETFILETIME(), GETFILELENGTH(, GETBACKUPNAME( and GETMODULEINUSE(. Most report in ERROR;
// only wrong arguments and unreadable dates or times are errors of the line.

#include <array>

#include "scrx16/actions/actions.h"
#include "setupsupport/date_time.h"
#include "setupsupport/file_object.h"
#include "setupsupport/files.h"
#include "w16/core/files.h"
#include "w16/core/process.h"
#include "w16/ui/constants.h"

namespace scrx16 {
namespace {

constexpr std::array<unsigned, 4> kAttributeBits = {w16::_A_RDONLY, w16::_A_HIDDEN, w16::_A_SYSTEM,
                                                    w16::_A_ARCH};

// CHECKEXISTS( file [, text] ): ERROR 1 when the file exists, else 0; with a text, asks for the
// file (OK tries again) until it is there (1) or the user cancels (2).
Code HandleCheckExists(Interpreter& run) {
  if (Code code = run.CheckArguments("s|s")) return code;
  const std::string path = run.TakeString(0);
  if (!run.HasArgument(1)) return run.SetNumber("ERROR", setupsupport::FileExists(path) ? 1 : 0);
  const std::string text = run.TakeString(1);
  while (!setupsupport::FileExists(path)) {
    run.BeginModal();
    const int pressed = run.host.messageBox(text, run.GetVariable("CAPTION"),
                                            w16::MB_OKCANCEL | w16::MB_ICONEXCLAMATION);
    run.EndModal();
    if (pressed == w16::IDCANCEL) return run.SetNumber("ERROR", 2);
  }
  return run.SetNumber("ERROR", 1);
}

// DELETE( pattern ): every normal or hidden file that matches (read-only ones stay). ERROR 1
// when nothing matched, else 0.
Code HandleDelete(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  return run.SetNumber("ERROR", setupsupport::DeleteMatching(run.TakeString(0)));
}

// RENAME( old , new ): ERROR 0 renamed, 1 not.
Code HandleRename(Interpreter& run) {
  if (Code code = run.CheckArguments("ss")) return code;
  const std::string from = run.TakeString(0);
  const std::string to = run.TakeString(1);
  return run.SetNumber("ERROR", w16::rename(from, to) == 0 ? 0 : 1);
}

// SETFILEATTR( file , readonly , hidden , system , archive ): each flag that is not 0 sets its
// attribute, the others clear theirs.
Code HandleSetFileAttr(Interpreter& run) {
  if (Code code = run.CheckArguments("sNNNN")) return code;
  const std::string path = run.TakeString(0);
  std::array<std::int32_t, 4> flags{};
  if (Code code = run.TakeNumbers(1, flags[0], flags[1], flags[2], flags[3])) return code;
  unsigned attributes = 0;
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i] != 0) attributes |= kAttributeBits[i];
  w16::_dos_setfileattr(path, attributes);
  return kOk;
}

// GETFILEATTR( file , %RO% , %HIDDEN% , %SYSTEM% , %ARCHIVE% ): each 1 or 0. ERROR 0 when they
// were set, 1 when the file has no attributes to read.
Code HandleGetFileAttr(Interpreter& run) {
  if (Code code = run.CheckArguments("sVVVV")) return code;
  const std::string path = run.TakeString(0);
  std::array<std::string, 4> names;
  for (auto& name : names) name = run.TakeVariableName();
  if (Code code = run.SetNumber("ERROR", 1)) return code;
  unsigned attributes = 0;
  if (w16::_dos_getfileattr(path, &attributes) != 0) return kOk;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (Code code = run.SetNumber(names[i], attributes & kAttributeBits[i] ? 1 : 0)) return code;
  return run.SetNumber("ERROR", 0);
}

// GETFILEDATETIME( file , %RESULT% [, format] ): the file's DOS date and time in the format
// (default "DD/MM/CCYY HH:XX:SS"). ERROR 0 when set, 1 when the file cannot be read.
Code HandleGetFileDateTime(Interpreter& run) {
  if (Code code = run.CheckArguments("sV|s")) return code;
  const std::string path = run.TakeString(0);
  const std::string result = run.TakeVariableName();
  const std::string format = run.HasArgument(2) ? run.TakeString(2) : "DD/MM/CCYY HH:XX:SS";
  if (Code code = run.SetNumber("ERROR", 1)) return code;
  setupsupport::FileObject file;
  if (!file.Open(path, w16::OF_READ | w16::OF_SHARE_DENY_NONE)) return kOk;
  const auto stamp = file.GetDateTime();
  if (!stamp) return kOk;
  if (Code code = run.SetVariable(result, setupsupport::FormatDateTime(format, *stamp)))
    return code;
  return run.SetNumber("ERROR", 0);
}

enum class StampPart { Date, Time };

// SETFILEDATE( file , date , format ) and SETFILETIME( file , time , format ): the new date
// (the time of day stays) or time (the date stays), read by the format. ERROR "1" until done,
// "0" then; an unreadable date or time is error 25 / 87.
Code setStampPart(Interpreter& run, StampPart part) {
  if (Code code = run.CheckArguments("sss")) return code;
  const std::string path = run.TakeString(0);
  const std::string text = run.TakeString(1);
  const std::string format = run.TakeString(2);
  if (Code code = run.SetVariable("ERROR", "1")) return code;
  setupsupport::TimeValue wanted = 0;
  if (setupsupport::ParseDateTime(text, format, wanted) != setupsupport::kDateOk) {
    run.context.paramNo = 2;
    return part == StampPart::Date ? kErrInvalidDate : kErrInvalidTime;
  }
  setupsupport::FileObject file;
  if (!file.Open(path, w16::OF_READWRITE | w16::OF_SHARE_DENY_NONE)) return kOk;
  const auto current = file.GetDateTime();
  if (!current) return kOk;
  const setupsupport::CalendarTime now = setupsupport::BreakTime(*current);
  const setupsupport::CalendarTime read = setupsupport::BreakTime(wanted);
  const setupsupport::CalendarTime& date = part == StampPart::Date ? read : now;
  const setupsupport::CalendarTime& time = part == StampPart::Time ? read : now;
  setupsupport::TimeValue stamp = 0;
  if (setupsupport::MakeTime(date.year, date.month, date.day, time.hour, time.minute, time.second,
                             stamp) != setupsupport::kDateOk ||
      !file.SetDateTime(stamp))
    return kOk;
  return run.SetVariable("ERROR", "0");
}

Code HandleSetFileDate(Interpreter& run) { return setStampPart(run, StampPart::Date); }
Code HandleSetFileTime(Interpreter& run) { return setStampPart(run, StampPart::Time); }

// GETFILELENGTH( file ): ERROR = the size a directory search reports (normal, hidden, system
// and archive files), -1 when none is found.
Code HandleGetFileLength(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const long size = setupsupport::FileSizeBySearch(
      run.TakeString(0), w16::_A_NORMAL | w16::_A_HIDDEN | w16::_A_SYSTEM | w16::_A_ARCH);
  return run.SetNumber("ERROR", static_cast<std::int32_t>(size));
}

// GETBACKUPNAME( file , %RESULT% ): the first "name.001", "name.002", ... that does not exist;
// empty for a name without a point.
Code HandleGetBackupName(Interpreter& run) {
  if (Code code = run.CheckArguments("sW")) return code;
  const std::string path = run.TakeString(0);
  const std::string result = run.TakeVariableName();
  return run.SetVariable(result, setupsupport::NextBackupName(path).value_or(""));
}

// GETMODULEINUSE( name ): ERROR 1 when a module of that name is loaded, else 0.
Code HandleGetModuleInUse(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  return run.SetNumber("ERROR", w16::GetModuleHandle(run.TakeString(0)) != 0 ? 1 : 0);
}

}  // namespace

void InstallFileCommands(Interpreter& run) {
  InstallCommands(run, {{kw::CHECKEXISTS, HandleCheckExists},
                        {kw::DELETE, HandleDelete},
                        {kw::RENAME, HandleRename},
                        {kw::SETFILEATTR, HandleSetFileAttr},
                        {kw::GETFILEATTR, HandleGetFileAttr},
                        {kw::GETFILEDATETIME, HandleGetFileDateTime},
                        {kw::SETFILEDATE, HandleSetFileDate},
                        {kw::SETFILETIME, HandleSetFileTime},
                        {kw::GETFILELENGTH, HandleGetFileLength},
                        {kw::GETBACKUPNAME, HandleGetBackupName},
                        {kw::GETMODULEINUSE, HandleGetModuleInUse}});
}

}  // namespace scrx16
