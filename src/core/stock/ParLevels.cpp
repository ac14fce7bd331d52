/*
 * Reads, checks, writes and deletes per-warehouse reorder levels in STOKSEVIYE. All reads go
 * through readLevels, which builds one SELECT from a WHERE fragment and an ORDER BY list.
 * setParLevel and removeParLevel each open a writer transaction and call lockCodes on the table
 * before looking up the (stock code, warehouse) row. They then update, insert or delete that row
 * and write an audit record when auditing is on. saveCardParLevels wraps many such calls in its
 * own writer transaction, so they run inside it, and a UserError from any row leaves before that
 * outer commit is reached.
 */
#include "stock/ParLevels.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "records/RecordEngine.h"
#include "services/ChangeText.h"
#include "services/Session.h"

#include <QSqlQuery>

namespace zs::stock {

namespace {

// Serves both as the name locked by lockCodes and as the table named in each audit record.
const QString table = QStringLiteral("STOKSEVIYE");
// A quantity a warehouse may be filled to; far above any shelf, far below what the column holds.
const Amount largest = Amount::fromRaw(int64_t(999'999'999) * Amount::scale);

// Both `where` and `order` are spliced in as SQL text, so only fixed fragments from this file go
// there, and values travel only through `params`; `where` may be empty. Columns map by position to
// the stock code, warehouse, asgari and azami fields.
QList<ParLevel> readLevels(Database& db, const QString& where, const QVariantMap& params, const QString& order)
{
    QList<ParLevel> levels;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT STOKKODU, DEPO, ASGARI, AZAMI FROM STOKSEVIYE %1 ORDER BY %2").arg(where, order),
                params);
    while (q.next())
        levels.append({q.value(0).toString(), q.value(1).toString(), Amount::fromVariant(q.value(2)),
                       Amount::fromVariant(q.value(3))});
    return levels;
}

// The order of the tests decides which single UserError the user sees. An unknown card is reported
// before any figure problem. Asgari -1 with azami -2 gives minBelowZero, not maxBelowMin.
void check(Database& db, const ParLevel& l)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOKKODU = :k"), {{QStringLiteral("k"), l.stokKodu}})
            .toInt() == 0)
        throw UserError(ParTexts::unknownCard(l.stokKodu));
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KODU = :k"), {{QStringLiteral("k"), l.depo}})
            .toInt() == 0)
        throw UserError(ParTexts::unknownWarehouse(l.depo));
    if (l.asgari < Amount())
        throw UserError(ParTexts::minBelowZero);
    if (l.azami < l.asgari)
        throw UserError(ParTexts::maxBelowMin);
    // The limit in the message is formatted with no decimals.
    if (l.azami > largest)
        throw UserError(QStringLiteral("Azami miktar en çok %1 olabilir.").arg(formatTurkish(largest, 0)));
}

// Key of the audit record: card 0101 in warehouse 09 gives "0101 / 09".
QString recordName(const QString& sk, const QString& depo)
{
    return sk + QStringLiteral(" / ") + depo;
}

} // namespace

QString ParTexts::unknownCard(const QString& sk)
{
    return QStringLiteral("Stok kartı bulunamadı: %1").arg(sk);
}

QString ParTexts::unknownWarehouse(const QString& depo)
{
    return QStringLiteral("Depo bulunamadı: %1").arg(depo);
}

QList<ParLevel> parLevelsOfCard(Database& db, const QString& sk)
{
    return readLevels(db, QStringLiteral("WHERE STOKKODU = :k"), {{QStringLiteral("k"), sk}}, QStringLiteral("DEPO"));
}

QList<ParLevel> parLevels(Database& db, const QString& depo)
{
    // An empty code drops the WHERE clause and sorts every row by stock code, then warehouse.
    if (depo.isEmpty())
        return readLevels(db, {}, {}, QStringLiteral("STOKKODU, DEPO"));
    return readLevels(db, QStringLiteral("WHERE DEPO = :d"), {{QStringLiteral("d"), depo}}, QStringLiteral("STOKKODU"));
}

