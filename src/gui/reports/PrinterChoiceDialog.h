#pragma once

#include <QDialog>

#include <functional>

class QComboBox;

namespace zs {

// "Yazici Secimi": the installed printers in the system's order, the first preselected, and the
// way to the preview, from which the report is printed through the system's dialog or saved as a
// PDF file. A computer without printers shows the preview button alone, with a line that says why.
class PrinterChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // What the user chose: a printer (its name), the preview, or nothing.
    struct Choice {
        enum class Kind { Printer, Preview, Cancelled } kind = Kind::Cancelled;
        QString printer;
    };
    static constexpr int previewResult = 2; // the dialog's result for "Ön İzleme / PDF"

    explicit PrinterChoiceDialog(const QStringList& printers, QWidget* parent = nullptr);
    QString selectedPrinter() const;
    Choice choice() const;

    // Asks with the installed printers; `run` shows the dialog (tests drive it).
    static Choice ask(QWidget* parent, const std::function<int(QDialog*)>& run);
    static QString noPrinterMessage();

private:
    QComboBox* m_printers;
};

} // namespace zs
