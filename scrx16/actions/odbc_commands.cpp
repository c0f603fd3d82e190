// The ODBC commands: the driver manager, drivers and translators in ODBCINST.INI with their use
// counts, and data sources in ODBC.INI, both in the Windows directory. Every command sets ERROR
// to 0; profile writes report no errors.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "scrx16/actions/actions.h"
#include "scrx16/actions/odbc_attributes.h"
#include "scrx16/engine/ansi_text.h"
#include "w16/core/profile.h"

namespace scrx16 {
namespace {

constexpr const char* kOdbcInst = "ODBCINST.INI";
constexpr const char* kOdbc = "ODBC.INI";
constexpr const char* kUsageCount = "UsageCount";
constexpr const char* kThirtyTwoBit = " (32 bit)";
constexpr std::size_t kDriverPathSize = 256;

int usageCount(const std::string& section) {
  return w16::GetPrivateProfileInt(section, kUsageCount, 0, kOdbcInst);
}

void writeUsageCount(const std::string& section, int count) {
  (void)w16::WritePrivateProfileString(section, kUsageCount, std::to_string(count), kOdbcInst);
}

// One more use of the component; its new count.
int addUse(const std::string& section) {
  const int count = usageCount(section) + 1;
  writeUsageCount(section, count);
  return count;
}

// One use less: at the last use the component's section and its entry in the list section go.
// The count that is left (-1 for a component that was not there).
int releaseUse(const std::string& section, const std::string& listSection) {
  const int count = usageCount(section);
  if (count == 1) {
    (void)w16::WritePrivateProfileString(section, nullptr, nullptr, kOdbcInst);
    if (!listSection.empty())
      (void)w16::WritePrivateProfileString(listSection, section, nullptr, kOdbcInst);
  } else {
    writeUsageCount(section, count - 1);
  }
  return count - 1;
}

// A driver's or translator's file: without a backslash it lies in the system directory.
std::string componentPath(Interpreter& run, const std::string& file) {
  if (file.find('\\') != std::string::npos) return file;
  return ansiUpper(run.host.systemDirectory() + "\\" + file);
}

Code finish(Interpreter& run, const std::string& variable, int count) {
  if (Code code = run.SetNumber(variable, count)) return code;
  return run.SetNumber("ERROR", 0);
}

// ODBCINSTALLDRIVERMANAGER( %V% ): one more use of the driver manager; V = its count.
Code HandleInstallDriverManager(Interpreter& run) {
  if (Code code = run.CheckArguments("V")) return code;
  return finish(run, run.TakeVariableName(), addUse("ODBC Core"));
}

// ODBCREMOVEDRIVERMANAGER( %V% ): one use less; at the last the section goes.
Code HandleRemoveDriverManager(Interpreter& run) {
  if (Code code = run.CheckArguments("V")) return code;
  return finish(run, run.TakeVariableName(), releaseUse("ODBC Core", ""));
}

// ODBCINSTALLDRIVER( name, driver, setup, is32, %V% ): the driver's section (the name with
// " (32 bit)" for a 32-bit driver) and its entry in the list of drivers; V = its use count.
Code HandleInstallDriver(Interpreter& run) {
  if (Code code = run.CheckArguments("sssnV")) return code;
  std::string name = run.TakeString(0);
  const std::string driver = componentPath(run, run.TakeString(1));
  const std::string setup = componentPath(run, run.TakeString(2));
  std::int32_t is32 = 0;
  if (Code code = run.TakeNumbers(3, is32)) return code;
  const std::string variable = run.TakeVariableName();
  if (is32 != 0) name += kThirtyTwoBit;
  (void)w16::WritePrivateProfileString(name, "Driver", driver, kOdbcInst);
  (void)w16::WritePrivateProfileString(name, "Setup", setup, kOdbcInst);
  const int count = addUse(name);
  (void)w16::WritePrivateProfileString(name, "32Bit", std::to_string(is32), kOdbcInst);
  (void)w16::WritePrivateProfileString(is32 != 0 ? "ODBC 32 bit Drivers" : "ODBC Drivers", name,
                                       "Installed", kOdbcInst);
  return finish(run, variable, count);
}

// ODBCREMOVEDRIVER( name, %V% ): one use less of the driver (its 32-bit form when that is the
// one installed); V = the count left.
Code HandleRemoveDriver(Interpreter& run) {
  if (Code code = run.CheckArguments("sV")) return code;
  std::string name = run.TakeString(0);
  const std::string variable = run.TakeVariableName();
  const std::string wide = name + kThirtyTwoBit;
  const bool is32 = w16::GetPrivateProfileInt(wide, "32Bit", 0, kOdbcInst) != 0;
  if (is32) name = wide;
  return finish(run, variable, releaseUse(name, is32 ? "ODBC 32 bit Drivers" : "ODBC Drivers"));
}

// ODBCINSTALLTRANSLATOR( name, translator, setup, %V% )
Code HandleInstallTranslator(Interpreter& run) {
  if (Code code = run.CheckArguments("sssV")) return code;
  const std::string name = run.TakeString(0);
  const std::string translator = componentPath(run, run.TakeString(1));
  const std::string setup = componentPath(run, run.TakeString(2));
  const std::string variable = run.TakeVariableName();
  (void)w16::WritePrivateProfileString(name, "Translator", translator, kOdbcInst);
  (void)w16::WritePrivateProfileString(name, "Setup", setup, kOdbcInst);
  const int count = addUse(name);
  (void)w16::WritePrivateProfileString("ODBC Translators", name, "Installed", kOdbcInst);
  return finish(run, variable, count);
}

// ODBCREMOVETRANSLATOR( name, %V% )
Code HandleRemoveTranslator(Interpreter& run) {
  if (Code code = run.CheckArguments("sV")) return code;
  const std::string name = run.TakeString(0);
  return finish(run, run.TakeVariableName(), releaseUse(name, "ODBC Translators"));
}

// ODBCCONFIGDATASOURCE( request, driver, is32, attributes ): request 1 or 3 adds or configures
// the data source named by the attribute DSN, 2 or 4 removes it; other requests change nothing.
Code HandleConfigDataSource(Interpreter& run) {
  if (Code code = run.CheckArguments("nsns")) return code;
  std::int32_t request = 0, is32 = 0;
  if (Code code = run.TakeNumbers(0, request)) return code;
  std::string driver = run.TakeString(1);
  if (Code code = run.TakeNumbers(2, is32)) return code;
  const auto pairs = OdbcAttributePairs(run.TakeString(3));
  const auto dsn = std::find_if(pairs.begin(), pairs.end(),
                                [](const auto& pair) { return pair.first == "DSN"; });
  if (dsn == pairs.end()) return kErrNoDataSourceName;
  const std::string& name = dsn->second;
  const char* list = is32 != 0 ? "ODBC 32 bit Data Sources" : "ODBC Data Sources";
  if (request == 1 || request == 3) {
    if (is32 != 0) driver += kThirtyTwoBit;
    (void)w16::WritePrivateProfileString(list, name, driver, kOdbc);
    const std::string path =
        w16::GetPrivateProfileString(driver, "Driver", "", kDriverPathSize, kOdbcInst);
    (void)w16::WritePrivateProfileString(name, is32 != 0 ? "Driver32" : "Driver", path, kOdbc);
    for (const auto& [key, value] : pairs)
      if (!key.empty() && &key != &dsn->first)
        (void)w16::WritePrivateProfileString(name, key, value, kOdbc);
  } else if (request == 2 || request == 4) {
    (void)w16::WritePrivateProfileString(list, name, nullptr, kOdbc);
    (void)w16::WritePrivateProfileString(name, nullptr, nullptr, kOdbc);
  }
  return run.SetNumber("ERROR", 0);
}

}  // namespace

void InstallOdbcCommands(Interpreter& run) {
  InstallCommands(run, {{kw::ODBCINSTALLDRIVERMANAGER, HandleInstallDriverManager},
                        {kw::ODBCREMOVEDRIVERMANAGER, HandleRemoveDriverManager},
                        {kw::ODBCINSTALLDRIVER, HandleInstallDriver},
                        {kw::ODBCREMOVEDRIVER, HandleRemoveDriver},
                        {kw::ODBCINSTALLTRANSLATOR, HandleInstallTranslator},
                        {kw::ODBCREMOVETRANSLATOR, HandleRemoveTranslator},
                        {kw::ODBCCONFIGDATASOURCE, HandleConfigDataSource}});
}

}  // namespace scrx16
