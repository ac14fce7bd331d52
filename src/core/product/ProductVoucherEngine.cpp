/*
 * Drives the product voucher screen on top of RecordEngine. beginNew proposes a number and sets
 * defaults. mayEdit refuses production vouchers and remembers the stored lines and their keys.
 * validate checks the number, each grid row, the warehouse and the department, and leaves the
 * accepted lines in m_checkedLines. writeDetails writes those lines, so it relies on validate
 * having run for the same save. The grid reaches the engine only as text cells through
 * setLineCells, and those cells also count toward changed().
 */
#include "product/ProductVoucherEngine.h"

#include "db/Database.h"
#include "product/ProductVoucherKind.h"
#include "records/JsonImport.h"
#include "stock/VoucherArithmetic.h"
#include "services/Session.h"

#include <QSqlQuery>

namespace zs {

using namespace product;

namespace {
const QString kFisNo = QStringLiteral("FISNO");

} // namespace

ProductVoucherEngine::ProductVoucherEngine(Session& session) : RecordEngine(session, productVoucherKind()) {}

void ProductVoucherEngine::beginNew()
{
    RecordEngine::beginNew();
    Settings& settings = m_session.settings();
    // The proposal is kept so that validate can tell it apart from a number the user typed.
    m_proposedNumber = nextProductVoucherNumber(m_session.db());
    setValue(kFisNo, QString::number(m_proposedNumber));
    setValue(QStringLiteral("SAAT"), voucherTime(m_session.clock().now().time()));
    // Both codes come from the "Depart" section of the settings, with "01" when a key is missing.
    setValue(QStringLiteral("CDEPART"),
             settings.read(QStringLiteral("Depart"), QStringLiteral("UrunFisAnaDepartkodu"), QStringLiteral("01")));
    setValue(QStringLiteral("SDEPART"),
             settings.read(QStringLiteral("Depart"), QStringLiteral("UrunFisSatisDepartKodu"), QStringLiteral("01")));
    setTypedValue(QStringLiteral("TOPLAM"), 0.0);
    // A previous edit's grid, lines and line keys must not carry over into a new voucher.
    m_cells.clear();
    m_storedLines.clear();
    m_storedLineIds.clear();
}

bool ProductVoucherEngine::mayEdit(int id)
{
    Database& db = m_session.db();
    const QString type = db.scalar(QStringLiteral("SELECT ISLEMTURU FROM URUNFIS WHERE ID = :id"), {{"id", id}}).toString();
    // Production writes its own vouchers beside its stock issue: they go only by being deleted.
    if (type == ProductVoucherTypes::production) {
        m_session.messages().warning(ProductVoucherTexts::productionLocked);
        return false;
    }
    const std::optional<ProductVoucher> stored = loadProductVoucher(db, id);
    // A voucher with more than maxProductVoucherLines (250) lines cannot be edited; the same limit
    // refuses such a file on import.
    if (stored && stored->lines.size() > maxProductVoucherLines) {
        m_session.messages().warning(ProductVoucherTexts::tooManyLines);
        return false;
    }
    m_storedLines = stored ? stored->lines : QList<ProductVoucherLine>();
    // These keys are the baseline that validate compares against to detect a save from another
    // workstation.
    m_storedLineIds = lineIds(id);
    m_cells.clear();
    // Zero means validate never moves an edited voucher's number on.
    m_proposedNumber = 0;
    return true;
}

QList<int> ProductVoucherEngine::lineIds(int id) const
{
    QSqlQuery q =
        m_session.db().exec(QStringLiteral("SELECT ID FROM URUNHAR WHERE FISID = :id ORDER BY ID"), {{"id", id}});
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

std::optional<RecordEngine::SaveResult> ProductVoucherEngine::refuse(const QString& text, Focus focus,
                                                                     SaveResult result)
{
    m_session.messages().warning(text);
    m_focus = focus;
    return result;
}

std::optional<RecordEngine::SaveResult> ProductVoucherEngine::validate()
{
    m_focus = Focus::None;
    Database& db = m_session.db();
    const int ownId = mode() == Edit ? id().toInt() : 0;
    // The lines are rewritten by every save: other line keys than the edit found mean another
    // workstation saved the voucher meanwhile.
    if (mode() == Edit && lineIds(ownId) != m_storedLineIds) {
        m_storedLineIds = lineIds(ownId);
        return refuse(RecordTexts::changedMeanwhile.arg(QStringLiteral("Fişin satırları\r\n")), Focus::Lines,
                      SaveResult::ChangedMeanwhile);
    }
    // The number: a positive whole number no other voucher has. The number proposed for a new
    // voucher moves on to the next free one when another workstation took it meanwhile.
    lockProductVoucherNumbers(db);
    const std::optional<int> number = parseProductVoucherNumber(value(kFisNo));
    if (!number)
        return refuse(ProductVoucherTexts::numberInvalid, Focus::Number);
    int fisNo = *number;
    if (productVoucherNumberTaken(db, fisNo, ownId)) {
        // Example: proposed 1000010 is taken meanwhile, so the voucher quietly gets the next free
        // number, say 1000011, and the field shows it. A taken number the user typed is refused
        // instead.
        if (mode() != New || fisNo != m_proposedNumber)
            return refuse(ProductVoucherTexts::numberTaken, Focus::Number, SaveResult::DuplicateCode);
        fisNo = m_proposedNumber = nextProductVoucherNumber(db);
    }
    setValue(kFisNo, QString::number(fisNo));

    // Every line names one product and carries figures.
    m_checkedLines.clear();
    int n = 0;
    for (const QStringList& cells : std::as_const(m_cells)) {
        ++n;
        ProductVoucherLine l;
        l.kodu = cells.value(0).trimmed();
        // Exactly one matching product is required, so a code that is unknown and a code on two
        // URUN rows are both refused.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM URUN WHERE KODU = :k"), {{"k", l.kodu}}).toInt() != 1)
            return refuse(QStringLiteral("%1. satır, \"%2\": %3").arg(n).arg(l.kodu, ProductVoucherTexts::unknownProduct),
                          Focus::Lines);
        const Amount::Reading quantity = Amount::read(cells.value(2), &l.adet);
        const Amount::Reading price = Amount::read(cells.value(3), &l.fiyat);
        // A figure that is too large is reported by its column name before the general
        // invalid-number refusal.
        for (const auto& [reading, name] : {std::pair{quantity, "Adet"}, std::pair{price, "Fiyat"}})
            if (reading == Amount::Reading::TooLarge)
                return refuse(jsonimport::lineText(n, tooLargeText(QString::fromLatin1(name))), Focus::Lines);
        if (quantity != Amount::Reading::Ok || price != Amount::Reading::Ok)
            return refuse(jsonimport::lineText(n, ProductVoucherTexts::invalidNumber), Focus::Lines);
        // A false result is reported as the line amount (Tutar) being too large.
        if (!columnProduct(l.adet, l.fiyat))
            return refuse(jsonimport::lineText(n, tooLargeText(QStringLiteral("Tutar"))), Focus::Lines);
        // The name is taken from the grid cell; only the code is looked up.
        l.urunAdi = cells.value(1);
        m_checkedLines.append(l);
    }
    ProductVoucher v;
    v.lines = m_checkedLines;
    // The amounts are recomputed through the same function the writes use, so the checked lines
    // hold the same rounded amounts.
    recomputeProductVoucher(v);
    m_checkedLines = v.lines;
    // Each line fits its column, so the sum is checked line by line before it could wrap.
    Amount total;
    // The running total is checked after each addition. Example: two lines that each fit can
    // together exceed the column and are refused at the second.
    for (const ProductVoucherLine& l : v.lines)
        if (!(total += l.tutar).fitsColumn())
            return refuse(tooLargeText(QStringLiteral("Fişin toplamı")), Focus::Lines);
    // The shown total is the two-place figure the header write will store.
    setTypedValue(QStringLiteral("TOPLAM"), productVoucherTotal(v).toDouble());

    const QString warehouse = value(QStringLiteral("CDEPART"));
    // The warehouse must exist in DEPO and the department in DEPARTMAN; an empty code is refused
    // unless such a row exists.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KODU = :k"), {{"k", warehouse}}).toInt() == 0)
        return refuse(ProductVoucherTexts::warehouseMissing.arg(warehouse), Focus::Warehouse);
    const QString department = value(QStringLiteral("SDEPART"));
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPARTMAN WHERE KODU = :k"), {{"k", department}}).toInt() == 0)
        return refuse(ProductVoucherTexts::departmentMissing.arg(department), Focus::Department);
    return std::nullopt;
}

QVariantMap ProductVoucherEngine::writtenValues() const
{
    QVariantMap values = RecordEngine::writtenValues();
    // FISNO is converted to an integer for its column; NO and the 150-character cut match what
    // headerValues writes.
    values[kFisNo] = value(kFisNo).toInt(); // an integer column
    values[QStringLiteral("NO")] = QStringLiteral("1");
    values[QStringLiteral("ACIKLAMA")] = value(QStringLiteral("ACIKLAMA")).left(150);
    return values;
}

void ProductVoucherEngine::writeDetails(int id)
{
    ProductVoucher v = voucher();
    v.id = id;
    // The lines come from validate's checked copy, not from the raw grid cells.
    v.lines = m_checkedLines;
    writeProductVoucherLines(m_session.db(), v, voucherTime(m_session.clock().now().time()));
}

ProductVoucher ProductVoucherEngine::voucher() const
{
    ProductVoucher v;
    v.id = mode() == New ? 0 : id().toInt();
    // A number that does not parse gives 0.
    v.fisNo = parseProductVoucherNumber(value(kFisNo)).value_or(0);
    v.tarih = typedValue(QStringLiteral("TARIH")).toDate();
    v.saat = value(QStringLiteral("SAAT"));
    v.no = value(QStringLiteral("NO"));
    v.islemTuru = value(QStringLiteral("ISLEMTURU"));
    v.cdepart = value(QStringLiteral("CDEPART"));
    v.sdepart = value(QStringLiteral("SDEPART"));
    v.pkodu = value(QStringLiteral("PKODU"));
    v.aciklama = value(QStringLiteral("ACIKLAMA"));
    v.kullanici = created();
    v.sonTarihKullanici = lastEdit();
    return v;
}

void ProductVoucherEngine::markUnchanged()
{
    RecordEngine::markUnchanged();
    // Takes a snapshot of the grid, so changed() compares the current cells against it.
    m_unchangedCells = m_cells;
}

bool ProductVoucherEngine::changed() const
{
    return RecordEngine::changed() || m_cells != m_unchangedCells;
}

std::optional<ProductVoucherEngine::ChosenProduct> ProductVoucherEngine::chooseProduct(const QString& code) const
{
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT KODU, ADI, FIYAT, MALIYET FROM URUN WHERE KODU = :k ORDER BY ID"), {{"k", code}});
    if (!q.next())
        return std::nullopt;
    // The price follows the voucher's current ISLEMTURU. When a code is on several rows, the one
    // with the lowest ID is chosen.
    return ChosenProduct{q.value(0).toString(), q.value(1).toString(),
                         ProductVoucherTypes::linePrice(value(QStringLiteral("ISLEMTURU")),
                                                        Amount::fromVariant(q.value(2)),
                                                        Amount::fromVariant(q.value(3)))};
}

} // namespace zs
