#pragma once
// Printing: a print job draws pages through a DC onto a printer or into a PDF file. The job is
// made by the installed print backend (the Qt view installs one); headless runs print into PDF
// files in the folder W16_PRINT_DIR names, and every finished job leaves a transcript line.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "w16/core/result.h"
#include "w16/ui/dc.h"

namespace w16 {

enum class Orientation { Portrait, Landscape };

struct PrintSetup {
  enum class Destination { Printer, PdfFile };
  Destination destination = Destination::PdfFile;
  std::string printerName;        // Printer: empty = the default printer
  std::filesystem::path pdfFile;  // PdfFile: empty = a new file in printDirectory()
  Orientation orientation = Orientation::Portrait;
  int copies = 1;
};

// Results of the job calls, as on Windows: positive on success, SP_ERROR on failure.
inline constexpr int SP_ERROR = -1;

class PrintJob {
 public:
  virtual ~PrintJob() = default;
  // The printer's DC: GetDeviceCaps works at once (page size, resolution), drawing only
  // between StartPage and EndPage.
  virtual DC& dc() = 0;
  virtual int StartDoc(std::string_view documentName) = 0;
  virtual int StartPage() = 0;
  virtual int EndPage() = 0;
  virtual int EndDoc() = 0;
  virtual int AbortDoc() = 0;
  virtual Orientation orientation() const = 0;
};

class PrintBackend {
 public:
  virtual ~PrintBackend() = default;
  virtual Result<std::unique_ptr<PrintJob>> open(const PrintSetup& setup) = 0;
  // The printers a print dialog offers besides the PDF file.
  virtual std::vector<std::string> printers() const { return {}; }
};

// The backend of the run; without one, opening a job fails.
void setPrintBackend(std::unique_ptr<PrintBackend> backend);
Result<std::unique_ptr<PrintJob>> openPrintJob(const PrintSetup& setup);
std::vector<std::string> availablePrinters();

// The folder for PDF output without a named file: $W16_PRINT_DIR, else "print" in the root.
std::filesystem::path printDirectory();
// A file name in printDirectory() made from the document name ("KVTX WIN.pdf", then
// "KVTX WIN-2.pdf", ...); characters that cannot stand in a file name become '_'.
std::filesystem::path newPrintFile(std::string_view documentName);

// The transcript line of a finished job:
//   print "<document>" pages <n> file "<file name>"     (PDF; the name without its folder)
//   print "<document>" pages <n> printer "<name>"
void recordPrinted(std::string_view documentName, int pages, const PrintSetup& setup);

}  // namespace w16
