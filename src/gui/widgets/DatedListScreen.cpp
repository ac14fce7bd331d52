/*
 * Adds a date range to a record list. Two date editors and a filter button go into the inherited
 * button bar. filterDates sets a TARIH BETWEEN condition on the model's query and reloads through
 * the base class, while reloadAll clears the condition first. Each path writes the heading label,
 * and printData copies that heading into the report beside the model's filter text.
 */
#include "widgets/DatedListScreen.h"

#include "records/ListModel.h"
#include "services/Amount.h"
#include "services/Session.h"
#include "widgets/DateEdit.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zs {

DatedListScreen::DatedListScreen(Session& session, const RecordKind& kind, QWidget* parent)
    : RecordListScreen(session, kind, false, parent), m_from(DateEdit::create(session.messages(), this, QStringLiteral("TXTBASLAMA"))),
      m_to(DateEdit::create(session.messages(), this, QStringLiteral("TXTBITIS"))), m_filter(new QPushButton(QStringLiteral("Tarih Filtrele"), this))
{
    QHBoxLayout* bar = buttonBar();
    bar->insertWidget(0, new QLabel(QStringLiteral("Başlama Tarihi"), this));
    bar->insertWidget(1, m_from);
    bar->insertWidget(2, new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    bar->insertWidget(3, m_to);
    m_filter->setObjectName(QStringLiteral("BTNTARIHFILTRE"));
    m_filter->setAutoDefault(false);
    connect(m_filter, &QPushButton::clicked, this, &DatedListScreen::filterDates);
    // The filter button goes just after the button named BTNTUMLISTE; if that button is not found,
    // indexOf gives -1 and the filter button lands at position 0.
    bar->insertWidget(bar->indexOf(findChild<QPushButton*>(QStringLiteral("BTNTUMLISTE"))) + 1, m_filter);
}

void DatedListScreen::showEvent(QShowEvent* event)
{
    RecordListScreen::showEvent(event);
    // The dates are set only on the first show, so dates the user picked survive hiding the screen
    // and showing it again.
    if (!m_datesSet) {
        m_datesSet = true;
        m_from->setDate(m_session.clock().today());
        m_to->setDate(m_session.clock().today());
    }
}

void DatedListScreen::setHeading(const QString& text)
{
    if (auto* title = findChild<QLabel*>(QStringLiteral("PNLBASLIK")))
        title->setText(text);
}

QString DatedListScreen::heading() const
{
    auto* title = findChild<QLabel*>(QStringLiteral("PNLBASLIK"));
    return title ? title->text() : QString();
}

void DatedListScreen::reloadAll()
{
    setHeading(QStringLiteral(" Tüm liste "));
    // The condition is emptied before reloading; otherwise an earlier date filter would stay in
    // force.
    model()->query().setCondition({});
    RecordListScreen::reloadAll();
}

void DatedListScreen::filterDates()
{
    setHeading(QStringLiteral(" Tarih Aralığı %1 - %2").arg(formatDate(m_from->date()), formatDate(m_to->date())));
    model()->query().setCondition(QStringLiteral("TARIH BETWEEN :w_from AND :w_to"),
                                  {{QStringLiteral("w_from"), m_from->date()}, {QStringLiteral("w_to"), m_to->date()}});
    RecordListScreen::reloadAll();
}

ReportData DatedListScreen::printData() const
{
    ReportData data = RecordListScreen::printData();
    // The grid's filter as a person reads it, under the columns' captions.
    data.setHeading(model()->filterText(), heading().trimmed());
    return data;
}

} // namespace zs
