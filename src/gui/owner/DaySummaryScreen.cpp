/*
 * Builds the "Günün Özeti" dialog: a date field with show, print and close buttons above a
 * scrolling column of two rich-text labels and a column of two chart panels. load() reads one
 * day's summary into m_summary, and the two texts and both charts are all drawn from that stored
 * copy. print() therefore prints the day last loaded, not whatever the date field shows now.
 * Printing runs an output choice dialog through m_runDialog, which setDialogRunner can replace.
 * openDaySummaryAtStart opens the dialog only when a setting and a permission both allow it.
 */
#include "owner/DaySummaryScreen.h"

#include "charts/ChartPanel.h"
#include "db/DbError.h"
#include "services/Session.h"
#include "widgets/ListCommands.h"
#include "widgets/OutputChoiceDialog.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace zs {

namespace {

// Two decimals for every figure on this screen, the percentages from yuzde() included.
QString money(Amount a)
{
    return formatTurkish(a, 2);
}

// Builds one HTML row and escapes each cell. A header row uses th for every cell; a body row
// right-aligns every cell after the first, so a row like {group name, sales, cost, percent} keeps
// the name on the left and the numbers lined up on the right.
QString row(const QStringList& cells, bool header = false)
{
    QString html = QStringLiteral("<tr>");
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString tag = header ? QStringLiteral("th") : QStringLiteral("td");
        const QString align = i > 0 && !header ? QStringLiteral(" align=\"right\"") : QString();
        html += QStringLiteral("<%1%2>%3</%1>").arg(tag, align, cells[i].toHtmlEscaped());
    }
    return html + QStringLiteral("</tr>");
}

// Rows go in unescaped, so they must come from row(), which escapes the cell texts.
QString table(const QString& rows)
{
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\" style=\"border-color:#b0b0b0\">") +
           rows + QStringLiteral("</table>");
}

// With autoDefault off, none of the toolbar buttons becomes the dialog's default, so Enter in the
// date field does not press one of them (for example "Kapat").
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// m_runDialog gets its default here, before anything can call print(); with it the output dialog
// runs modally through exec().
TfGunOzeti::TfGunOzeti(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(owner::daySummaryList().objectName);
    setWindowTitle(owner::daySummaryList().title);
    m_runDialog = [](QDialog* d) { return d->exec(); };
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(owner::daySummaryList().title, this);
    header->setObjectName(QStringLiteral("PNLBASLIK"));
    header->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; padding: 4px; }"));
    layout->addWidget(header);

    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("Tarih :"), this));
    // The starting date comes from the session clock, so the dialog opens on the session's
    // "today".
    m_date = new QDateEdit(session.clock().today(), this);
    m_date->setObjectName(QStringLiteral("DTTARIH"));
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_date->setCalendarPopup(true);
    tools->addWidget(m_date);
    QPushButton* show = button(this, "BTNGOSTER", QStringLiteral("Göster"));
    connect(show, &QPushButton::clicked, this, [this] { load(); });
    tools->addWidget(show);
    QPushButton* printButton = button(this, "BTNYAZDIR", QStringLiteral("F12 Yazdır"));
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    // F12 and the "F12 Yazdır" button both go through print(), so the permission check applies to
    // both.
    connect(new QShortcut(QKeySequence(Qt::Key_F12), this), &QShortcut::activated, this, [this] { print(); });
    tools->addWidget(printButton);
    tools->addStretch();
    QPushButton* close = button(this, "BTNKAPAT", QStringLiteral("Kapat"));
    // "Kapat" rejects the dialog, which ends the exec() in openDaySummary.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    tools->addWidget(close);
    layout->addLayout(tools);

    auto* body = new QHBoxLayout;
    auto* texts = new QWidget(this);
    auto* textColumn = new QVBoxLayout(texts);
    m_figures = new QLabel(texts);
    m_figures->setObjectName(QStringLiteral("LBLRAKAMLAR"));
    m_lists = new QLabel(texts);
    m_lists->setObjectName(QStringLiteral("LBLLISTELER"));
    // Both labels take the HTML built by figuresText and listsText; mouse selection lets the user
    // copy figures.
    for (QLabel* l : {m_figures, m_lists}) {
        l->setTextFormat(Qt::RichText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        textColumn->addWidget(l);
    }
    textColumn->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(texts);
    // A resizable scroll widget keeps the labels as wide as the visible area, so word wrap follows
    // the window; the 560 minimum keeps the tables from being squeezed.
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(560);
    body->addWidget(scroll, 1);
    auto* chartColumn = new QVBoxLayout;
    m_sales = new charts::ChartPanel(this);
    m_sales->setObjectName(QStringLiteral("GRAFIKSATIS"));
    m_foodCost = new charts::ChartPanel(this);
    m_foodCost->setObjectName(QStringLiteral("GRAFIKMALIYET"));
    chartColumn->addWidget(m_sales, 1);
    chartColumn->addWidget(m_foodCost, 1);
    // The text column and the chart column get equal stretch, so the extra width is split between
    // them.
    body->addLayout(chartColumn, 1);
    layout->addLayout(body, 1);
    resize(1280, 800);
    // Loading here means the dialog is already filled with the start date's figures when it opens.
    load();
}

void TfGunOzeti::load()
{
    // The wait cursor covers only the database read. On a UserError a warning is shown and the
    // method returns, so m_summary and all four displays keep the previous day's contents.
    try {
        WaitCursor wait;
        m_summary = owner::daySummary(m_session.db(), m_date->date());
    } catch (const UserError& e) {
        m_session.messages().warning(e.message());
        return;
    }
    // m_summary is assigned before these calls because the two text builders and both charts read
    // it.
    m_figures->setText(figuresText());
    m_lists->setText(listsText());
    m_sales->show(owner::dailySalesChart(m_summary));
    m_foodCost->show(owner::weeklyFoodCostChart(m_summary));
}

