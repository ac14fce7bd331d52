/*
 * Runs automatic production for a chosen day, optionally limited to one or two products. start
 * checks the "Uretim" / "EKLE" permission and collects the distinct product codes. It asks for
 * confirmation only when an earlier run exists, then calls production::runAutoProduction under a
 * WaitNotice whose callback shows each step in the hint line. showResult fills the product-totals
 * and consumption grids and the voucher footer from the result. After a run that wrote a voucher,
 * "Başlat" stays disabled for the rest of the screen's life.
 */
#include "production/AutoProductionScreen.h"

#include "db/Database.h"
#include "reports/DatasetModel.h"
#include "services/Session.h"
#include "stock/PriceTips.h"
#include "widgets/CaptionStrip.h"
#include "widgets/DateField.h"
#include "widgets/WaitNotice.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

namespace {

// Each result grid is read-only and selects whole rows.
QTableView* resultGrid(QWidget* parent, const char* name, DatasetModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// The optional widget goes under the grid in the same box; the consumption grid uses it for its
// footer.
QGroupBox* titled(QWidget* parent, const QString& title, QWidget* content, QWidget* below = nullptr)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    if (below)
        layout->addWidget(below);
    return box;
}

} // namespace

TfOtoUret::TfOtoUret(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("TfOtoUret"));
    setWindowTitle(QStringLiteral("Otomatik Üretim"));
    resize(1000, 640);

    m_hint = makeHintLine(production::AutoTexts::hint, this);
    m_date = new DateField(QStringLiteral("DTTARIH"), session, this);
    m_date->setDate(session.clock().today());
    // Both product boxes are filled by the same query, so either can take any product.
    m_product1 = productBox("CBURUN1");
    m_product2 = productBox("CBURUN2");
    m_start = new QPushButton(QStringLiteral("Başlat"), this);
    m_start->setObjectName(QStringLiteral("BTNBASLAT"));
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("BTNKAPAT"));
    connect(m_start, &QPushButton::clicked, this, &TfOtoUret::start);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Tarih :"), this));
    fields->addWidget(m_date);
    fields->addSpacing(12);
    fields->addWidget(new QLabel(QStringLiteral("Ürün :"), this));
    fields->addWidget(m_product1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Ürün :"), this));
    fields->addWidget(m_product2, 1);
    fields->addSpacing(12);
    fields->addWidget(m_start);
    fields->addWidget(close);

    m_totals = new DatasetModel(this);
    // These column names fix the order of the values showResult appends to each row.
    m_totals->setDataset({QStringLiteral("URUNTOPLAM"), {"TARIH", "DEPOKODU", "KODU", "ADI", "GADET"}, {}, {}});
    m_consumption = new DatasetModel(this);
    // DEPOKODU and DEPARTKODU both receive the consumption row's depo in showResult.
    m_consumption->setDataset({QStringLiteral("TUKETIM"),
                               {"TARIH", "ISLEMTURU", "DEPOKODU", "DEPARTKODU", "STOKKODU", "XBIRIM", "TUKETILEN",
                                "MALIYET", "TUTAR"},
                               {},
                               {}});
    // The grid shows what the run booked: each line's unit cost is the warehouse's average of the day.
    m_consumption->setCaption(QStringLiteral("MALIYET"), QStringLiteral("Birim Maliyet (Ort.)"),
                              stock::PriceTips::bookedAverage);
    m_consumption->setCaption(QStringLiteral("TUTAR"), QStringLiteral("Tutar"),
                              QStringLiteral("Tüketilen × birim maliyet, fişe yazıldığı gibi."));
    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("LBLTOPLAM"));
    m_footer->setAlignment(Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hint);
    layout->addLayout(fields);
    layout->addWidget(titled(this, QStringLiteral("Satılan Ürünlerin Departmanlara Göre Günlük Toplamları"),
                             resultGrid(this, "GRIDURUN", m_totals)),
                      2);
    layout->addWidget(titled(this, QStringLiteral("Tüketilen Hammadlerin Departmanlara Göre Günlük Toplamları"),
                             resultGrid(this, "GRIDTUKETIM", m_consumption), m_footer),
                      3);
    // Esc closes through reject, like "Kapat".
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { reject(); });
}

