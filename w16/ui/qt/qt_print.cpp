#include "w16/ui/qt/qt_print.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <string>
#include <type_traits>

#include "w16/ui/qt/application.h"
#include "w16/ui/qt/qt_dc.h"

namespace w16::qt {

namespace {

// A quarter of an inch all round: what a laser printer of the time could not reach.
constexpr double kUnprintableMillimetres = 6.35;
constexpr int kPdfResolution = 300;

QPageLayout::Orientation toQtOrientation(Orientation orientation) {
  return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Shared page bookkeeping; `Device` is QPdfWriter or QPrinter, both with newPage().
template <class Device>
class QtPrintJob final : public PrintJob {
 public:
  QtPrintJob(std::unique_ptr<Device> device, PrintSetup setup)
      : device_(std::move(device)), setup_(std::move(setup)), dc_(*device_, QtDC::Start::Later) {}

  DC& dc() override { return dc_; }
  Orientation orientation() const override { return setup_.orientation; }

  int StartDoc(std::string_view documentName) override {
    if (started_) return SP_ERROR;
    documentName_ = std::string(documentName);
    if constexpr (std::is_same_v<Device, QPrinter>)
      device_->setDocName(QString::fromStdString(documentName_));
    else
      device_->setTitle(QString::fromStdString(documentName_));
    if (!dc_.begin()) return SP_ERROR;
    started_ = true;
    return 1;
  }

  int StartPage() override {
    if (!started_ || inPage_) return SP_ERROR;
    if (pages_ > 0 && !device_->newPage()) return SP_ERROR;
    inPage_ = true;
    ++pages_;
    return 1;
  }

  int EndPage() override {
    if (!inPage_) return SP_ERROR;
    inPage_ = false;
    return 1;
  }

  int EndDoc() override {
    if (!started_) return SP_ERROR;
    if (inPage_) EndPage();
    dc_.end();
    started_ = false;
    recordPrinted(documentName_, pages_, setup_);
    return 1;
  }

  int AbortDoc() override {
    if (!started_) return SP_ERROR;
    dc_.end();
    started_ = false;
    return 1;
  }

 private:
  std::unique_ptr<Device> device_;
  PrintSetup setup_;
  QtDC dc_;
  std::string documentName_;
  bool started_ = false;
  bool inPage_ = false;
  int pages_ = 0;
};

QPageLayout pageLayout(Orientation orientation) {
  return QPageLayout(QPageSize(QPageSize::A4), toQtOrientation(orientation),
                     QMarginsF(kUnprintableMillimetres, kUnprintableMillimetres,
                               kUnprintableMillimetres, kUnprintableMillimetres),
                     QPageLayout::Millimeter);
}

}  // namespace

Result<std::unique_ptr<PrintJob>> QtPrintBackend::open(const PrintSetup& request) {
  ensureApplication();
  PrintSetup setup = request;
  if (setup.destination == PrintSetup::Destination::PdfFile) {
    if (setup.pdfFile.empty()) setup.pdfFile = newPrintFile("document");
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(setup.pdfFile.string()));
    writer->setResolution(kPdfResolution);
    writer->setPageLayout(pageLayout(setup.orientation));
    writer->setCreator(QStringLiteral("w16"));
    return std::unique_ptr<PrintJob>(
        std::make_unique<QtPrintJob<QPdfWriter>>(std::move(writer), std::move(setup)));
  }
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!setup.printerName.empty()) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(setup.printerName));
    if (info.isNull()) return Error{"printer \"" + setup.printerName + "\" is not known"};
    printer->setPrinterName(info.printerName());
  } else if (QPrinterInfo::defaultPrinter().isNull()) {
    return Error{"no printer is installed"};
  }
  printer->setPageLayout(pageLayout(setup.orientation));
  printer->setCopyCount(setup.copies);
  if (setup.printerName.empty()) setup.printerName = printer->printerName().toStdString();
  return std::unique_ptr<PrintJob>(
      std::make_unique<QtPrintJob<QPrinter>>(std::move(printer), std::move(setup)));
}

void installPrintBackend() { setPrintBackend(std::make_unique<QtPrintBackend>()); }

}  // namespace w16::qt
