#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zs {
class Session;
}

namespace zs::stock {

// The administrator's check of a period's books ("zoltavik-cli db check"): it reads the whole
// period and finds what should never be. With `repair` it mends, in one transaction, what can be
// mended from the data itself (totals and numbers from the lines, the costing, a count whose
// voucher is gone, sequences); what needs a person (a line whose card is gone, a number used
// twice) is only reported.

struct BookFinding {
    QString title;          // what was found, in Turkish: "Fişi olmayan hareket satırları"
    qint64 count = 0;       // how many
    QStringList examples;   // the first few, as a person reads them
    bool repairable = false;
    QString repaired;       // what the repair did, when it ran
};

struct BookCheck {
    qint64 lines = 0;    // movement lines read
    qint64 vouchers = 0; // stock vouchers read
    QList<BookFinding> findings; // only what was found
    bool clean() const { return findings.isEmpty(); }
};

using CheckProgress = std::function<void(const QString& step)>;

// Runs every check; with `repair`, mends the repairable findings afterwards in one transaction
// (and says so in each finding's `repaired`). Throws UserError when the costing is busy.
BookCheck checkBooks(Session& session, bool repair, const CheckProgress& progress = {});

// The report as printed: a heading, one paragraph a finding with its examples, the verdict.
QString bookCheckText(const BookCheck& check, bool repair);

} // namespace zs::stock
