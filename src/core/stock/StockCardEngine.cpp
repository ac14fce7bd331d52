#include "stock/StockCardEngine.h"

#include "db/Database.h"
#include "services/Amount.h"
#include "services/Session.h"
#include "stock/StockCardKind.h"

namespace zs {

namespace {
const QString kGroup = QStringLiteral("GRUP");
const QString kNumber = QStringLiteral("SIRA");
const QString kCode = QStringLiteral("STOKKODU");
const QString kVat = QStringLiteral("KDVORAN");
} // namespace

StockCardEngine::StockCardEngine(Session& session) : RecordEngine(session, stockCardKind()) {}

void StockCardEngine::beginNew()
{
    RecordEngine::beginNew();
    m_groupName.clear();
}

bool StockCardEngine::mayChooseGroup()
{
    return mode() != Show && m_session.permit(m_kind.formKey, QStringLiteral("SEC"));
}

bool StockCardEngine::numberInGroup(const QString& group, QString* number, QString* code) const
{
    *number = nextRunningNumber(m_session.db(), group);
    *code = group + *number;
    // A longer code would be cut off by the code field and the column; say so instead.
    if (code->size() > stockCodeLimit) {
        m_session.messages().warning(StockCardTexts::codeTooLong);
        return false;
    }
    return true;
}

void StockCardEngine::setGroup(const QString& code, const QString& name)
{
    setValue(kGroup, code);
    m_groupName = name;
    if (mode() != New)
        return; // an existing card keeps its running number and code
    QString number, stockCode;
    if (!numberInGroup(code, &number, &stockCode)) {
        number.clear();
        stockCode.clear();
    }
    setValue(kNumber, number);
    setValue(kCode, stockCode);
}

bool StockCardEngine::copyCard()
{
    if (!m_session.permit(m_kind.formKey, QStringLiteral("COGALT")))
        return false;
    if (mode() != Show || id().isEmpty())
        return false;
    const QString group = value(kGroup);
    QString number, code;
    if (!numberInGroup(group, &number, &code))
        return false;
    const QString groupName = m_groupName;
    const QString vat = value(kVat);
    beginNew();
    setValue(kGroup, group);
    m_groupName = groupName;
    setValue(kVat, vat);
    setValue(kNumber, number);
    setValue(kCode, code);
    return true;
}

bool StockCardEngine::codeFreeOnLeave()
{
    const QString code = value(kCode);
    if (mode() == Show || code.trimmed().isEmpty() || !codeTaken(code))
        return true;
    m_session.messages().warning(m_kind.duplicateCodeMessage);
    return false;
}

QDate StockCardEngine::cardDate() const
{
    return mode() == New ? m_session.clock().today() : dateValue(shownRow().value(QStringLiteral("TARIH")));
}

double StockCardEngine::lastPurchasePrice() const
{
    return mode() == New ? 0.0 : shownRow().value(QStringLiteral("AFIYAT")).toDouble();
}

double StockCardEngine::salePrice() const
{
    return mode() == New ? 0.0 : shownRow().value(QStringLiteral("SFIYAT")).toDouble();
}

QVariantMap StockCardEngine::writtenValues() const
{
    QVariantMap p = RecordEngine::writtenValues();
    // A whole-number rate; a rate stored with decimals by an older program is rounded, never zeroed.
    Amount vat;
    p.insert(kVat, Amount::parse(value(kVat).trimmed(), &vat) ? qRound(vat.toDouble()) : 0);
    // The card is a stock item; the alternative units are not kept on this screen.
    p.insert(QStringLiteral("TIPI"), QStringLiteral("S"));
    for (const char* text : {"SICILNO", "BIRIM2", "BIRIM3"})
        p.insert(QString::fromLatin1(text), QStringLiteral(""));
    for (const char* factor : {"KATSAYI2", "KATSAYI3", "KATSAYI"})
        p.insert(QString::fromLatin1(factor), 0);
    if (mode() == New) {
        p.insert(QStringLiteral("AFIYAT"), 0.0);
        p.insert(QStringLiteral("SFIYAT"), 0.0);
        p.insert(QStringLiteral("TARIH"), m_session.clock().today());
        return p;
    }
    // Prices and date as stored now, inside the save's transaction: costing may have written a
    // new price on another workstation while this card was open, and that price must stay.
    QSqlQuery q = m_session.db().exec(QStringLiteral("SELECT AFIYAT, SFIYAT, TARIH FROM STOK WHERE ID = :id"),
                                      {{QStringLiteral("id"), id().toInt()}});
    if (q.next()) {
        p.insert(QStringLiteral("AFIYAT"), q.value(0));
        p.insert(QStringLiteral("SFIYAT"), q.value(1));
        const QDate date = dateValue(q.value(2));
        p.insert(QStringLiteral("TARIH"), date.isValid() ? QVariant(date) : QVariant());
    }
    return p;
}

} // namespace zs
