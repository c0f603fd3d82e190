#pragma once
// The texts of the common dialogs in the languages of the programs: a program shows its file and
// print dialogs in its own language, as a Windows installation of that language did (English
// until it chooses one). The choice is asked each time a dialog opens, so it can follow a
// language the program changes while it runs (the interpreter's SETLANGUAGE).

#include <functional>
#include <string_view>

namespace w16 {

enum class DialogLanguage { English, Polish, French, German, Italian, Spanish, Dutch };

struct CommonDialogTexts {
  std::string_view open;         // caption of File Open
  std::string_view saveAs;       // caption of Save As
  std::string_view fileName;     // "File &Name:"
  std::string_view directories;  // "&Directories:"
  std::string_view filesOfType;  // "List Files of &Type:"
  std::string_view drives;       // "Dri&ves:"
  std::string_view ok;
  std::string_view cancel;
  std::string_view invalidName;   // after "<name>\n"
  std::string_view fileNotFound;  // after "<path>\n"
  std::string_view replace;       // after "<path>"
  std::string_view print;         // caption of Print
  std::string_view printer;       // "&Printer:"
  std::string_view orientation;
  std::string_view portrait;
  std::string_view landscape;
  std::string_view copies;   // "&Copies:"
  std::string_view pdfFile;  // the destination that prints into a PDF file
};

const CommonDialogTexts& commonDialogTexts(DialogLanguage language);

// The language of the dialogs from now on: a fixed one, or one asked for at every dialog.
void setCommonDialogLanguage(DialogLanguage language);
void setCommonDialogLanguage(std::function<DialogLanguage()> source);
DialogLanguage commonDialogLanguage();

}  // namespace w16
