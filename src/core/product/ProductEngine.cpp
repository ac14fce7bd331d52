#include "product/ProductEngine.h"

#include "db/Database.h"
#include "product/ProductCost.h"
#include "records/EditLock.h"
#include "product/ProductKinds.h"
#include "services/Session.h"

#include <QDateTime>

namespace zs {

namespace {
const QString kCode = QStringLiteral("KODU");
const QString kName = QStringLiteral("ADI");
const QString kSequence = QStringLiteral("SIRA");
const QString kGroup = QStringLiteral("GRUP");
const QString kVatKind = QStringLiteral("TURU");
const QString kCost = QStringLiteral("MALIYET");
const QString kRecipe = QStringLiteral("RECETEVAR");
const QString kNoRecipe = QStringLiteral("YOK");
} // namespace

ProductEngine::ProductEngine(Session& session) : RecordEngine(session, productKind()) {}

void ProductEngine::beginNew()
{
    RecordEngine::beginNew();
    Settings& settings = m_session.settings();
    setTypedValue(QStringLiteral("CDEPART"),
                  settings.read(QStringLiteral("UrunKart"), QStringLiteral("UretimDepo kodu"), QStringLiteral("01")));
    setTypedValue(QStringLiteral("GGRUP"),
                  settings.read(QStringLiteral("UrunKart"), QStringLiteral("GelirGrup kodu"), QStringLiteral("13")));
    m_date = m_session.clock().today();
}

bool ProductEngine::groupChosen()
{
    if (mode() == Show || (mode() == Edit && !value(kCode).trimmed().isEmpty()))
        return false;
    const QString group = value(kGroup);
    const QString sequence = nextProductSequence(m_session.db(), group);
    if (group.size() + sequence.size() > productCodeLimit) {
        m_session.messages().warning(ProductTexts::codeTooLong);
        return false;
    }
    setValue(kSequence, sequence);
    setValue(kCode, group + sequence);
    return true;
}

bool ProductEngine::copyProduct()
{
    if (!m_session.permit(m_kind.formKey, QStringLiteral("COGALT")))
        return false;
    if (mode() != Show || id().isEmpty())
        return false;
    const QString group = value(kGroup);
    const QString sequence = nextProductSequence(m_session.db(), group);
    if (group.size() + sequence.size() > productCodeLimit) {
        m_session.messages().warning(ProductTexts::codeTooLong);
        return false;
    }
    QMap<QString, QVariant> copied;
    for (const FieldDef& f : m_kind.fields)
        copied.insert(f.column, typedValue(f.column));
    beginNew();
    for (auto it = copied.cbegin(); it != copied.cend(); ++it)
        setTypedValue(it.key(), it.value());
    setTypedValue(kName, QString());
    setTypedValue(kCost, 0.0);
    // The copy has no recipe lines, whatever the original has.
    setTypedValue(kRecipe, kNoRecipe);
    setValue(kSequence, sequence);
    setValue(kCode, group + sequence);
    setCreatedStamp(m_session.user().display());
    return true;
}

QString ProductEngine::storedVat() const
{
    if (mode() == New)
        return QString::number(productVatRates().constFirst());
    return canonicalText(shownRow().value(QStringLiteral("KDV")));
}

QVariantMap ProductEngine::writtenValues() const
{
    QVariantMap p = RecordEngine::writtenValues();
    // The VAT choice decides both columns: its position is TURU, its rate KDV.
    const int kind = int(m_kind.field(kVatKind)->choices.indexOf(value(kVatKind)));
    p.insert(kVatKind, QString::number(kind));
    p.insert(QStringLiteral("KDV"), productVatRates().value(kind));
    if (mode() != New) {
        // Kept up to date by the cost update and the recipe check, never by this screen.
        p.remove(kCost);
        p.remove(kRecipe);
        return p;
    }
    p.insert(kCost, 0.0);
    p.insert(kRecipe, kNoRecipe);
    // Columns only the tills read: a new product starts with these, an edit keeps what is stored.
    p.insert(QStringLiteral("BIRIM2"), QStringLiteral("YOK"));
    p.insert(QStringLiteral("BIRIM3"), QStringLiteral("YOK"));
    for (const char* zero : {"KATSAYI2", "KATSAYI3", "HYERI", "KALAN"})
        p.insert(QString::fromLatin1(zero), 0);
    // The opening and closing hours of a product the tills always offer: the day's midnight,
    // as the number 1 reads as a date and time (the second day of 1900).
    const QDateTime midnight(QDate(1900, 1, 2), QTime(0, 0));
    p.insert(QStringLiteral("AcSaat"), midnight);
    p.insert(QStringLiteral("KapatSaat"), midnight);
    return p;
}

RecordEngine::SaveResult ProductEngine::save()
{
    const SaveResult result = RecordEngine::save();
    if (result != SaveResult::Saved)
        return result;
    // The code as written (a frozen code, not what the box showed), shown again with its cost.
    const int saved = id().toInt();
    product::updateProductCost(m_session, value(kCode));
    show(saved);
    return result;
}

QStringList ProductEngine::guardedColumns() const
{
    // The cost update and the recipe screens write these while the card is open; a changed cost is
    // no reason to refuse the save, which never writes them.
    QStringList columns = RecordEngine::guardedColumns();
    columns.removeAll(kCost);
    columns.removeAll(kRecipe);
    return columns;
}

bool ProductEngine::holdForOptions()
{
    if (EditLock(m_session, m_kind.table).take(id().toInt()))
        return true;
    m_session.messages().warning(RecordTexts::locked);
    return false;
}

void ProductEngine::releaseHold()
{
    EditLock(m_session, m_kind.table).release(id().toInt());
}

} // namespace zs
