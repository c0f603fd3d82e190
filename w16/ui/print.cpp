#include "w16/ui/print.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "w16/core/root.h"
#include "w16/core/transcript.h"
#include "w16/ui/model_internal.h"

namespace w16 {

namespace {

std::unique_ptr<PrintBackend>& backend() {
  static std::unique_ptr<PrintBackend> instance;
  return instance;
}

std::string fileStem(std::string_view documentName) {
  std::string stem;
  for (const char c : documentName) {
    const bool bad = c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                     c == '<' || c == '>' || c == '|' || static_cast<unsigned char>(c) < 0x20;
    stem.push_back(bad ? '_' : c);
  }
  if (stem.empty() || stem == "." || stem == "..") stem = "document";
  return stem;
}

}  // namespace

void setPrintBackend(std::unique_ptr<PrintBackend> instance) { backend() = std::move(instance); }

Result<std::unique_ptr<PrintJob>> openPrintJob(const PrintSetup& setup) {
  if (!backend()) return Error{"no print backend is installed"};
  return backend()->open(setup);
}

std::vector<std::string> availablePrinters() {
  return backend() ? backend()->printers() : std::vector<std::string>{};
}

std::filesystem::path printDirectory() {
  const char* named = std::getenv("W16_PRINT_DIR");
  if (named != nullptr && *named != '\0') return named;
  return rootPath() / "print";
}

std::filesystem::path newPrintFile(std::string_view documentName) {
  const std::filesystem::path folder = printDirectory();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::string stem = fileStem(documentName);
  std::filesystem::path candidate = folder / (stem + ".pdf");
  for (int number = 2; std::filesystem::exists(candidate, ignored); ++number)
    candidate = folder / (stem + "-" + std::to_string(number) + ".pdf");
  return candidate;
}

void recordPrinted(std::string_view documentName, int pages, const PrintSetup& setup) {
  // Names are quoted as every text of the transcript is, so a quote in one cannot end it early.
  std::string line = "print " + detail::quoted(documentName) + " pages " + std::to_string(pages);
  if (setup.destination == PrintSetup::Destination::PdfFile)
    line += " file " + detail::quoted(setup.pdfFile.filename().string());
  else
    line += " printer " + detail::quoted(setup.printerName);
  transcript::write(line);
}

}  // namespace w16
