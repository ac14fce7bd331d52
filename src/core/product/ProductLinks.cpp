/*
 * Reads and changes where one product is offered and which printers print it. Department links are
 * keyed by the product's ID, and printer rows by its code; both are fixed when the object is
 * built. The readers share the departmentName subquery so each row carries a display name. Each
 * write that both checks and inserts, or both deletes and inserts, runs in one Transaction.
 * printerFits guards both printer setters before they touch the database.
 */
#include "product/ProductLinks.h"

#include "db/Database.h"
#include "services/Session.h"

#include <QCollator>
#include <QLocale>

namespace zs {

namespace {
// The department's name by code: a code entered twice in DEPARTMAN still shows one row.
const QString departmentName = QStringLiteral("(SELECT MIN(ADI) FROM DEPARTMAN D WHERE D.KODU = %1)");
} // namespace

// The session is kept by reference, so it must outlive this object. The ID and code are taken once
// and never reread.
ProductLinks::ProductLinks(Session& session, int productId, QString productCode)
    : m_session(session), m_id(productId), m_code(std::move(productCode))
{
}

QList<ProductLinks::Department> ProductLinks::departments() const
{
    // %1 of departmentName becomes URUNDEPT.DEPTKODU. A code that no department has gives a NULL
    // name, which toString turns into an empty string.
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT DEPTKODU, %1 FROM URUNDEPT WHERE URUNID = :id ORDER BY DEPTKODU")
            .arg(departmentName.arg(QStringLiteral("URUNDEPT.DEPTKODU"))),
        {{QStringLiteral("id"), m_id}});
    QList<Department> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

QList<ProductLinks::Printer> ProductLinks::readPrinters(const char* table, bool withDescription) const
{
    // All three arguments are filled in a single arg call, so any % in the department subquery is
    // not substituted a second time. printers() passes false, which selects the literal '' and
    // leaves every description empty.
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT Departman, %1, YaziciAdi, %2 FROM %3 T WHERE UrunKodu = :k ORDER BY Departman, YaziciAdi")
            .arg(departmentName.arg(QStringLiteral("T.Departman")),
                 withDescription ? QStringLiteral("Aciklama") : QStringLiteral("''"), QLatin1String(table)),
        {{QStringLiteral("k"), m_code}});
    QList<Printer> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return rows;
}

QList<ProductLinks::Printer> ProductLinks::printers() const { return readPrinters("URUNYAZICI", false); }

QList<ProductLinks::Printer> ProductLinks::extraPrinters() const { return readPrinters("URUNEKYAZICI", true); }

bool ProductLinks::addDepartment(const QString& department)
{
    Database& db = m_session.db();
    Transaction tx(db);
    const QVariantMap params{{QStringLiteral("id"), m_id}, {QStringLiteral("d"), department}};
    // The duplicate check and the insert share one transaction. Returning false before the commit
    // leaves nothing committed.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM URUNDEPT WHERE URUNID = :id AND DEPTKODU = :d"), params).toInt() > 0) {
        m_session.messages().warning(ProductLinkTexts::alreadyLinked);
        return false;
    }
    db.exec(QStringLiteral("INSERT INTO URUNDEPT (URUNID, DEPTKODU) VALUES (:id, :d)"), params);
    tx.commit();
    return true;
}

void ProductLinks::removeDepartment(const QString& department)
{
    // Every row for this ID and department is deleted, including duplicates.
    m_session.db().exec(QStringLiteral("DELETE FROM URUNDEPT WHERE URUNID = :id AND DEPTKODU = :d"),
                        {{QStringLiteral("id"), m_id}, {QStringLiteral("d"), department}});
}