QComboBox* TfOtoUret::productBox(const char* name)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // NoInsert keeps typed text out of the item list. Each item shows "code - name" and carries
    // the bare code as its data.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The empty first item resolves to an empty code, which start leaves out.
    box->addItem(QString(), QString()); // no product chosen
    // GROUP BY KODU with MIN(ADI) gives one item per code even when URUN holds several rows with
    // that code.
    QSqlQuery q = m_session.db().exec(QStringLiteral("SELECT KODU, MIN(ADI) FROM URUN GROUP BY KODU ORDER BY KODU"));
    while (q.next())
        box->addItem(q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString(), q.value(0).toString());
    // The completer matches anywhere in "code - name" and ignores case, so part of a name finds
    // the product.
    box->completer()->setFilterMode(Qt::MatchContains);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    box->setMinimumContentsLength(18);
    return box;
}

void TfOtoUret::start()
{
    // It writes and replaces stock vouchers: the right to post production, as manual production asks.
    if (!m_session.permit(QStringLiteral("Uretim"), QStringLiteral("EKLE")))
        return;
    QStringList products;
    for (QComboBox* box : {m_product1, m_product2}) {
        // Text equal to an item takes that item's code. Other text takes its first space-separated
        // word, so a typed "A12 kek" gives "A12".
        const int i = box->findText(box->currentText());
        const QString code = i >= 0 ? box->itemData(i).toString() : box->currentText().section(u' ', 0, 0);
        // Empty codes are skipped, and the same product chosen in both boxes is sent once.
        if (!code.isEmpty() && !products.contains(code))
            products << code;
    }
    // Only a run that replaces an earlier one asks; "Hayır" (the default) says that nothing was done.
    if (production::earlierRunExists(m_session.db(), m_date->date(), products) &&
        !m_session.messages().confirmDestructive(production::AutoTexts::question)) {
        // Declining leaves a note in the hint line as well as in the message.
        m_hint->setText(production::AutoTexts::notRun);
        m_session.messages().information(production::AutoTexts::notRun);
        return;
    }
    production::AutoProductionResult result;
    {
        // The notice lives only in this block, so it is gone before the grids are filled and any
        // message appears; keepAlive is called at each reported step.
        WaitNotice wait(this);
        result = production::runAutoProduction(m_session, m_date->date(), products, false, [&](const QString& step) {
            m_hint->setText(step);
            wait.keepAlive();
        });
    }
    // The grids are filled even when no voucher was written, so what the run found is still shown.
    showResult(result);
    // A voucher id of 0 means nothing was booked. The hint goes back to its starting text and
    // "Başlat" stays enabled.
    if (result.voucherId == 0) {
        m_hint->setText(production::AutoTexts::hint);
        m_session.messages().warning(production::AutoTexts::nothingFound);
        return;
    }
    m_hint->setText(production::AutoTexts::done);
    m_start->setEnabled(false);
    m_session.messages().information(production::AutoTexts::done);
}

void TfOtoUret::showResult(const production::AutoProductionResult& r)
{
    const QString day = formatDate(r.plan.day);
    // The copy keeps the model's columns, and only its rows are replaced.
    ReportDataset totals = m_totals->dataset();
    totals.rows.clear();
    for (const production::ProductTotal& t : r.plan.totals)
        totals.rows.append({day, t.depo, t.kodu, t.adi, t.gadet.toDouble()});
    m_totals->setDataset(totals);
    ReportDataset used = m_consumption->dataset();
    used.rows.clear();
    Amount amount;
    for (const production::ConsumptionRow& c : r.plan.consumption) {
        // An amount in lira and kuruş, as the voucher prints it; the unit cost with its four places.
        used.rows.append({day, c.islemTuru, c.depo, c.depo, c.stokKodu, c.birim, c.tuketilen.toDouble(),
                          c.maliyet.toDouble(), c.tutar.rounded(2).toDouble()});
        // The footer adds the unrounded amounts, so it can differ by a kuruş from a sum of the
        // rounded cells above.
        amount += c.tutar;
    }
    m_consumption->setDataset(used);
    // Columns are sized to their contents after each fill.
    for (const char* name : {"GRIDURUN", "GRIDTUKETIM"}) // names and figures whole
        if (auto* grid = findChild<QTableView*>(QString::fromLatin1(name)))
            grid->resizeColumnsToContents();
    // Unit prices of different items add up to nothing; the amounts add up to the voucher's total.
    m_footer->setText(r.voucherId == 0 ? QString()
                                       : QStringLiteral("Fiş No: %1    Satır: %2    Fiş Tutarı: %3")
                                             .arg(r.fisNo)
                                             .arg(r.lines)
                                             .arg(formatTurkish(amount)));
}

void openAutoProduction(Session& session, QWidget* parent)
{
    // The screen is modal and lives only until exec returns.
    TfOtoUret screen(session, parent);
    screen.exec();
}

} // namespace zs
