/*
 * Describes report template records (table RAPOR) for the generic record engine and adds their own
 * rules. reportTemplateKind builds the description once; ReportTemplateEngine proposes the next
 * number on a new record, checks in validate that number and order are whole numbers, that a saved
 * template keeps its number and that a new number is not taken as an ID, and writtenValues stores
 * the number as both ID and FISID with MODUL 'S'. proposedTemplateNumber looks only at MODUL 'S'
 * rows, the ones writtenValues produces.
 */
#include "reports/ReportTemplateKind.h"

#include "db/Database.h"
#include "services/NextCode.h"
#include "services/Session.h"

namespace zs {

namespace {
// The template number column; writtenValues also writes its value as the row's ID.
const QString kNumber = QStringLiteral("FISID");

// A template number is a whole number from 1 up; 0 is what the output choice dialog reads as
// "no template".
int numberOf(const QString& text)
{
    bool ok = false;
    // " 12 " gives 12; "0", "-3" or "12a" give 0.
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}
} // namespace

const RecordKind& reportTemplateKind()
{
    // Built on the first call only; C++ runs this static initialization once even with several
    // threads.
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("RAPOR");
        k.codeColumn = kNumber;
        k.formKey = QStringLiteral("Rapor");
        k.listTitle = QStringLiteral("Rapor  Listesi");
        k.editorTitle = QStringLiteral("Rapor Tanımlama İşlemleri");
        k.editorClass = QStringLiteral("TfRaporIsl");
        k.listClass = QStringLiteral("TFRaporListesi");
        // Declared in the order the required-field warning names them.
        k.fields = {
            {kNumber, QStringLiteral("FisId No ......"), 9, QStringLiteral("FISID boş bırakılamaz Kodu giriniz."), {},
             QStringLiteral("TXTFISID")},
            {QStringLiteral("RAPORADI"), QStringLiteral("Rapor Adı  :"), 50,
             QStringLiteral("RAPORADI boş bırakılamaz Kodu giriniz."), {}, QStringLiteral("TXTRAPORADI")},
            {QStringLiteral("RAPORICERIK"), QStringLiteral("Rapor İçerik :"), 30,
             QStringLiteral("- RAPORICERIK Boş bıralakılaz , giriniz"), {}, QStringLiteral("TXTRAPORICERIK")},
            {QStringLiteral("SIRA"), QStringLiteral("Sıra :"), 9, QStringLiteral("- SIRA Boş bırakılamaz , giriniz"),
             QStringLiteral("1"), QStringLiteral("TXTSIRA")},
            {QStringLiteral("AKTIF"), QStringLiteral("Aktif : "), 1, {}, QStringLiteral("1"), QStringLiteral("TXTAKTIF")},
        };
        // The title and the active flag are not compared.
        k.changeColumns = {kNumber, QStringLiteral("RAPORADI"), QStringLiteral("SIRA"), QStringLiteral("KULLANICI"),
                           QStringLiteral("SonTarihKullanici")};
        k.deletedLines = {{QStringLiteral("ID       :"), QStringLiteral("ID")},
                          {QStringLiteral("FISID :"), kNumber},
                          {QStringLiteral("RAPORADI :"), QStringLiteral("RAPORADI")},
                          {QStringLiteral("RAPORICERIK :"), QStringLiteral("RAPORICERIK")},
                          {QStringLiteral("KULLANICI :"), QStringLiteral("KULLANICI")},
                          {QStringLiteral("SonTarihKul:"), QStringLiteral("SonTarihKullanici")}};
        k.duplicateCodeMessage = RecordTexts::duplicateCode;
        k.deleteQuestion = QStringLiteral("Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?");
        k.listColumns = {{QStringLiteral("ID"), QStringLiteral("Id No"), ListColumn::Footer::Count, 60},
                         {kNumber, QStringLiteral("Şablon No"), ListColumn::Footer::None, 80},
                         {QStringLiteral("RAPORADI"), QStringLiteral("Rapor Adı"), ListColumn::Footer::None, 200},
                         {QStringLiteral("RAPORICERIK"), QStringLiteral("Rapor İçerik"), ListColumn::Footer::None, 220},
                         {QStringLiteral("AKTIF"), QStringLiteral("Aktif"), ListColumn::Footer::None, 50},
                         {QStringLiteral("SIRA"), QStringLiteral("Sıra"), ListColumn::Footer::None, 50},
                         {QStringLiteral("KULLANICI"), QStringLiteral("Kayıt"), ListColumn::Footer::None, 220}};
        k.order.permissionBeforeLockOnEdit = true;      // "F8": YENILE, then the lock
        k.order.permissionBeforeRowCheckOnShow = false; // "Göster": row, lock, then SEC
        k.order.usageBeforeLockOnDelete = false;
        k.order.rowCheckOnExport = true;
        k.order.warnSavedInShowMode = true;
        return k;
    }();
    return kind;
}

