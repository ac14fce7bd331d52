#pragma once

#include "reports/TemplateRenderer.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

namespace zs {

class Messages;

// The preview of a filled template, page by page, from which the user prints it or saves it
// as a PDF file.
class ReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    ReportPreviewWindow(RenderedReport report, const QString& title, Messages& messages, QWidget* parent = nullptr);
    ~ReportPreviewWindow() override;

    int pageCount() const;
    // Saves without asking for the file name (the button asks first).
    bool savePdf(const QString& path);
    void showReport(const RenderedReport& report);

private:
    void printReport();
    void askAndSavePdf();
    void updatePageLabel();

    RenderedReport m_report;
    QString m_title;
    Messages& m_messages;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview;
    QLabel* m_pages;
};

} // namespace zs