void setParLevel(Session& session, const ParLevel& wanted)
{
    Database& db = session.db();
    // Rounding with rounded(4) happens before check and write, so the checks, the stored row and
    // the audit text all see the same figures.
    ParLevel l = wanted;
    l.asgari = l.asgari.rounded(4);
    l.azami = l.azami.rounded(4);
    Transaction tx(db, Transaction::Mode::Writer);
    lockCodes(db, table); // the look-up and the insert are one step across workstations
    // Runs after the lock and inside the transaction, so the existence checks and the write see
    // the same state.
    check(db, l);
    const QVariantMap key{{QStringLiteral("k"), l.stokKodu}, {QStringLiteral("d"), l.depo}};
    QSqlQuery stored =
        db.exec(QStringLiteral("SELECT ID, ASGARI, AZAMI FROM STOKSEVIYE WHERE STOKKODU = :k AND DEPO = :d"), key);
    // Starting from `key` lets the same :k and :d bindings serve both the UPDATE and the INSERT;
    // :u carries the session stamp.
    QVariantMap values = key;
    values[QStringLiteral("a")] = l.asgari.toDouble();
    values[QStringLiteral("z")] = l.azami.toDouble();
    values[QStringLiteral("u")] = session.stamp();
    ChangeText change;
    QString action;
    // An existing row is compared old against new and updated by its ID, which keeps the look-up's
    // row as the one changed.
    if (stored.next()) {
        change.compare(QStringLiteral("ASGARI"), Amount::fromVariant(stored.value(1)).toDouble(),
                       values.value(QStringLiteral("a")));
        change.compare(QStringLiteral("AZAMI"), Amount::fromVariant(stored.value(2)).toDouble(),
                       values.value(QStringLiteral("z")));
        values[QStringLiteral("id")] = stored.value(0);
        db.exec(QStringLiteral("UPDATE STOKSEVIYE SET ASGARI = :a, AZAMI = :z, SonTarihKullanici = :u WHERE ID = :id"),
                values);
        action = QStringLiteral("DUZENLE");
    } else {
        // A new row is compared against a null QVariant, so both figures are recorded as added
        // values.
        change.compare(QStringLiteral("ASGARI"), QVariant(), values.value(QStringLiteral("a")));
        change.compare(QStringLiteral("AZAMI"), QVariant(), values.value(QStringLiteral("z")));
        // The stamp goes to KULLANICI here, while the UPDATE writes it to SonTarihKullanici.
        db.exec(QStringLiteral("INSERT INTO STOKSEVIYE (STOKKODU, DEPO, ASGARI, AZAMI, KULLANICI) "
                               "VALUES (:k, :d, :a, :z, :u)"),
                values);
        action = QStringLiteral("EKLE");
    }
    if (!change.isEmpty() && session.settings().auditOn())
        session.audit().write(recordName(l.stokKodu, l.depo), action, change.text(), session.user().display(), table);
    // Committing last keeps the row write and its audit record in one transaction.
    tx.commit();
}

bool removeParLevel(Session& session, const QString& sk, const QString& depo)
{
    Database& db = session.db();
    Transaction tx(db, Transaction::Mode::Writer);
    lockCodes(db, table);
    const QVariantMap key{{QStringLiteral("k"), sk}, {QStringLiteral("d"), depo}};
    QSqlQuery stored =
        db.exec(QStringLiteral("SELECT ASGARI, AZAMI FROM STOKSEVIYE WHERE STOKKODU = :k AND DEPO = :d"), key);
    if (!stored.next()) {
        tx.commit(); // nothing to remove is no failure of a surrounding save
        return false;
    }
    // A deletion has no after state, so the audit text holds the removed row's four values as
    // KEY:value lines separated by CRLF.
    const QString text = QStringLiteral("STOKKODU:%1\r\nDEPO:%2\r\nASGARI:%3\r\nAZAMI:%4\r\n")
                             .arg(sk, depo, canonicalText(Amount::fromVariant(stored.value(0)).toDouble()),
                                  canonicalText(Amount::fromVariant(stored.value(1)).toDouble()));
    db.exec(QStringLiteral("DELETE FROM STOKSEVIYE WHERE STOKKODU = :k AND DEPO = :d"), key);
    if (session.settings().auditOn())
        session.audit().write(recordName(sk, depo), QStringLiteral("SIL"), text, session.user().display(), table);
    tx.commit();
    return true;
}

void saveCardParLevels(Session& session, const QString& sk, const QList<ParEdit>& rows)
{
    Transaction tx(session.db(), Transaction::Mode::Writer);
    for (const ParEdit& row : rows) {
        try {
            // Neither figure removes the level (a false answer for no level is ignored), exactly
            // one figure is refused, and both set it.
            if (!row.asgari && !row.azami)
                removeParLevel(session, sk, row.depo);
            else if (!row.asgari || !row.azami)
                throw UserError(QStringLiteral("Asgari ve azami miktar birlikte girilmelidir."));
            else
                setParLevel(session, {sk, row.depo, *row.asgari, *row.azami});
        } catch (const UserError& e) {
            // Prefixes the warehouse, e.g. "09 deposu: Depo bulunamadı: 09", so the user learns
            // which row was refused.
            throw UserError(QStringLiteral("%1 deposu: %2").arg(row.depo, e.message()));
        }
    }
    // Reached only when every row went through.
    tx.commit();
}

} // namespace zs::stock
