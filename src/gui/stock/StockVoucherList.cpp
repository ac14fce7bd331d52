#include "stock/StockVoucherList.h"

#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/StockVoucherEditor.h"
#include "stock/StockVoucherKind.h"
#include "stock/StockVoucherListCommands.h"
#include "widgets/DataGrid.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace zs {

namespace {
QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* e = new QDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setCalendarPopup(true);
    return e;
}
} // namespace

TfStokFisListe::TfStokFisListe(Session& session, QWidget* parent)
    : RecordListScreen(session, stockVoucherKind(), false, parent), m_from(dateEdit(this, "TXTBASLAMA")),
      m_to(dateEdit(this, "TXTBITIS"))
{
    m_commands = std::make_unique<StockVoucherListCommands>(session);
    model()->query().setNumeric({QStringLiteral("TUTAR"), QStringLiteral("TUTARKDV"), QStringLiteral("GTOPLAM")});

    QHBoxLayout* bar = buttonBar();
    bar->insertWidget(0, new QLabel(QStringLiteral("Başlama Tarihi"), this));
    bar->insertWidget(1, m_from);
    bar->insertWidget(2, new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    bar->insertWidget(3, m_to);
    auto* filter = new QPushButton(QStringLiteral("Tarih Filtrele"), this);
    filter->setObjectName(QStringLiteral("BTNTARIHFILTRE"));
    filter->setAutoDefault(false);
    connect(filter, &QPushButton::clicked, this, &TfStokFisListe::filterDates);
    bar->insertWidget(bar->indexOf(findChild<QPushButton*>(QStringLiteral("BTNTUMLISTE"))) + 1, filter);
    // The list's order: "F6 Göster", "Tüm Liste", "Tarih Filtrele", "F2 Yeni Kayıt", "F12 Yazdır".
    auto* add = findChild<QPushButton*>(QStringLiteral("BTNYENI"));
    bar->removeWidget(add);
    bar->insertWidget(bar->indexOf(filter) + 1, add);

    auto* printOne = new QAction(QStringLiteral("Stok İşlem Fişi Yazdır"), popupMenu());
    printOne->setObjectName(QStringLiteral("MNFISYAZDIR"));
    connect(printOne, &QAction::triggered, this, &TfStokFisListe::printVoucher);
    popupMenu()->addAction(printOne);
}

void TfStokFisListe::showEvent(QShowEvent* event)
{
    RecordListScreen::showEvent(event);
    if (!m_datesSet) {
        m_datesSet = true;
        m_from->setDate(m_session.clock().today());
        m_to->setDate(m_session.clock().today());
    }
}

void TfStokFisListe::setHeading(const QString& text)
{
    if (auto* title = findChild<QLabel*>(QStringLiteral("PNLBASLIK")))
        title->setText(text);
}

QString TfStokFisListe::heading() const
{
    auto* title = findChild<QLabel*>(QStringLiteral("PNLBASLIK"));
    return title ? title->text() : QString();
}

void TfStokFisListe::reloadAll()
{
    setHeading(QStringLiteral(" Tüm liste "));
    model()->query().setCondition({});
    RecordListScreen::reloadAll();
}

void TfStokFisListe::filterDates()
{
    setHeading(QStringLiteral(" Tarih Aralığı %1 - %2").arg(formatDate(m_from->date()), formatDate(m_to->date())));
    model()->query().setCondition(QStringLiteral("TARIH BETWEEN :w_from AND :w_to"),
                                  {{QStringLiteral("w_from"), m_from->date()}, {QStringLiteral("w_to"), m_to->date()}});
    RecordListScreen::reloadAll();
}

RecordEditor* TfStokFisListe::createEditor()
{
    auto* editor = new TfStokFisIsl(m_session, this);
    editor->voucher().listCheckedAddRight(); // "F2 Yeni Kayıt" here asked for Stokfis / EKLE
    if (model()->rowCount() > 0 && grid()->currentRow() >= 0)
        editor->setCodes(grid()->currentValue(QStringLiteral("GDEPO")), grid()->currentValue(QStringLiteral("CDEPO")),
                         grid()->currentValue(QStringLiteral("CARIKODU")),
                         grid()->currentValue(QStringLiteral("TESLIMALAN")),
                         grid()->currentValue(QStringLiteral("TESLIMEDEN")));
    return editor;
}

void TfStokFisListe::printVoucher()
{
    const QString id = grid()->currentKey();
    if (!m_session.permit(QStringLiteral("Stok"), QStringLiteral("YAZDIR")) ||
        !m_commands->rowPresent(id, model()->rowCount()) || !m_commands->lockFree(id))
        return;
    printStockVoucher(m_session, id.toInt(), this, [this](QDialog* d) { return runDialog(d); });
}

ReportData TfStokFisListe::printData() const
{
    ReportData data = RecordListScreen::printData();
    data.setHeading(model()->query().filterText(), heading().trimmed());
    return data;
}

void openStockVoucherList(Session& session, QWidget* parent)
{
    TfStokFisListe list(session, parent);
    list.setWindowState(list.windowState() | Qt::WindowMaximized);
    list.exec();
}

} // namespace zs
