#include "product/ProductListCommands.h"

#include "db/Database.h"
#include "product/ProductKinds.h"
#include "services/Session.h"

#include <QSqlRecord>

namespace zs {

ProductListCommands::ProductListCommands(Session& session) : RecordListCommands(session, productKind()) {}

int ProductListCommands::deleteRecord(int id, const QSqlRecord& row)
{
    // The current card goes first, and only when no editor holds it.
    const int gone = RecordListCommands::deleteRecord(id, row);
    if (gone != 1)
        return gone;
    Database& db = m_session.db();
    const QVariantMap code{{QStringLiteral("k"), row.value(m_kind.codeColumn).toString()}};
    // Links of the other cards of the code go with them; the current card's by its ID.
    db.exec(QStringLiteral("DELETE FROM URUNDEPT WHERE URUNID = :id OR URUNID IN (SELECT ID FROM URUN WHERE KODU = :k)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("k"), code.value(QStringLiteral("k"))}});
    for (const char* sql : {"DELETE FROM URUN WHERE KODU = :k", "DELETE FROM RECETE WHERE URUNKODU = :k",
                            "DELETE FROM URUNYAZICI WHERE UrunKodu = :k", "DELETE FROM URUNEKYAZICI WHERE UrunKodu = :k"})
        db.exec(QString::fromLatin1(sql), code);
    return gone;
}

} // namespace zs
