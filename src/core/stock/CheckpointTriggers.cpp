// The triggers that keep the costing's checkpoints true. A checkpoint holds what the walk of a
// stock code knew after one line; it is untrue once a line at or before that one is added,
// deleted, or changed in what the walk reads (code, date, key, warehouses, quantity, kind), or
// once the price or amount of a line the costing takes as given changes (a purchase, a return to
// the vendor). The prices the costing itself computes (issues, transfers, count surpluses) are not
// such a change: it writes them as they follow from the checkpoint. Each trigger deletes the
// checkpoints of the code from the changed line's place on (all of them for a line without a
// date), so whoever writes the lines, what is left is true.
#include "stock/CostCheckpoints.h"

#include "db/Database.h"

namespace zs::stock {

namespace {

// A line whose price the costing computes; the condition mirrors CostChain::feed.
QString costingPriced(const char* row)
{
    return QStringLiteral("((COALESCE(%1.CDEPO, '') <> '' AND COALESCE(%1.ISLEM, '') <> 'IADE') OR "
                          "(%1.ISLEM = 'SAYIM' AND COALESCE(%1.CDEPO, '') = '' AND COALESCE(%1.GDEPO, '') <> ''))")
        .arg(QLatin1String(row));
}

// The checkpoints of `row`'s code at or after its place.
QString fromLine(const char* row)
{
    return QStringLiteral("(STOKKODU = %1.STOKKODU AND (%1.TARIH IS NULL OR (TARIH, HAREKETID) >= (%1.TARIH, %1.ID)))")
        .arg(QLatin1String(row));
}

constexpr const char* keyColumns = "STOKKODU, TARIH, ID, GDEPO, CDEPO, ADET, DURUM, ISLEM";

void installSqlite(Database& db)
{
    for (const char* name : {"TR_STOKHAREKET_NOKTA_EKLE", "TR_STOKHAREKET_NOKTA_SIL", "TR_STOKHAREKET_NOKTA_DEGIS",
                             "TR_STOKHAREKET_NOKTA_FIYAT"})
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(name)));
    db.exec(QStringLiteral("CREATE TRIGGER TR_STOKHAREKET_NOKTA_EKLE AFTER INSERT ON STOKHAREKET BEGIN "
                           "DELETE FROM MALIYETNOKTA WHERE %1; END")
                .arg(fromLine("NEW")));
    db.exec(QStringLiteral("CREATE TRIGGER TR_STOKHAREKET_NOKTA_SIL AFTER DELETE ON STOKHAREKET BEGIN "
                           "DELETE FROM MALIYETNOKTA WHERE %1; END")
                .arg(fromLine("OLD")));
    db.exec(QStringLiteral("CREATE TRIGGER TR_STOKHAREKET_NOKTA_DEGIS AFTER UPDATE OF %1 ON STOKHAREKET BEGIN "
                           "DELETE FROM MALIYETNOKTA WHERE %2 OR %3; END")
                .arg(QLatin1String(keyColumns), fromLine("OLD"), fromLine("NEW")));
    db.exec(QStringLiteral("CREATE TRIGGER TR_STOKHAREKET_NOKTA_FIYAT AFTER UPDATE OF FIYAT, TUTAR ON STOKHAREKET "
                           "WHEN NOT %1 BEGIN DELETE FROM MALIYETNOKTA WHERE %2; END")
                .arg(costingPriced("NEW"), fromLine("NEW")));
}

// PostgreSQL: a statement's inserted or deleted lines are seen together (a transition table), so a
// production of thousands of lines costs one delete, not one per line.
void installPostgres(Database& db)
{
    db.exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION maliyetnokta_satirlar() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "DELETE FROM MALIYETNOKTA m USING (SELECT DISTINCT ON (STOKKODU) STOKKODU, TARIH, ID FROM satirlar "
        "ORDER BY STOKKODU, TARIH NULLS FIRST, ID) s WHERE m.STOKKODU = s.STOKKODU AND "
        "(s.TARIH IS NULL OR (m.TARIH, m.HAREKETID) >= (s.TARIH, s.ID)); RETURN NULL; END $$"));
    db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION maliyetnokta_satir() RETURNS trigger LANGUAGE plpgsql AS $$ "
                           "BEGIN DELETE FROM MALIYETNOKTA WHERE %1 OR %2; RETURN NULL; END $$")
                .arg(fromLine("OLD"), fromLine("NEW")));
    db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION maliyetnokta_hepsi() RETURNS trigger LANGUAGE plpgsql AS $$ "
                           "BEGIN DELETE FROM MALIYETNOKTA; RETURN NULL; END $$"));
    for (const char* name : {"tr_stokhareket_nokta_ekle", "tr_stokhareket_nokta_sil", "tr_stokhareket_nokta_degis",
                             "tr_stokhareket_nokta_fiyat", "tr_stokhareket_nokta_bosalt"})
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON STOKHAREKET").arg(QLatin1String(name)));
    db.exec(QStringLiteral("CREATE TRIGGER tr_stokhareket_nokta_ekle AFTER INSERT ON STOKHAREKET REFERENCING NEW "
                           "TABLE AS satirlar FOR EACH STATEMENT EXECUTE FUNCTION maliyetnokta_satirlar()"));
    db.exec(QStringLiteral("CREATE TRIGGER tr_stokhareket_nokta_sil AFTER DELETE ON STOKHAREKET REFERENCING OLD "
                           "TABLE AS satirlar FOR EACH STATEMENT EXECUTE FUNCTION maliyetnokta_satirlar()"));
    db.exec(QStringLiteral("CREATE TRIGGER tr_stokhareket_nokta_degis AFTER UPDATE OF %1 ON STOKHAREKET FOR EACH ROW "
                           "EXECUTE FUNCTION maliyetnokta_satir()")
                .arg(QLatin1String(keyColumns)));
    db.exec(QStringLiteral("CREATE TRIGGER tr_stokhareket_nokta_fiyat AFTER UPDATE OF FIYAT, TUTAR ON STOKHAREKET "
                           "FOR EACH ROW WHEN (NOT %1) EXECUTE FUNCTION maliyetnokta_satir()")
                .arg(costingPriced("NEW")));
    db.exec(QStringLiteral("CREATE TRIGGER tr_stokhareket_nokta_bosalt AFTER TRUNCATE ON STOKHAREKET FOR EACH "
                           "STATEMENT EXECUTE FUNCTION maliyetnokta_hepsi()"));
}

} // namespace

void installCheckpointTriggers(Database& db)
{
    if (db.dialect().isPostgres())
        installPostgres(db);
    else
        installSqlite(db);
}

} // namespace zs::stock
