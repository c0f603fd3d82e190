#pragma once
// The common dialogs as dialogs of the model, laid out as the Windows 3.1 ones were and with
// their control ids, so that a user, the Qt view and a headless UI script all work them alike:
//
//   File Open / Save As (template 1536): file name edit 1152, file list 1120, directory label
//   1088, directory list 1121, file type combo 1136, drive combo 1137, OK 1, Cancel 2.
//   Print (template 1538): printer combo 1136, Portrait 1056 / Landscape 1057, copies edit 1154,
//   OK 1, Cancel 2.
//
// Paths are DOS paths of the machine root. The texts are in the language the program chose
// (w16/ui/commondialog_texts.h).

#include <optional>
#include <string>
#include <vector>

#include "w16/ui/print.h"
#include "w16/ui/window.h"

namespace w16 {

inline constexpr int FILEOPENORD = 1536;
inline constexpr int PRINTDLGORD = 1538;
inline constexpr int edt1 = 1152;
inline constexpr int edt3 = 1154;
inline constexpr int lst1 = 1120;
inline constexpr int lst2 = 1121;
inline constexpr int stc1 = 1088;
inline constexpr int cmb1 = 1136;
inline constexpr int cmb2 = 1137;
inline constexpr int rad1 = 1056;
inline constexpr int rad2 = 1057;

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
  FileDialogMode mode = FileDialogMode::Open;
  // Pairs of description and pattern as the framework writes them: "Dane Kvtx(*.prg)|*.prg||".
  // A bare description with the pattern in parentheses ("Dane Kvtx(*.prg)") works too.
  std::string filter;
  std::string defaultExtension;  // ".prg" or "prg": added to a name without an extension
  std::string fileName;          // the name shown first (empty: the first pattern)
  std::string title;             // empty: "Open" or "Save As" in the dialogs' language
  Window* owner = nullptr;
};

// The chosen file as a full DOS path, or nothing when the user cancelled. Open insists on an
// existing file; Save As asks before it replaces one.
std::optional<std::string> GetOpenFileName(const FileDialogRequest& request);
std::optional<std::string> GetSaveFileName(const FileDialogRequest& request);

// The patterns of a filter string, description first: {{"Dane Kvtx(*.prg)", "*.prg"}}.
std::vector<std::pair<std::string, std::string>> parseFileFilter(std::string_view filter);

// The print dialog: the destination (the PDF file or one of `printers`), orientation and copies.
// Nothing when cancelled. The first entry prints into a PDF file ("PDF file" in English; the
// texts are those of commondialog_texts.h).
std::optional<PrintSetup> PrintDlg(const std::vector<std::string>& printers,
                                   Orientation orientation = Orientation::Portrait,
                                   Window* owner = nullptr);

}  // namespace w16