QString TfGunOzeti::figuresText() const
{
    const owner::DaySummary& s = m_summary;
    // One header row, one row per revenue group, then a "Toplam" row taken from s.today rather
    // than summed from the group rows.
    QString rows = row({QStringLiteral("Gelir grubu"), QStringLiteral("Satış"), QStringLiteral("Reçete maliyeti"),
                        QStringLiteral("Maliyet %")},
                       true);
    for (const owner::RevenueGroupSales& g : s.groups)
        rows += row({g.adi, money(g.sales.ciro), money(g.sales.maliyet), money(g.sales.yuzde())});
    rows += row({QStringLiteral("Toplam"), money(s.today.ciro), money(s.today.maliyet), money(s.today.yuzde())});
    QString html = QStringLiteral("<h3>%1</h3>").arg(formatDate(s.date)) + table(rows);
    // In "%%3" the first percent sign stays as written and %3 is replaced, so the value comes out
    // after a percent sign, the Turkish way of writing a percentage.
    html += QStringLiteral("<p>Son 7 günün satışı <b>%1</b>, reçete maliyeti %2 (<b>%%3</b>)<br>")
                .arg(money(s.lastSevenDays.ciro), money(s.lastSevenDays.maliyet), money(s.lastSevenDays.yuzde()));
    // The .arg calls are chained because purchaseVouchers is a number. Each call fills the lowest
    // placeholder still left, so the calls go in the order %1, %2, %3.
    html += QStringLiteral("Günün alışları <b>%1</b> (%2 fiş)<br>Gün sonu stok değeri <b>%3</b><br>")
                .arg(money(s.purchases))
                .arg(s.purchaseVouchers)
                .arg(money(s.stockValue));
    // lastCount is optional. When it is absent, a note that there are not two approved counts to
    // compare ends the paragraph instead. The warehouse name is escaped because it goes into rich
    // text.
    if (s.lastCount)
        html +=
            QStringLiteral("Son sayım sapması (%1 %2, %3 - %4): <b>%5</b>, gıda maliyeti teorik %%6, gerçek %%7</p>")
                .arg(s.lastCount->depo, s.lastCount->depoAdi.toHtmlEscaped(), formatDate(s.lastCount->from),
                     formatDate(s.lastCount->to), money(s.lastCount->variance), money(s.lastCount->theoreticalShare),
                     money(s.lastCount->actualShare));
    else
        html += QStringLiteral("Karşılaştırılacak iki onaylı sayım yok.</p>");
    return html;
}

QString TfGunOzeti::listsText() const
{
    const owner::DaySummary& s = m_summary;
    // Each section shows a "none" sentence instead of an empty table when its list is empty.
    QString html = QStringLiteral("<h3>Son 30 günün en çok artan alış fiyatları</h3>");
    if (s.priceRises.isEmpty()) {
        html += QStringLiteral("<p>Fiyat artışı yok.</p>");
    } else {
        QString rows = row({QStringLiteral("Stok"), QStringLiteral("Önceki"), QStringLiteral("Son"),
                            QStringLiteral("Değişim %"), QStringLiteral("Etkisi")},
                           true);
        for (const owner::PriceChange& p : s.priceRises)
            rows += row({p.stokAdi.isEmpty() ? p.stokKodu : p.stokAdi, money(p.onceki), money(p.son),
                         p.degisim ? money(*p.degisim) : QStringLiteral("-"), money(p.etki)});
        html += table(rows);
    }
    // The heading carries the number of items, which is 0 when the list is empty.
    html += QStringLiteral("<h3>Seviyesine düşen kalemler (%1)</h3>").arg(s.belowPar.size());
    if (s.belowPar.isEmpty()) {
        html += QStringLiteral("<p>Seviyesine düşen kalem yok.</p>");
    } else {
        QString rows = row({QStringLiteral("Stok"), QStringLiteral("Depo"), QStringLiteral("Eldeki"),
                            QStringLiteral("Asgari"), QStringLiteral("Azami")},
                           true);
        for (const owner::BelowPar& b : s.belowPar)
            rows += row({b.stokAdi.isEmpty() ? b.stokKodu : b.stokAdi, b.depo, formatTurkish(b.eldeki, 3),
                         formatTurkish(b.asgari, 3), formatTurkish(b.azami, 3)});
        html += table(rows);
    }
    return html;
}

void TfGunOzeti::print()
{
    const ReportList& list = owner::daySummaryList();
    // The permission is checked before any data is prepared, so a refused user never sees the wait
    // cursor.
    if (!m_session.permit(list.printPermission->form, list.printPermission->action))
        return;
    std::unique_ptr<OutputChoiceDialog> dialog;
    {
        WaitCursor wait;
        dialog = std::make_unique<OutputChoiceDialog>(m_session, list.reportName, owner::daySummaryData(m_summary),
                                                      this, list.title);
    }
    // The unique_ptr deletes the output dialog after the runner returns.
    m_runDialog(dialog.get());
}

// The dialog lives on the stack and runs modally; it is destroyed when exec() returns.
void openDaySummary(Session& session, QWidget* parent)
{
    TfGunOzeti screen(session, parent);
    screen.exec();
}

void openDaySummaryAtStart(Session& session, QWidget* parent)
{
    // The default "0" means a missing setting leaves the summary off at start; only then is the
    // report permission asked.
    if (!session.settings().isOn(QStringLiteral("Günün Özeti"), QStringLiteral("Açılışta göster"), QStringLiteral("0")))
        return;
    if (!session.permissions().allowed(QStringLiteral("Rapor"), QStringLiteral("LISTE")))
        return;
    openDaySummary(session, parent);
}

} // namespace zs
