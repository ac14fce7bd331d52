#pragma once

#include <QDialog>

class QComboBox;

namespace zs {

class Messages;

// "Yazici Secimi": the installed printers in the system's order, the first preselected.
class PrinterChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterChoiceDialog(const QStringList& printers, QWidget* parent = nullptr);
    QString selectedPrinter() const;

    // Asks for a printer; empty when cancelled. With no printer installed it says so instead.
    static QString choose(Messages& messages, QWidget* parent);
    static QString noPrinterMessage();

private:
    QComboBox* m_printers;
};

} // namespace zs
