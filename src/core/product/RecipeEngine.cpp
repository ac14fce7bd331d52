#include "product/RecipeEngine.h"

#include "db/Database.h"
#include "product/ProductCost.h"
#include "records/RecordKind.h"
#include "services/Session.h"

#include <QSet>
#include <QSqlQuery>

namespace zs::product {

namespace {

QVariant number(Amount a)
{
    return a.rounded(4).toDouble();
}

} // namespace

RecipeEngine::RecipeEngine(Session& session, int productId) : m_session(session), m_productId(productId) {}

RecipeEngine::~RecipeEngine()
{
    // A screen torn down without its close question (the program ending) still frees the product.
    if (m_lockHeld) {
        try {
            releaseLock();
        } catch (...) {
        }
    }
}

QString RecipeEngine::modeWord() const
{
    switch (m_mode) {
    case Edit:
        return RecordTexts::modeEdit;
    case New:
        return RecordTexts::modeNew;
    case Show:
        break;
    }
    return RecordTexts::modeShow;
}

bool RecipeEngine::show()
{
    const auto product = readRecipeProduct(m_session.db(), m_productId);
    if (!product)
        return false;
    m_product = *product;
    m_lines = readRecipe(m_session.db(), m_product.code);
    m_mode = Show;
    return true;
}

bool RecipeEngine::takeLock()
{
    // Won atomically: of two workstations only one gets the product. The product card holds no
    // lock while it opens this editor, so a lock here is another screen's.
    const int won = m_session.db().execAffected(
        QStringLiteral("UPDATE URUN SET MODU = 1 WHERE ID = :id AND COALESCE(MODU, 0) = 0"), {{QStringLiteral("id"), m_productId}});
    if (won == 0) {
        m_session.messages().warning(RecordTexts::locked);
        return false;
    }
    m_lockHeld = true;
    return true;
}

void RecipeEngine::releaseLock()
{
    // Only a lock this editor took: releasing another screen's would let two edits overwrite each other.
    if (!m_lockHeld)
        return;
    m_session.db().exec(QStringLiteral("UPDATE URUN SET MODU = 0 WHERE ID = :id"), {{QStringLiteral("id"), m_productId}});
    m_lockHeld = false;
}

bool RecipeEngine::beginFirstRecipe()
{
    if (!m_session.permit(QStringLiteral("Urun"), QStringLiteral("EKLE")))
        return false;
    // A first recipe takes the lock too: two workstations entering it at once would each add lines.
    if (!takeLock())
        return false;
    m_mode = New;
    m_product.cost = Amount();
    m_stamp = m_session.stamp();
    return true;
}

bool RecipeEngine::startNew()
{
    if (m_mode != Show || m_productId <= 0)
        return false;
    if (!show())
        return false;
    return m_lines.isEmpty() ? beginFirstRecipe() : startEdit();
}

bool RecipeEngine::startEdit()
{
    if (m_mode != Show || m_productId <= 0)
        return false;
    if (!m_session.permit(QStringLiteral("Uretim"), QStringLiteral("YENILE")))
        return false;
    if (!show())
        return false;
    if (m_lines.isEmpty())
        return beginFirstRecipe();
    if (!takeLock())
        return false;
    show(); // the lines as they stand now that nobody else can change them
    m_mode = Edit;
    m_stamp = m_session.stamp();
    return true;
}

bool RecipeEngine::save(const QList<RecipeRow>& rows)
{
    if (m_mode == Show) {
        m_session.messages().warning(RecordTexts::saved);
        return false;
    }
    QList<RecipeRow> used;
    for (const RecipeRow& r : rows)
        if (r.inUse())
            used.append(r);
    if (used.size() > recipeMaxLines) {
        m_session.messages().warning(RecipeTexts::tooManyLines);
        return false;
    }
    Database& db = m_session.db();
    Transaction tx(db);
    QSet<QString> checked;
    for (const RecipeRow& r : used) {
        const QString code = r.stockCode.trimmed();
        if (checked.contains(code))
            continue;
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOKKODU = :k"), {{QStringLiteral("k"), code}})
                .toInt() != 1) {
            m_session.messages().warning(RecipeTexts::stockNotFound);
            return false;
        }
        checked.insert(code);
    }

    const QVariantMap product{{QStringLiteral("k"), m_product.code}};
    db.exec(QStringLiteral("DELETE FROM RECETE WHERE URUNKODU = :k"), product);
    QSqlQuery& insert = db.cached(QStringLiteral(
        "INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, AKTARID, XBIRIM, SARFDEPOID, BMALIYET, SONBMALIYET, "
        "CIHAZID, SUBEID, RECETEKATSAYISI, KDVORAN, SonTarihKullanici, MODU) VALUES (:u, :s, :o, :f, 0, :b, 0, :bm, "
        ":sm, 0, 0, 0, :kdv, :st, 0)"));
    Amount total;
    for (const RecipeRow& r : used) {
        // The line cost is worked out again from the figures stored, so a cell typed past the
        // column's scale cannot leave a cost that its own line does not give.
        const Amount cost = recipeLineCost(r.quantity.rounded(4), r.waste.rounded(4), r.unitCost.rounded(4));
        total += cost;
        insert.bindValue(QStringLiteral(":u"), m_product.code);
        insert.bindValue(QStringLiteral(":s"), r.stockCode.trimmed());
        insert.bindValue(QStringLiteral(":o"), number(r.quantity));
        insert.bindValue(QStringLiteral(":f"), number(r.waste));
        insert.bindValue(QStringLiteral(":b"), r.unit.left(10));
        insert.bindValue(QStringLiteral(":bm"), number(r.unitCost));
        insert.bindValue(QStringLiteral(":sm"), number(cost));
        insert.bindValue(QStringLiteral(":kdv"), int(r.vatRate.rounded(0).toDouble()));
        insert.bindValue(QStringLiteral(":st"), m_stamp);
        db.execPrepared(insert);
    }
    // The recipe flag follows the recipe at once: the card and the lists show it without waiting
    // for "Reçete Kontrolu".
    db.exec(QStringLiteral("UPDATE URUN SET MALIYET = :m, RECETEVAR = :r WHERE KODU = :k"),
            {{QStringLiteral("k"), m_product.code},
             {QStringLiteral("m"), number(total)},
             {QStringLiteral("r"), used.isEmpty() ? QStringLiteral("YOK") : QStringLiteral("VAR")}});
    // The lock goes with the lines: a failure anywhere above leaves the recipe and the lock as they were.
    db.exec(QStringLiteral("UPDATE URUN SET MODU = 0 WHERE ID = :id"), {{QStringLiteral("id"), m_productId}});
    tx.commit();
    m_lockHeld = false;
    show();
    return true;
}

bool RecipeEngine::refreshPrices()
{
    if (m_mode != Show || m_productId <= 0)
        return false;
    updateProductCost(m_session, m_product.code);
    return show();
}

bool RecipeEngine::close(bool changed)
{
    if (m_mode != Show && changed && !m_session.messages().confirmDestructive(RecordTexts::leaveUnsaved))
        return false;
    releaseLock();
    m_mode = Show;
    return true;
}

} // namespace zs::product
