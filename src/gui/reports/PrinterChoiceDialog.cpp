/*
 * Builds the printer choice dialog and turns its result into a Choice. The constructor lists the
 * given printer names. When there are none, it hides the list, shows the explanatory label,
 * disables printing and makes the preview the default button. The preview button ends the dialog
 * with previewResult, which choice() maps, together with Accepted, to the two kinds other than
 * Cancelled. ask() fills the list from the system's installed printers and lets the caller's
 * function run the dialog.
 */
#include "reports/PrinterChoiceDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace zs {

PrinterChoiceDialog::PrinterChoiceDialog(const QStringList& printers, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFYaziciSec"));
    setWindowTitle(QStringLiteral("Yazici Secimi"));
    auto* caption = new QLabel(QStringLiteral("Yazici Secimi"), this);
    caption->setObjectName(QStringLiteral("BASLIK"));
    caption->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px; background: #dde4ee;"));
    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("CBYAZICI"));
    m_printers->addItems(printers);
    m_printers->setMinimumWidth(320);
    auto* none = new QLabel(noPrinterMessage(), this);
    none->setObjectName(QStringLiteral("LBLYAZICIYOK"));
    none->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("Yazdir"), this);
    ok->setObjectName(QStringLiteral("BTNYAZDIR"));
    auto* preview = new QPushButton(QStringLiteral("Ön İzleme / PDF"), this);
    preview->setObjectName(QStringLiteral("BTNONIZLEME"));
    preview->setToolTip(QStringLiteral("Raporu ekranda gösterir; oradan yazdırılır ya da PDF olarak kaydedilir."));
    auto* cancel = new QPushButton(QStringLiteral("Kapat"), this);
    cancel->setObjectName(QStringLiteral("BTNKAPAT"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Calling done() with a code that is neither Accepted nor Rejected lets choice() tell the
    // preview apart from a cancel.
    connect(preview, &QPushButton::clicked, this, [this] { done(previewResult); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With an empty list the print button is disabled and the preview becomes the default, so
    // Enter opens the preview.
    const bool installed = !printers.isEmpty();
    m_printers->setVisible(installed);
    none->setVisible(!installed);
    ok->setEnabled(installed);
    (installed ? ok : preview)->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_printers);
    layout->addWidget(none);
    layout->addLayout(buttons);
    setMinimumWidth(440);
}

QString PrinterChoiceDialog::selectedPrinter() const { return m_printers->currentText(); }

PrinterChoiceDialog::Choice PrinterChoiceDialog::choice() const
{
    switch (result()) {
    case QDialog::Accepted:
        // The printer name is read when choice() is called, from the combo box's current text.
        return {Choice::Kind::Printer, selectedPrinter()};
    case previewResult:
        return {Choice::Kind::Preview, {}};
    default:
        // Rejected, or any other result code, gives the default Choice: Cancelled, with no
        // printer.
        return {};
    }
}

QString PrinterChoiceDialog::noPrinterMessage()
{
    return QStringLiteral("Bu bilgisayarda kurulu yazıcı bulunamadı. Raporu ön izlemede görüp PDF olarak "
                          "kaydedebilir ya da bir yazıcı kurduktan sonra yazdırabilirsiniz.");
}

PrinterChoiceDialog::Choice PrinterChoiceDialog::ask(QWidget* parent, const std::function<int(QDialog*)>& run)
{
    PrinterChoiceDialog dialog(QPrinterInfo::availablePrinterNames(), parent);
    // Without a runner the dialog is shown with exec(). Either way the return value is ignored,
    // because choice() reads result().
    run ? run(&dialog) : dialog.exec();
    return dialog.choice();
}

} // namespace zs
