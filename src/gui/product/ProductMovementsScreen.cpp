/*
 * A read-only list of product movement lines, for one product code or for all products. The
 * constructor hides the editing controls and puts a heading, two date boxes, the sort chooser,
 * "Tüm Liste" and "Tarih Filtrele" in a panel above the grid. reloadAll and filterDates set the
 * heading text and then call load, which builds a new query and keeps the current sort. printData
 * puts the heading on the printout.
 */
#include "product/ProductMovementsScreen.h"

#include "product/ProductOpeners.h"
#include "product/RecipeList.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/DateEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

namespace {

// SQLite keeps a day as ISO text; the list shows it as every date is shown, dd.MM.yyyy.
class DayDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // Only the first ten characters are read, so a stored "yyyy-MM-ddThh:mm" value shows as
        // the date alone. A value that is not an ISO date falls back to the default text.
        const QDate day = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return day.isValid() ? formatDate(day) : QStyledItemDelegate::displayText(value, locale);
    }
};

// No rows until the user asks: a date range nobody's lines fall in.
ListQuery emptyQuery()
{
    return product::productMovementQuery(QStringLiteral("\x1f"));
}
} // namespace

// With no code, the list starts on emptyQuery. Both date boxes start on the session clock's today.
TfUrunHareketleri::TfUrunHareketleri(Session& session, const QString& code, const QString& name, QWidget* parent)
    : RecordListScreen(session, product::productMovementKind(),
                       code.isEmpty() ? emptyQuery() : product::productMovementQuery(code), false, parent),
      m_code(code), m_heading(new QLabel(this)), m_start(DateEdit::create(session.messages(), this, QStringLiteral("DTBASLAMA"), session.clock().today())),
      m_end(DateEdit::create(session.messages(), this, QStringLiteral("DTBITIS"), session.clock().today()))
{
    if (!code.isEmpty())
        setWindowTitle(name);
    m_heading->setObjectName(QStringLiteral("PNLBASLIK"));
    m_heading->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; padding: 4px; }"));
    m_heading->setText(code.isEmpty() ? QString() : code + QStringLiteral(": ") + name);
    // The record overrides in the header are empty, so the new and show buttons are hidden. The
    // menu entries are hidden only if they are found.
    for (const char* hidden : {"BTNYENI", "BTNGOSTER"})
        findChild<QPushButton*>(QString::fromLatin1(hidden))->hide();
    for (const char* name : {"MNGOSTER", "MNSIL", "MNMODDEGISTIR"})
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(false);

    // Only the TARIH column gets the date delegate.
    grid()->view()->setItemDelegateForColumn(model()->columnOf(QStringLiteral("TARIH")), new DayDelegate(this));
    // The order chooser moves next to the dates, under the caption that names both.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->text() == QLatin1String("Listeleme"))
            label->hide();
    auto* panel = new QHBoxLayout;
    panel->addWidget(m_heading, 1);
    // A single label spans the captions for the two date boxes and the sort chooser next to them.
    panel->addWidget(new QLabel(QStringLiteral("Başlama Tarihi      Bitiş Tarihi              Listeleme "), this));
    panel->addWidget(m_start);
    panel->addWidget(m_end);
    // Adding the sort chooser moves it out of its place in the base layout and into this panel.
    if (auto* sort = findChild<QComboBox*>(QStringLiteral("CBLISTELEME")))
        panel->addWidget(sort);
    auto* filter = new QPushButton(QStringLiteral("Tarih Filtrele"), this);
    filter->setObjectName(QStringLiteral("BTNTARIHFILTRE"));
    filter->setAutoDefault(false);
    connect(filter, &QPushButton::clicked, this, &TfUrunHareketleri::filterDates);
    panel->addWidget(findChild<QPushButton*>(QStringLiteral("BTNTUMLISTE")));
    panel->addWidget(filter);
    // The panel goes on top. The cast assumes the base screen's layout is a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, panel);
    // "Excel" beside "F12 Yazdır": the pop-up's "Liste > Ecxel Aktar" as a button.
    auto* excel = new QPushButton(QStringLiteral("Excel"), this);
    excel->setObjectName(QStringLiteral("BTNEXCEL"));
    excel->setAutoDefault(false);
    connect(excel, &QPushButton::clicked, this, &TfUrunHareketleri::exportList);
    // Inserted at the print button's index, so "Excel" sits just before it.
    buttonBar()->insertWidget(buttonBar()->indexOf(findChild<QPushButton*>(QStringLiteral("BTNYAZDIR"))), excel);
    resize(1150, 600);
}

QString TfUrunHareketleri::headingText() const
{
    return m_heading->text();
}

void TfUrunHareketleri::load(const QDate& from, const QDate& to)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ListQuery query = product::productMovementQuery(m_code, from, to);
    // The sort column is copied from the old query so that a reload keeps the user's ordering.
    query.setSort(model()->query().sortColumn());
    model()->query() = query;
    // The grid's filter is cleared so the new range is not narrowed further by an earlier filter.
    grid()->clearFilter(); // reloads
    QGuiApplication::restoreOverrideCursor();
    grid()->view()->setFocus();
}

void TfUrunHareketleri::reloadAll()
{
    // Both date arguments are default dates, which is how load is asked for every date.
    m_heading->setText(m_code.isEmpty() ? QStringLiteral(" Tüm liste ") : m_code + QStringLiteral(" : ") + windowTitle());
    load({}, {});
}

void TfUrunHareketleri::filterDates()
{
    // The range text is added after the product's code and caption, or stands alone for the
    // all-products list.
    const QString range = QStringLiteral(" Tarih Aralığı ") + formatDate(m_start->date()) + QStringLiteral(" - ") +
                          formatDate(m_end->date());
    m_heading->setText(m_code.isEmpty() ? range : m_code + QStringLiteral(" : ") + windowTitle() + range);
    load(m_start->date(), m_end->date());
}

ReportData TfUrunHareketleri::printData() const
{
    ReportData data = RecordListScreen::printData();
    // The filter text is cut to its first 150 characters for the heading.
    data.setHeading(m_heading->text(), model()->query().filterText().left(150));
    return data;
}

void openAllProductMovements(Session& session, QWidget* parent)
{
    // Empty code and name select the all-products list, which starts with no rows.
    TfUrunHareketleri screen(session, {}, {}, parent);
    screen.showMaximized();
    screen.exec();
}

} // namespace zs
