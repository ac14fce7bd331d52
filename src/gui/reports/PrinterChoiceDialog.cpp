#include "reports/PrinterChoiceDialog.h"

#include "services/Messages.h"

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
    auto* ok = new QPushButton(QStringLiteral("Yazdir"), this);
    ok->setObjectName(QStringLiteral("BTNYAZDIR"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Kapat"), this);
    cancel->setObjectName(QStringLiteral("BTNKAPAT"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_printers);
    layout->addLayout(buttons);
}

QString PrinterChoiceDialog::selectedPrinter() const { return m_printers->currentText(); }

QString PrinterChoiceDialog::noPrinterMessage()
{
    return QStringLiteral("Bu bilgisayarda kurulu yazıcı bulunamadı. Yazdırmak için önce bir yazıcı kurunuz.");
}

QString PrinterChoiceDialog::choose(Messages& messages, QWidget* parent)
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        messages.warning(noPrinterMessage());
        return {};
    }
    PrinterChoiceDialog dialog(printers, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedPrinter() : QString();
}

} // namespace zs
