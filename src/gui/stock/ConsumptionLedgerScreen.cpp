/*
 * Shows the consumption ledger as a list screen whose tool strip picks a warehouse, an account
 * group and a date range. Each of the three buttons builds a LedgerSelection and passes it to
 * load(). load() stores the selection, reloads the model's query and retitles the header.
 * printData later reads the stored selection together with the current model, so printing follows
 * the last load rather than the current values in the tool strip.
 */
#include "stock/ConsumptionLedgerScreen.h"

#include "db/Database.h"
#include "records/ListModel.h"
#include "services/Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace zs {

namespace {
// Fills a combo from the first column of each query row, after an empty first item.
QComboBox* codeList(QWidget* parent, const char* name, Database& db, const QString& sql)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // An empty text reaches the selection as an empty code when nothing is chosen.
    box->addItem(QString()); // nothing chosen
    QSqlQuery q = db.exec(sql);
    while (q.next())
        box->addItem(q.value(0).toString());
    box->setMinimumContentsLength(6);
    return box;
}
} // namespace

ConsumptionLedgerScreen::ConsumptionLedgerScreen(Session& session, QWidget* parent)
    : ReportListScreen(session, stock::consumptionLedgerList(), parent)
{
    setHeaderText(stock::consumptionLedgerList().title);
    toolStrip()->addWidget(new QLabel(QStringLiteral("Depo Kodu :"), this));
    m_warehouse = codeList(this, "CBDEPO", session.db(), QStringLiteral("SELECT KODU FROM DEPO ORDER BY KODU"));
    toolStrip()->addWidget(m_warehouse);
    toolStrip()->addWidget(new QLabel(QStringLiteral("Hesap Kodu :"), this));
    m_group = codeList(this, "CBHESAP", session.db(), QStringLiteral("SELECT KODU FROM SGRUP ORDER BY KODU"));
    toolStrip()->addWidget(m_group);
    addButton("BTNGOSTER", QStringLiteral("Göster"), {}, [this] { showChosen(); });
    addButton("BTNTUMLISTE", QStringLiteral("Tüm Liste"), {}, [this] { listAll(); });
    m_from = addDate("DTBAS");
    m_to = addDate("DTBIT");
    addButton("BTNTARIHFILTRELE", QStringLiteral("Tarih Filtrele"), {}, [this] { filterDates(); });
    addButton("BTNYAZDIR", QStringLiteral("Yazdır"), {}, [this] { print(); });
    toolStrip()->addStretch();
    addButton("BTNKAPAT", QStringLiteral("Kapat"), {}, [this] { reject(); });
}

void ConsumptionLedgerScreen::load(const stock::LedgerSelection& selection)
{
    // Stored before loading, so printData describes exactly what is shown.
    m_loaded = selection;
    stock::loadLedger(model()->query(), selection);
    setHeaderText(stock::consumptionLedgerList().title + QStringLiteral(" — ") + selection.text());
    showLoaded();
}

void ConsumptionLedgerScreen::showChosen()
{
    // Only "Göster" passes both codes and true as the last member; the other two buttons pass
    // empty codes and false.
    load({m_warehouse->currentText(), m_group->currentText(), DateRange{m_from->date(), m_to->date()}, true});
}

void ConsumptionLedgerScreen::listAll()
{
    // Neither codes nor dates: the selection with the fewest limits.
    load({{}, {}, std::nullopt, false});
}

void ConsumptionLedgerScreen::filterDates()
{
    // The dates are taken from the pickers, but the two combo choices are ignored here.
    load({{}, {}, DateRange{m_from->date(), m_to->date()}, false});
}

ReportData ConsumptionLedgerScreen::printData() const
{
    return stock::ledgerData(m_session.db(), *model(), m_loaded);
}

void openConsumptionLedger(Session& session, QWidget* parent)
{
    ConsumptionLedgerScreen screen(session, parent);
    showMaximised(screen);
}

} // namespace zs
