#include "stock/StockCodeChange.h"

#include "db/DbError.h"
#include "records/RecordEngine.h"
#include "records/RecordKind.h"
#include "services/Session.h"
#include "stock/CostingLock.h"

namespace zs::stock {

namespace T = StockCodeChangeTexts;

namespace {

struct Card {
    int id = 0;
    QString name;
    bool locked = false;
};

std::optional<Card> readCard(Database& db, const QString& code)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, STOKADI, MODU FROM STOK WHERE STOKKODU = :k ORDER BY ID"),
                          {{QStringLiteral("k"), code}});
    if (!q.next())
        return std::nullopt;
    Card card{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() == 1};
    while (q.next()) // a code kept twice by older data: every card of it moves
        card.locked = card.locked || q.value(2).toInt() == 1;
    return card;
}

int lineCount(Database& db, const QString& code)
{
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET WHERE STOKKODU = :k"), {{QStringLiteral("k"), code}})
        .toInt();
}

} // namespace

std::optional<QString> StockCodeChange::prepare(const QString& oldCode, const QString& newCode)
{
    Messages& messages = m_session.messages();
    if (oldCode.isEmpty() || newCode.isEmpty()) {
        messages.warning(T::chooseBoth);
        return std::nullopt;
    }
    // The same card in both would delete it: the delete of the new code's card runs first.
    if (oldCode == newCode) {
        messages.warning(T::sameCard);
        return std::nullopt;
    }
    Database& db = m_session.db();
    const std::optional<Card> oldCard = readCard(db, oldCode);
    const std::optional<Card> newCard = readCard(db, newCode);
    for (const auto& [card, code] : {std::pair{&oldCard, &oldCode}, std::pair{&newCard, &newCode}})
        if (!*card) {
            messages.warning(T::cardMissing.arg(*code));
            return std::nullopt;
        }
    if (lineCount(db, newCode) > 0) {
        messages.warning(T::movementsExist.arg(newCode, newCard->name));
        return std::nullopt;
    }
    return T::question.arg(oldCode, oldCard->name, oldCode, newCode, newCode, newCard->name);
}

bool StockCodeChange::apply(const QString& oldCode, const QString& newCode)
{
    Database& db = m_session.db();
    Messages& messages = m_session.messages();
    Transaction tx(db, Transaction::Mode::Writer);
    lockCodes(db, QStringLiteral("STOK"));
    lockStockCodes(db, {oldCode, newCode}); // the cost rows move with the lines
    // Read again under the locks: the lists the user chose from may be older than the cards.
    const std::optional<Card> oldCard = readCard(db, oldCode);
    if (!oldCard) {
        messages.warning(T::oldCardGone.arg(oldCode));
        return false;
    }
    const std::optional<Card> newCard = readCard(db, newCode);
    if (lineCount(db, newCode) > 0) {
        messages.warning(T::movementsExist.arg(newCode, newCard ? newCard->name : QString()));
        return false;
    }
    if (oldCard->locked || (newCard && newCard->locked)) {
        messages.warning(RecordTexts::locked);
        return false;
    }
    const QVariantMap codes{{QStringLiteral("o"), oldCode}, {QStringLiteral("n"), newCode}};
    db.exec(QStringLiteral("DELETE FROM STOK WHERE STOKKODU = :n"), {{QStringLiteral("n"), newCode}});
    db.exec(QStringLiteral("DELETE FROM STOKMALIYET WHERE STOKKODU = :n"), {{QStringLiteral("n"), newCode}});
    db.exec(QStringLiteral("UPDATE STOK SET STOKKODU = :n WHERE STOKKODU = :o"), codes);
    const int lines = db.execAffected(QStringLiteral("UPDATE STOKHAREKET SET STOKKODU = :n WHERE STOKKODU = :o"), codes);
    const int recipeLines = db.execAffected(QStringLiteral("UPDATE RECETE SET STOKKODU = :n WHERE STOKKODU = :o"), codes);
    const int costRows = db.execAffected(QStringLiteral("UPDATE STOKMALIYET SET STOKKODU = :n WHERE STOKKODU = :o"), codes);
    // The par levels go with the card, as the cost rows do.
    db.exec(QStringLiteral("DELETE FROM STOKSEVIYE WHERE STOKKODU = :n"), {{QStringLiteral("n"), newCode}});
    db.exec(QStringLiteral("UPDATE STOKSEVIYE SET STOKKODU = :n WHERE STOKKODU = :o"), codes);
    // Written whatever "LogKaydet" says, like the bulk price commands: the change deletes a card and
    // moves history, and nothing else would tell afterwards where the lines of the old code went.
    m_session.audit().write(QString::number(oldCard->id), QString::fromUtf8(T::auditAction),
                            T::auditText.arg(oldCode, newCode)
                                .arg(lines)
                                .arg(recipeLines)
                                .arg(costRows)
                                .arg(newCard ? QString::number(newCard->id) : QStringLiteral("-"),
                                     newCard ? newCard->name : QString()),
                            m_session.user().display(), QStringLiteral("STOK"));
    tx.commit();
    return true;
}

bool StockCodeChange::run(const QString& oldCode, const QString& newCode)
{
    const std::optional<QString> question = prepare(oldCode, newCode);
    if (!question || !m_session.messages().confirmDestructive(*question))
        return false;
    try {
        if (!apply(oldCode, newCode))
            return false;
    } catch (const DbError& e) {
        m_session.messages().information(T::failed + e.userText());
        throw;
    }
    m_session.messages().information(T::done);
    return true;
}

} // namespace zs::stock