void ProductLinks::addAllDepartments()
{
    Database& db = m_session.db();
    // The setting is read before the transaction starts, and "20" is used when it is not set.
    const QString package =
        m_session.settings().read(QStringLiteral("POS Genel"), QStringLiteral("Paket Satis Departmani"), QStringLiteral("20"));
    Transaction tx(db);
    // The delete and the insert share one transaction, so the product's links are replaced rather
    // than added to.
    db.exec(QStringLiteral("DELETE FROM URUNDEPT WHERE URUNID = :id"), {{QStringLiteral("id"), m_id}});
    // DISTINCT keeps a department code listed twice from being linked twice. The CAST gives the
    // bound ID a known type in the select list. The package department is linked only if DEPARTMAN
    // has that code.
    db.exec(QStringLiteral("INSERT INTO URUNDEPT (URUNID, DEPTKODU) SELECT DISTINCT CAST(:id AS INTEGER), KODU FROM DEPARTMAN "
                           "WHERE ADISYON = 1 OR KODU = :p"),
            {{QStringLiteral("id"), m_id}, {QStringLiteral("p"), package}});
    tx.commit();
}

bool ProductLinks::printerFits(const QString& printer) const
{
    // A 20-character name passes, while 21 characters cause a warning and a false result. The
    // second arg fills both %2 places in the message.
    if (printer.size() <= ProductLinkTexts::printerNameLimit)
        return true;
    m_session.messages().warning(ProductLinkTexts::printerTooLong.arg(printer).arg(ProductLinkTexts::printerNameLimit));
    return false;
}

bool ProductLinks::setPrinter(const QString& department, const QString& printer)
{
    if (!printerFits(printer))
        return false;
    Database& db = m_session.db();
    const QVariantMap params{{QStringLiteral("k"), m_code}, {QStringLiteral("d"), department}, {QStringLiteral("y"), printer}};
    Transaction tx(db);
    // The delete matches on department only, so each department keeps at most one printer for the
    // product.
    db.exec(QStringLiteral("DELETE FROM URUNYAZICI WHERE UrunKodu = :k AND Departman = :d"), params);
    db.exec(QStringLiteral("INSERT INTO URUNYAZICI (UrunKodu, YaziciAdi, Departman) VALUES (:k, :y, :d)"), params);
    tx.commit();
    return true;
}

void ProductLinks::removePrinter(const QString& department, const QString& printer)
{
    // A row is removed only when code, printer and department all match.
    m_session.db().exec(QStringLiteral("DELETE FROM URUNYAZICI WHERE UrunKodu = :k AND YaziciAdi = :y AND Departman = :d"),
                        {{QStringLiteral("k"), m_code}, {QStringLiteral("d"), department}, {QStringLiteral("y"), printer}});
}

bool ProductLinks::setExtraPrinter(const QString& department, const QString& printer, const QString& description)
{
    if (!printerFits(printer))
        return false;
    Database& db = m_session.db();
    const QVariantMap params{{QStringLiteral("k"), m_code},
                             {QStringLiteral("d"), department},
                             {QStringLiteral("y"), printer},
                             {QStringLiteral("a"), description.left(ProductLinkTexts::descriptionLimit)}};
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM URUNEKYAZICI WHERE UrunKodu = :k AND Departman = :d"), params);
    db.exec(QStringLiteral("INSERT INTO URUNEKYAZICI (UrunKodu, YaziciAdi, Departman, Aciklama) VALUES (:k, :y, :d, :a)"),
            params);
    tx.commit();
    return true;
}

void ProductLinks::removeExtraPrinter(const QString& department, const QString& printer)
{
    m_session.db().exec(
        QStringLiteral("DELETE FROM URUNEKYAZICI WHERE UrunKodu = :k AND YaziciAdi = :y AND Departman = :d"),
        {{QStringLiteral("k"), m_code}, {QStringLiteral("d"), department}, {QStringLiteral("y"), printer}});
}

QStringList ProductLinks::printerNames(Session& session)
{
    // NULL names are skipped, and DISTINCT keeps one entry per name.
    QSqlQuery q = session.db().exec(QStringLiteral("SELECT DISTINCT Adi FROM A_Yazicilar WHERE Adi IS NOT NULL"));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    // The names are sorted with Turkish collation, so letters such as Ç, İ and Ş fall in Turkish
    // alphabetical order whatever order the database returned.
    QCollator turkish{QLocale(QLocale::Turkish)};
    std::sort(names.begin(), names.end(), turkish);
    return names;
}

} // namespace zs