QString proposedTemplateNumber(Database& period)
{
    // Highest number among MODUL 'S' rows only; NULL numbers are left out so a NULL can never be
    // the row taken, whichever end the engine sorts them to.
    QSqlQuery q = period.exec(
        QStringLiteral("SELECT FISID FROM RAPOR WHERE MODUL = 'S' AND FISID IS NOT NULL ORDER BY FISID DESC LIMIT 1"));
    // No template yet: the proposal is empty, and newRecord puts that empty text into the number
    // field.
    if (!q.next())
        return {};
    const QString highest = canonicalText(q.value(0));
    const QString next = nextCode(highest);
    // nextCode's answer is kept only when it reads as a larger integer; otherwise the highest plus
    // one is used, e.g. 9 becomes 10 when nextCode's text does not read above 9.
    return next.toLongLong() > highest.toLongLong() ? next : QString::number(highest.toLongLong() + 1);
}

ReportTemplateEngine::ReportTemplateEngine(Session& session) : RecordEngine(session, reportTemplateKind()) {}

QString ReportTemplateEngine::numberChangeRefusal()
{
    return QStringLiteral("Kayıtlı bir şablonun numarası (FisId No) değiştirilemez.\r\n"
                          "Numara şablon dosyasının adıdır (rapor/%1.html) ve doğrudan yazdırmada yazıcı seçiminin "
                          "anahtarıdır.\r\nBaşka numaralı bir şablon için \"Yeni Kayıt\" açınız.");
}

QString ReportTemplateEngine::badNumberText()
{
    return QStringLiteral("FisId No 1 ya da daha büyük, Sıra bir tam sayı olmalıdır.");
}

bool ReportTemplateEngine::newRecord()
{
    // When the base declines a new record the number field is left untouched.
    if (!RecordEngine::newRecord())
        return false;
    setValue(kNumber, proposedTemplateNumber(m_session.db()));
    return true;
}

std::optional<RecordEngine::SaveResult> ReportTemplateEngine::validate()
{
    // The required fields have passed: the number and the order are not empty.
    const int number = numberOf(value(kNumber));
    // Only whether SIRA reads as an integer is checked here; writtenValues converts it again.
    bool orderOk = false;
    value(QStringLiteral("SIRA")).trimmed().toInt(&orderOk);
    if (number == 0 || !orderOk) {
        m_session.messages().warning(badNumberText());
        return SaveResult::Refused;
    }
    Database& db = m_session.db();
    if (mode() == Edit) {
        // The number names the template's file and its printer entry: a saved one stays.
        const QVariant stored =
            db.scalar(QStringLiteral("SELECT FISID FROM RAPOR WHERE ID = :id"), {{"id", id().toInt()}});
        if (stored.isValid() && !stored.isNull() && stored.toInt() != number) {
            // The %1 in the message is filled with the stored number, the name of the template
            // file.
            m_session.messages().warning(numberChangeRefusal().arg(stored.toInt()));
            return SaveResult::Refused;
        }
    }
    // The normalized number goes back into the field, so " 07" is saved and shown as 7.
    setValue(kNumber, QString::number(number));
    // A new number must be free as a key too (rows written elsewhere may have ID <> FISID).
    if (mode() == New &&
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM RAPOR WHERE ID = :n"), {{"n", number}}).toInt() > 0) {
        m_session.messages().warning(kind().duplicateCodeMessage);
        return SaveResult::DuplicateCode;
    }
    // nullopt lets the base engine go on with the save.
    return std::nullopt;
}

QVariantMap ReportTemplateEngine::writtenValues() const
{
    QVariantMap params = RecordEngine::writtenValues();
    const int number = numberOf(value(kNumber));
    // ID and FISID get the same integer, which is why validate checks a new number against ID.
    params.insert(QStringLiteral("ID"), number);
    params.insert(kNumber, number);
    params.insert(QStringLiteral("SIRA"), value(QStringLiteral("SIRA")).trimmed().toInt());
    // Only the exact text "1" means active; " 1" or "true" store 0.
    params.insert(QStringLiteral("AKTIF"), value(QStringLiteral("AKTIF")) == QLatin1String("1") ? 1 : 0);
    // The module mark that proposedTemplateNumber filters on.
    params.insert(QStringLiteral("MODUL"), QStringLiteral("S"));
    return params;
}

} // namespace zs
