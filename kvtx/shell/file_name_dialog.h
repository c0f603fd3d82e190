#pragma once
// The file-name dialog of the document commands Pobierz (1536) and Zachowaj jako (1537): a DOS
// path typed into edit 1152, shown with the file filter "Dane Kvtx(*.prg)". A name without an
// extension gets ".prg".

#include <optional>
#include <string>

#include "w16/ui/dialog.h"

namespace kvtx {

class FileNameDialog final : public w16::Dialog {
 public:
  enum class Purpose { Open, Save };
  static constexpr int kFileName = 1152;

  FileNameDialog(Purpose purpose, std::string initial, w16::Window* owner = nullptr);

  // The path chosen with OK.
  const std::string& path() const { return path_; }

  // "C:\DANE\A" gives "C:\DANE\A.prg"; a name with an extension stays as it is.
  static std::string withDefaultExtension(std::string path);

 protected:
  bool onInitDialog() override;
  void onOK() override;

 private:
  std::string path_;
};

// Runs the dialog; the chosen path, or nothing when it was cancelled or left empty.
std::optional<std::string> askFileName(FileNameDialog::Purpose purpose, const std::string& initial,
                                       w16::Window& owner);

}  // namespace kvtx
