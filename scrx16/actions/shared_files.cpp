// The use counts of shared files: REGISTRY.INI in the Windows directory keeps one count per
// file ([Registry], key = the upper-cased path), and the product's own list, named by
// SETSHAREDREGISTRY(, keeps which of them this installation registered ([SharedFiles], = 1),
// so that installing twice counts once and a removal releases only its own uses.

#include "scrx16/actions/actions.h"
#include "scrx16/engine/ansi_text.h"
#include "w16/core/profile.h"

namespace scrx16 {
namespace {

constexpr const char* kRegister = "REGISTRY.INI";
constexpr const char* kRegisterSection = "Registry";
constexpr const char* kListSection = "SharedFiles";

struct SharedFileList : RunState {
  std::string company, product, file;
  // The interpreter starts with all three empty: no list.
  bool active() const { return !company.empty() || !product.empty() || !file.empty(); }
  bool registered(const std::string& path) const {
    return w16::GetPrivateProfileInt(kListSection, path, 0, file) != 0;
  }
};

int useCount(const std::string& path) {
  return w16::GetPrivateProfileInt(kRegisterSection, path, 0, kRegister);
}

// SETSHAREDREGISTRY( company, product, file ): the product's list of shared files.
Code HandleSetSharedRegistry(Interpreter& run) {
  if (Code code = run.CheckArguments("sss")) return code;
  auto& list = run.state<SharedFileList>();
  list.company = run.TakeString(0);
  list.product = run.TakeString(1);
  list.file = run.TakeString(2);
  return kOk;
}

// REGISTER( file ): one more user of the shared file, unless this installation is one already.
// ERROR = the use count.
Code HandleRegister(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string path = ansiUpper(run.TakeString(0));
  const auto& list = run.state<SharedFileList>();
  const bool registered = list.active() && list.registered(path);
  int count = useCount(path);
  if (!registered) {
    if (list.active()) (void)w16::WritePrivateProfileString(kListSection, path, "1", list.file);
    // A file that an installation put there without counting it has one user already.
    if (count == 0 && run.host.fileExists(path)) count = 1;
    ++count;
    (void)w16::WritePrivateProfileString(kRegisterSection, path, std::to_string(count), kRegister);
  }
  return run.SetNumber("ERROR", count);
}

// UNREGISTER( file ): releases this installation's use; the last one deletes the file and its
// count. Without a product list every call releases one use. ERROR = the remaining count.
Code HandleUnregister(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string path = ansiUpper(run.TakeString(0));
  const auto& list = run.state<SharedFileList>();
  bool registered = true;
  if (list.active()) {
    registered = list.registered(path);
    (void)w16::WritePrivateProfileString(kListSection, path, nullptr, list.file);
  }
  int count = useCount(path);
  if (registered) {
    --count;
    if (count > 0) {
      (void)w16::WritePrivateProfileString(kRegisterSection, path, std::to_string(count),
                                           kRegister);
    } else {
      if (run.host.fileExists(path)) (void)run.host.deleteFile(path);
      (void)w16::WritePrivateProfileString(kRegisterSection, path, nullptr, kRegister);
    }
  }
  return run.SetNumber("ERROR", count);
}

// GETREGISTRYCOUNT( file ): ERROR = the use count, 0 for a file that has none.
Code HandleGetRegistryCount(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  return run.SetNumber("ERROR", useCount(ansiUpper(run.TakeString(0))));
}

}  // namespace

void InstallSharedFileCommands(Interpreter& run) {
  InstallCommands(run, {{kw::SETSHAREDREGISTRY, HandleSetSharedRegistry},
                        {kw::REGISTER, HandleRegister},
                        {kw::UNREGISTER, HandleUnregister},
                        {kw::GETREGISTRYCOUNT, HandleGetRegistryCount}});
}

}  // namespace scrx16
