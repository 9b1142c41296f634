// TPrinter on Qt's printer: one painter kept open on it from BeginDoc to EndDoc, lent to the
// canvas. A PDF is drawn into memory and goes to its file through the file writer only when the
// document is complete, so that a document that ends without being finished (dropped, raised
// out of, killed) or cannot be written whole leaves the file, or the link to it, as it was.

#include "plataforma/gui/services/printers.h"

#include "plataforma/base/file_writer.h"
#include "plataforma/gui/kernel/qt_bridge.h"
#include "plataforma/gui/painting/canvas.h"
#include "plataforma/gui/painting/canvas_device.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr int kDotsPerInch = 96;

// Whether the bytes are a whole PDF: one that ends in its end-of-file mark.
bool PDFCompleto(std::string_view pdf) {
    while (!pdf.empty() && (pdf.back() == '\n' || pdf.back() == '\r' || pdf.back() == ' '))
        pdf.remove_suffix(1);
    return pdf.ends_with("%%EOF");
}
} // namespace

struct TPrinter::Job {
    ~Job() {
        if (memoria >= 0) ::close(memoria);
    }
    // For a PDF: the target, open for writing from the start (so that one that cannot be
    // written stops the document before it is drawn), and the file in memory Qt writes into.
    FileWriter file;
    int memoria = -1;
    QPrinter printer{QPrinter::ScreenResolution};
    QPainter painter;

    // Opens the target and the file in memory, named for Qt; "" when either fails.
    QString OpenFile(const AnsiString& target) {
        if (!file.Open(target, FileWriter::Mode::Binary)) return QString();
        memoria = ::memfd_create("quenbar-pdf", MFD_CLOEXEC);
        if (memoria < 0) return QString();
        return QStringLiteral("/proc/self/fd/%1").arg(memoria);
    }
    // The document drawn in memory into its file, whole; the error, "" when none.
    AnsiString PutInPlace(const AnsiString& target) {
        std::string pdf;
        char bloque[65536];
        for (off_t desde = 0;;) {
            const ssize_t n = ::pread(memoria, bloque, sizeof bloque, desde);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return "No se puede leer la impresión del archivo " + target + ".";
            if (n == 0) break;
            pdf.append(bloque, static_cast<size_t>(n));
            desde += n;
        }
        if (!PDFCompleto(pdf)) {
            file.Abandon();
            return "No se pudo terminar la impresión en el archivo " + target +
                   "; el archivo queda como estaba.";
        }
        file.Write(pdf.data(), pdf.size());
        if (!file.Commit()) return file.ErrorText() + ". El archivo queda como estaba.";
        return AnsiString();
    }
};

TPrinter::TPrinter() : canvas_(std::make_unique<TCanvas>()) {}

TPrinter::~TPrinter() {
    if (printing_) Abort();
}

void TPrinter::CheckPrinting() const {
    if (!printing_) throw EPrinter("Printer is not currently printing");
}

void TPrinter::BeginDoc() {
    if (printing_) throw EPrinter("Printing in progress");
    EnsureQtApplication();
    auto job = std::make_unique<Job>();
    QPrinter& p = job->printer;
    const bool toFile = !outputFile_.IsEmpty();
    if (toFile) {
        const QString memoria = job->OpenFile(outputFile_);
        if (memoria.isEmpty())
            throw EPrinter(job->file.ErrorText().IsEmpty()
                               ? "No se puede crear el archivo " + outputFile_ + "."
                               : job->file.ErrorText());
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(memoria);
        p.setFullPage(true);
        p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    } else {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) throw EPrinter("There is no default printer currently selected");
        p.setPrinterName(info.printerName());
    }
    p.setResolution(kDotsPerInch);
    p.setPageOrientation(orientation_ == poLandscape ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait);
    p.setDocName(ToQString(title_));
    p.setCreator(ToQString(title_));
    if (!job->painter.begin(&p))
        throw EPrinter(toFile ? "No se puede crear el archivo " + outputFile_ + "."
                              : AnsiString("No se puede imprimir en la impresora."));
    job_ = std::move(job);
    printing_ = true;
    aborted_ = false;
    pageNumber_ = 1;
    // Each document starts on a fresh device context: text mapping, no clip, no origin.
    CanvasDevice& d = canvas_->Device();
    d.state = DeviceState();
    d.saved.clear();
    canvas_->Refresh();
    d.SetPixelsPerInch(kDotsPerInch);
    // Qt lays a landscape sheet out as the portrait one turned a quarter counter-clockwise.
    d.SetOrientationTurn(90);
    d.SetTarget(&job_->printer, QSize(GetPageWidth(), GetPageHeight()));
    d.SetPainter(&job_->painter);
}

void TPrinter::Finish() {
    CanvasDevice& d = canvas_->Device();
    d.SetPainter(nullptr);
    d.ClearTarget();
    printing_ = false;
    job_.reset();
}

void TPrinter::EndDoc() {
    CheckPrinting();
    AnsiString error;
    if (!job_->painter.end())
        error = "No se pudo terminar la impresión.";
    else if (job_->memoria >= 0)
        error = job_->PutInPlace(outputFile_);
    Finish();
    pageNumber_ = 0;
    if (!error.IsEmpty()) throw EPrinter(error);
}

void TPrinter::NewPage() {
    CheckPrinting();
    if (!job_->printer.newPage()) throw EPrinter("No se pudo empezar una página nueva.");
    canvas_->Device().SetPainter(&job_->painter);
    ++pageNumber_;
}

void TPrinter::Abort() {
    CheckPrinting();
    job_->printer.abort();
    if (job_->painter.isActive()) job_->painter.end();
    // The document in memory goes with the job; the named file was never touched.
    Finish();
    aborted_ = true;
    pageNumber_ = 0;
}

int TPrinter::GetPageWidth() const {
    if (job_) return job_->printer.width();
    // Before a document: an A4 page.
    const QSize s = QPageSize(QPageSize::A4).sizePixels(kDotsPerInch);
    return orientation_ == poLandscape ? s.height() : s.width();
}

int TPrinter::GetPageHeight() const {
    if (job_) return job_->printer.height();
    const QSize s = QPageSize(QPageSize::A4).sizePixels(kDotsPerInch);
    return orientation_ == poLandscape ? s.width() : s.height();
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
    if (printing_) throw EPrinter("Printing in progress");
    orientation_ = Value;
}

TPrinter* Printer() {
    static TPrinter printer;
    return &printer;
}
