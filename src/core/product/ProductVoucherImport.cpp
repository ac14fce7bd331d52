/*
 * Imports a product voucher from a JSON object by filling a new ProductVoucherEngine record as the
 * screen would, then saving it through the same checks. readInto copies the header keys and builds
 * grid cells; any error it finds is thrown as FileError and shown as a warning.
 * importProductVoucher then saves inside a writer transaction that is committed only when dryRun
 * is false.
 */
#include "product/ProductVoucherImport.h"

#include "db/Database.h"
#include "product/ProductVoucherEngine.h"
#include "product/ProductVoucherKind.h"
#include "records/JsonImport.h"
#include "services/Session.h"

namespace zs::product {

namespace {

using namespace jsonimport;

const QStringList headerKeys{QStringLiteral("ISLEMTURU"), QStringLiteral("TARIH"),   QStringLiteral("SAAT"),
                             QStringLiteral("FISNO"),     QStringLiteral("CDEPART"), QStringLiteral("SDEPART"),
                             QStringLiteral("PKODU"),     QStringLiteral("ACIKLAMA"), QStringLiteral("lines")};
const QStringList lineKeys{QStringLiteral("KODU"), QStringLiteral("ADET"), QStringLiteral("FIYAT")};

// Copies the file into a new voucher of the engine: the header keys it names, then its lines as
// the grid would hold them.
int readInto(ProductVoucherEngine& engine, const QByteArray& json)
{
    const QJsonObject o = readObject(json);
    // Level 0 marks the header; lines pass their 1-based number.
    refuseUnknownKeys(o, headerKeys, 0);
    // The header, including ISLEMTURU, is set before the lines, so chooseProduct prices them by
    // the file's type.
    for (const QString& key : headerKeys)
        if (key != QLatin1String("lines") && o.contains(key))
            engine.setValue(key, text(o, key));
    // TARIH is set again through the date reader, in the screen's date format, replacing the plain
    // text set above.
    if (o.contains(QStringLiteral("TARIH")))
        engine.setValue(QStringLiteral("TARIH"), formatDate(date(o, QStringLiteral("TARIH"), {})));

    const QList<QJsonObject> rows = lines(o);
    // The line limit is checked before any line is read.
    if (rows.size() > maxProductVoucherLines)
        throw FileError{ProductVoucherTexts::tooManyLines};
    QList<QStringList> cells;
    int n = 0;
    for (const QJsonObject& l : rows) {
        ++n;
        refuseUnknownKeys(l, lineKeys, n);
        const auto product = engine.chooseProduct(text(l, QStringLiteral("KODU")));
        if (!product)
            throw FileError{lineText(n, ProductVoucherTexts::unknownProduct)};
        // ADET is required, while FIYAT is optional: when it is absent, the price the type puts on
        // the product stays.
        Amount quantity, price = product->price;
        if (!number(l, QStringLiteral("ADET"), n, &quantity))
            throw FileError{lineText(n, QStringLiteral("ADET ") + ProductVoucherTexts::invalidNumber)};
        number(l, QStringLiteral("FIYAT"), n, &price);
        // Figures go in as four-decimal text, because validate reads the cells as text the way it
        // reads the grid.
        cells.append({product->code, product->name, QString::number(quantity.toDouble(), 'f', 4),
                      QString::number(price.toDouble(), 'f', 4)});
    }
    engine.setLineCells(std::move(cells));
    return n;
}

} // namespace

ProductVoucherImport importProductVoucher(Session& session, const QByteArray& json, bool dryRun)
{
    ProductVoucherImport result;
    ProductVoucherEngine engine(session);
    // When the user lacks the right to add, the result stays unsaved with no warning given here.
    if (!engine.newRecord()) // the add right
        return result;
    try {
        result.lines = readInto(engine, json);
    } catch (const FileError& e) {
        session.messages().warning(e.text);
        return result;
    }
    // A dry run saves inside a transaction of its own that is never committed.
    Transaction dry(session.db(), Transaction::Mode::Writer);
    // Any refusal of the save has already been shown by the engine.
    if (engine.save() != RecordEngine::SaveResult::Saved)
        return result;
    result.saved = true;
    result.id = engine.id().toInt();
    result.fisNo = engine.value(QStringLiteral("FISNO")).toInt();
    // Without a commit, the transaction is not committed when it goes out of scope, so a dry run
    // reports the ID and number it would have written.
    if (!dryRun)
        dry.commit();
    return result;
}

} // namespace zs::product
