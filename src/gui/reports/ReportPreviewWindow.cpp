/*
 * Shows a filled report in a print preview and lets the user zoom, print it or save it as a PDF
 * file. The preview widget draws on the window's own high-resolution printer, whose page setup is
 * taken from the report. It paints the held report whenever asked, and its page label follows
 * every preview change. Printing uses a separate printer through the system print dialog. Saving
 * goes through ReportPages::writePdf, and any failure is reported through Messages.
 */
#include "reports/ReportPreviewWindow.h"

#include "reports/ReportPages.h"
#include "services/Messages.h"
#include "widgets/FileDialogs.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace zs {

ReportPreviewWindow::ReportPreviewWindow(RenderedReport report, const QString& title, Messages& messages, QWidget* parent)
    : QDialog(parent), m_report(std::move(report)), m_title(title), m_messages(messages),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("TFRaporOnizleme"));
    setWindowTitle(QStringLiteral("Ön İzleme - %1").arg(title));
    resize(1000, 800);
    // The page setup is applied before the preview widget is built on this printer, so the first
    // pages use the report's paper.
    ReportPages::setupPage(*m_printer, m_report);
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("ONIZLEME"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { ReportPages::paint(*printer, m_report); });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewWindow::updatePageLabel);

    auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* print = button(QStringLiteral("Yazdır"), "BTNYAZDIR");
    QPushButton* pdf = button(QStringLiteral("PDF olarak kaydet"), "BTNPDF");
    QPushButton* zoomIn = button(QStringLiteral("Büyüt"), "BTNBUYUT");
    QPushButton* zoomOut = button(QStringLiteral("Küçült"), "BTNKUCULT");
    QPushButton* fit = button(QStringLiteral("Sayfaya Sığdır"), "BTNSIGDIR");
    QPushButton* close = button(QStringLiteral("Kapat"), "BTNKAPAT");
    m_pages = new QLabel(this);
    m_pages->setObjectName(QStringLiteral("LBLSAYFA"));
    connect(print, &QPushButton::clicked, this, &ReportPreviewWindow::printReport);
    connect(pdf, &QPushButton::clicked, this, &ReportPreviewWindow::askAndSavePdf);
    connect(zoomIn, &QPushButton::clicked, m_preview, [this] { m_preview->zoomIn(); });
    connect(zoomOut, &QPushButton::clicked, m_preview, [this] { m_preview->zoomOut(); });
    connect(fit, &QPushButton::clicked, m_preview, &QPrintPreviewWidget::fitInView);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {print, pdf, zoomIn, zoomOut, fit})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(m_pages);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);
    // Fits the page to the width, then renders the first pages.
    m_preview->fitToWidth();
    m_preview->updatePreview();
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

int ReportPreviewWindow::pageCount() const { return m_preview->pageCount(); }

// Replaces the held report and redoes the page setup before the repaint, so a report with other
// page settings is laid out on them.
void ReportPreviewWindow::showReport(const RenderedReport& report)
{
    m_report = report;
    ReportPages::setupPage(*m_printer, m_report);
    m_preview->updatePreview();
}

void ReportPreviewWindow::updatePageLabel()
{
    m_pages->setText(QStringLiteral("%1 sayfa").arg(m_preview->pageCount()));
}

void ReportPreviewWindow::printReport()
{
    // A fresh printer, so the user's choices in the print dialog leave the preview's printer
    // untouched. The report's page setup is applied first so that the dialog opens on it.
    QPrinter printer(QPrinter::HighResolution);
    ReportPages::setupPage(printer, m_report);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Yazdır"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A paint result of 0 is reported as a failed print, naming the printer chosen in the dialog.
    if (ReportPages::paint(printer, m_report) == 0)
        m_messages.warning(QStringLiteral("Rapor yazıcıya gönderilemedi: %1").arg(printer.printerName()));
}

bool ReportPreviewWindow::savePdf(const QString& path)
{
    QString error;
    if (ReportPages::writePdf(m_report, path, &error))
        return true;
    m_messages.warning(QStringLiteral("PDF dosyası kaydedilemedi.\n%1").arg(error));
    return false;
}

void ReportPreviewWindow::askAndSavePdf()
{
    // The default name is the window title plus .pdf, passed through inDocuments. An empty result
    // means the user cancelled.
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF olarak kaydet"), inDocuments(m_title + QStringLiteral(".pdf")),
                                                QStringLiteral("PDF Dosyası (*.pdf)"));
    if (path.isEmpty())
        return;
    // The extension check ignores case: Rapor.PDF is kept as it is, while Rapor becomes Rapor.pdf.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (savePdf(path))
        m_messages.information(QStringLiteral("PDF dosyası kaydedildi: %1").arg(path));
}

} // namespace zs
