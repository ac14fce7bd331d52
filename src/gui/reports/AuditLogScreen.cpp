/*
 * Builds the audit log list on the shared report-list screen: a toolbar of buttons, two dates and
 * four search fields, and the grid split beside a read-only text box. Each loader hands the
 * model's query to a log-list function and then shows the result. The text box follows the grid's
 * current row by reading that row's DEGISIKLIK column.
 */
#include "reports/AuditLogScreen.h"

#include "records/ListModel.h"
#include "reports/AuditLogList.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace zs {

AuditLogScreen::AuditLogScreen(Session& session, QWidget* parent)
    : ReportListScreen(session, auditLogList(), parent), m_change(new QPlainTextEdit(this))
{
    setHeaderText(auditLogList().title);
    addButton("BTNTUMLISTE", QStringLiteral("Tüm &Liste"), {}, [this] { listAll(); });
    // The two dates are kept as members so that dateRange can read them when its button is
    // pressed.
    m_from = addDate("DTBAS");
    m_to = addDate("DTBIT");
    addButton("BTNTARIHARALIGI", QStringLiteral("Tarih Aralığı"), {}, [this] { dateRange(); });
    // The order of these four calls sets the order of m_search, which search() reads by index 0 to
    // 3: record number, user, text within, table.
    addSearch("EDKAYITNO", QStringLiteral("K.No"));
    addSearch("EDKULLANICI", QStringLiteral("&Kullanıcı"));
    addSearch("EDICINDE", QStringLiteral("İçinde Ara"));
    addSearch("EDTABLO", QStringLiteral("Tablo"));
    addButton("BTNYAZDIR", QStringLiteral("Yazdır"), {}, [this] { print(); });
    addButton("BTNEXCEL", QStringLiteral("Ecxel Aktar"), {}, [this] { exportList(); });
    addButton("BTNKAPAT", QStringLiteral("Kapat"), {}, [this] { reject(); });

    // The change text beside the grid, whole, as the grid's cell cannot show it.
    m_change->setObjectName(QStringLiteral("MEMODEGISIKLIK"));
    m_change->setReadOnly(true);
    // Adding the grid to the splitter moves it beside the change text, with a width split of three
    // parts to one.
    auto* split = new QSplitter(this);
    split->addWidget(grid());
    split->addWidget(m_change);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    mainLayout()->addWidget(split, 1);
    connect(grid(), &DataGrid::currentChanged, this,
            [this] { m_change->setPlainText(grid()->currentValue(QStringLiteral("DEGISIKLIK"))); });
}

QLineEdit* AuditLogScreen::addSearch(const char* name, const QString& label)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    auto* caption = new QLabel(label, this);
    caption->setBuddy(edit);
    toolStrip()->addWidget(caption);
    toolStrip()->addWidget(edit, 1);
    // Every keystroke in any of the search fields reruns the search with the texts of all four
    // fields.
    connect(edit, &QLineEdit::textChanged, this, [this] { search(); });
    m_search << edit;
    return edit;
}

void AuditLogScreen::listAll()
{
    loadWholeLog(model()->query());
    showLoaded();
}

void AuditLogScreen::dateRange()
{
    // The grid's filter is cleared first so that the rows of the range are shown unfiltered.
    grid()->clearFilter();
    loadLogRange(model()->query(), {m_from->date(), m_to->date()});
    showLoaded();
}

void AuditLogScreen::search()
{
    // Unlike the two loaders, this reloads the model directly instead of calling showLoaded.
    searchLog(model()->query(),
              {m_search.at(0)->text(), m_search.at(1)->text(), m_search.at(2)->text(), m_search.at(3)->text()});
    model()->reload();
}

void openAuditLog(Session& session, QWidget* parent)
{
    // The screen is modal and is destroyed when this scope ends.
    AuditLogScreen screen(session, parent);
    screen.exec();
}

} // namespace zs
