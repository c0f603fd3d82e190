#pragma once
// The directory browser of ASKPATH: the sub-directories of the current directory as "[name]"
// (with "[..]" below a root), the drives as "[-c-]". A double click on a directory, or OK while
// the list has the focus, changes into it; choosing a drive changes to that drive. OK elsewhere
// ends with 1, the current directory being the chosen one; Cancel ends with 2. It starts at the
// root of the Windows directory's drive and leaves the current directory where the user went.

#include <string>

#include "scrx16/actions/builtin_dialog.h"

namespace scrx16 {

class DirectoryBrowser : public BuiltinDialog {
 public:
  DirectoryBrowser(Interpreter& run, w16::Window* owner);
  const std::string& chosen() const { return chosen_; }

 protected:
  void loadValues() override;
  void onCommand(int id, int notify) override;
  void onOK() override;

 private:
  void fill();
  void enterSelected();

  std::string chosen_;
};

}  // namespace scrx16
