#pragma once
// The print backend over Qt: PDF files through QPdfWriter, printers through QPrinter.

#include <memory>

#include "w16/ui/print.h"

namespace w16::qt {

class QtPrintBackend final : public PrintBackend {
 public:
  Result<std::unique_ptr<PrintJob>> open(const PrintSetup& setup) override;
  std::vector<std::string> printers() const override;
};

// Installs QtPrintBackend as the backend of the run.
void installPrintBackend();

}  // namespace w16::qt
