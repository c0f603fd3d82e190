/*
 * Prints through Qt, to a PDF file or a printer, behind the StartDoc, StartPage, EndPage, EndDoc
 * sequence. The backend picks and sets up the device, and the shared job class keeps the state and
 * refuses calls out of order with SP_ERROR. Subclasses supply what differs: preparing the
 * document, adding a page and finishing. The device belongs to the subclass but the DC painting on
 * it belongs to the base, so painting has to end before the device is destroyed.
 */
#include "w16/ui/qt/qt_print.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <string>

#include "w16/ui/qt/application.h"
#include "w16/ui/qt/qt_dc.h"

namespace w16::qt {

namespace {

// A quarter of an inch all round: what a laser printer of the time could not reach.
constexpr double kUnprintableMillimetres = 6.35;
// At this resolution the 6.35 mm margin comes to about 75 dots.
constexpr int kPdfResolution = 300;

QPageLayout pageLayout(Orientation orientation) {
  return QPageLayout(
      QPageSize(QPageSize::A4),
      orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(kUnprintableMillimetres, kUnprintableMillimetres, kUnprintableMillimetres,
                kUnprintableMillimetres),
      QPageLayout::Millimeter);
}

// The document and page bookkeeping of every job; the device says how a document starts and how
// a page is added.
class QtPrintJob : public PrintJob {
 public:
  // The DC starts later because painting can begin only once prepare() has named the document and,
  // for a PDF, opened its file. Text can be measured before that.
  QtPrintJob(QPaintDevice& device, PrintSetup setup)
      : setup_(std::move(setup)), dc_(device, QtDC::Start::Later) {}

  DC& dc() override { return dc_; }
  Orientation orientation() const override { return setup_.orientation; }

  int StartDoc(std::string_view documentName) override {
    if (started_) return SP_ERROR;
    documentName_ = std::string(documentName);
    // prepare() must come first: begin() starts the output, which needs the open file or the
    // document name.
    if (!prepare(documentName_) || !dc_.begin()) return SP_ERROR;
    started_ = true;
    pages_ = 0;
    return 1;
  }

  int StartPage() override {
    if (!started_ || inPage_) return SP_ERROR;
    // begin() already supplies the first page, so three StartPage calls add only two pages.
    if (pages_ > 0 && !newPage()) return SP_ERROR;
    inPage_ = true;
    ++pages_;
    return 1;
  }

  int EndPage() override {
    if (!inPage_) return SP_ERROR;
    // Nothing is sent to the device here. The next page is added by the next StartPage, so the
    // document does not end with a blank one.
    inPage_ = false;
    return 1;
  }

  int EndDoc() override {
    if (!closeDocument()) return SP_ERROR;
    // setup_ by now holds the PDF name chosen in prepare() or the printer name filled in by
    // open().
    recordPrinted(documentName_, pages_, setup_);
    return 1;
  }

  int AbortDoc() override {
    // The document is closed before discard(), so the PDF file is no longer in use when it is
    // removed.
    if (!closeDocument()) return SP_ERROR;
    discard();
    return 1;
  }

 protected:
  // Ends the document, finished or not; false when none was started.
  bool closeDocument() {
    if (!started_) return false;
    inPage_ = false;
    // The painter ends before finish(), because ending it writes out the rest of the PDF, which
    // needs the file still open.
    dc_.end();
    finish();
    started_ = false;
    return true;
  }

  virtual bool prepare(const std::string& documentName) = 0;
  virtual bool newPage() = 0;
  virtual void finish() {}
  // What an aborted document leaves behind goes.
  virtual void discard() {}

  PrintSetup setup_;
  QtDC dc_;

 private:
  std::string documentName_;
  bool started_ = false;
  bool inPage_ = false;
  int pages_ = 0;
};

// The file is named and created at StartDoc, so that an unnamed job takes the document's name.
class PdfJob final : public QtPrintJob {
 public:
  // Resolution and layout are set before the job is built, since the DC reads the device's
  // resolution in its constructor. The file has no name yet; the writer only keeps a pointer to
  // it.
  static std::unique_ptr<PdfJob> make(PrintSetup setup) {
    auto file = std::make_unique<QFile>();
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setResolution(kPdfResolution);
    writer->setPageLayout(pageLayout(setup.orientation));
    writer->setCreator(QStringLiteral("w16"));
    return std::unique_ptr<PdfJob>(
        new PdfJob(std::move(file), std::move(writer), std::move(setup)));
  }
  ~PdfJob() override { dc_.end(); }  // the painter lets go of the writer before it goes

 protected:
  bool prepare(const std::string& documentName) override {
    // A name given by the caller is kept. One made here is stored in setup_, so recordPrinted sees
    // it.
    if (setup_.pdfFile.empty()) setup_.pdfFile = newPrintFile(documentName);
    writer_->setTitle(QString::fromStdString(documentName));
    file_->setFileName(QString::fromStdString(setup_.pdfFile.string()));
    return file_->open(QIODevice::WriteOnly | QIODevice::Truncate);
  }
  bool newPage() override { return writer_->newPage(); }
  void finish() override { file_->close(); }
  // Half a printout is no printout: an aborted job leaves no file in the print folder.
  void discard() override { file_->remove(); }

 private:
  // The base is initialised first, so *writer is used before the pointer is moved. With file_
  // declared before writer_, the writer is destroyed before the file it writes to.
  PdfJob(std::unique_ptr<QFile> file, std::unique_ptr<QPdfWriter> writer, PrintSetup setup)
      : QtPrintJob(*writer, std::move(setup)), file_(std::move(file)), writer_(std::move(writer)) {}

  std::unique_ptr<QFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
};

class PrinterJob final : public QtPrintJob {
 public:
  PrinterJob(std::unique_ptr<QPrinter> printer, PrintSetup setup)
      : QtPrintJob(*printer, std::move(setup)), printer_(std::move(printer)) {}
  // printer_ is destroyed before the base's dc_, so the painter has to let go of it here.
  ~PrinterJob() override { dc_.end(); }

 protected:
  bool prepare(const std::string& documentName) override {
    printer_->setDocName(QString::fromStdString(documentName));
    return true;
  }
  bool newPage() override { return printer_->newPage(); }

 private:
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace

Result<std::unique_ptr<PrintJob>> QtPrintBackend::open(const PrintSetup& request) {
  ensureApplication();
  PrintSetup setup = request;
  // Returns before any printer lookup, so a PDF can be made on a machine without printers.
  if (setup.destination == PrintSetup::Destination::PdfFile)
    return std::unique_ptr<PrintJob>(PdfJob::make(std::move(setup)));
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!setup.printerName.empty()) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(setup.printerName));
    // An unknown name is an error; the job does not fall back to the default printer.
    if (info.isNull()) return Error{"printer \"" + setup.printerName + "\" is not known"};
    printer->setPrinterName(info.printerName());
  } else if (QPrinterInfo::defaultPrinter().isNull()) {
    return Error{"no printer is installed"};
  }
  printer->setPageLayout(pageLayout(setup.orientation));
  printer->setCopyCount(setup.copies);
  // Fills in the default printer's name, so the record says where the job went.
  if (setup.printerName.empty()) setup.printerName = printer->printerName().toStdString();
  return std::unique_ptr<PrintJob>(
      std::make_unique<PrinterJob>(std::move(printer), std::move(setup)));
}

std::vector<std::string> QtPrintBackend::printers() const {
  ensureApplication();
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    names.push_back(name.toStdString());
  return names;
}

void installPrintBackend() { setPrintBackend(std::make_unique<QtPrintBackend>()); }

}  // namespace w16::qt
