#pragma once

#include "records/ListQuery.h"
#include "records/RecordKind.h"
#include "reports/ReportData.h"

#include <QDate>

#include <optional>

namespace zs {

class ListModel;

// A permission a command checks first: form key and action of YETKI.
struct Permission {
    QString form;
    QString action;
};

// A read-only report screen's list, as data that the screen and the batch output share: what its
// grid shows, under which names it prints, which permissions guard printing and export.
struct ReportList {
    QString title;      // window title
    QString objectName; // the window's object name
    QString reportName; // RAPORADI of its templates
    QString alias;      // its rows as templates see them
    QString layoutFile; // grid layout file in the working folder; empty: none
    QString table;      // FROM of the grid (a table, a joined subquery or a snapshot)
    QString key = QStringLiteral("ID");
    QList<ListColumn> columns;
    QStringList numeric; // compared as numbers by the filter row
    QStringList dates;   // compared as dates by the filter row
    QStringList sortChoices;
    QStringList codeColumns; // sorted by their characters, as the keys they are
    QStringList computed;    // worked out for each row by the model's computer, not read from the database
    QString saveLayoutText = QStringLiteral("Listeyi Kaydet");
    QString filterHint = QStringLiteral("Arama İşlemi için tıklayınız.");
    std::optional<Permission> printPermission;
    std::optional<Permission> exportPermission;

    QStringList columnNames() const;
    QString caption(const QString& column) const; // the column's caption, else its name
    QStringList captions() const;                 // of every column, in order
    // The grid's query before any command: it loads nothing, so the screen opens empty.
    ListQuery emptyQuery() const;
};

// A date range typed into a report: both days included.
struct DateRange {
    QDate from;
    QDate to;
    QString text() const; // "01.03.2025 - 31.03.2025"
};

// What a report prints: the rows the grid shows (filter and order included) under the list's
// alias, each value as its column shows it (rounded to the column's decimals), and the heading
// record.
ReportData reportListData(const ListModel& model, const ReportList& list, const QString& secenek,
                          const QString& secenek2 = {});

} // namespace zs
