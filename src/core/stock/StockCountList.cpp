/*
 * Describes the stock count list to the generic record list: its table, a list source that adds
 * each count's warehouse name, counted-line number and voucher number, its columns, sort choices
 * and deletion texts. The kind is built once on first use and handed out by reference. Deleting
 * runs in two guarded steps: remove refuses an approved count with a warning before handing over
 * to the base class, and deleteRecord deletes the header only while it is still a draft, then its
 * counted lines.
 */
#include "stock/StockCountList.h"

#include "db/Database.h"
#include "records/EditLock.h"
#include "services/Session.h"
#include "stock/StockCount.h"

namespace zs {

const RecordKind& stockCountKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("SAYIM");
        // MIN(ADI) yields one name even if a warehouse code repeats, and NULL when no warehouse
        // matches; KALEM counts the counted lines; FISNO stays NULL while no voucher matches
        // FISID, as for a draft.
        k.listSource = QStringLiteral(
            "(SELECT SAYIM.*, (SELECT MIN(ADI) FROM DEPO WHERE DEPO.KODU = SAYIM.DEPO) AS DEPOADI, "
            "(SELECT COUNT(*) FROM SAYIMSATIR WHERE SAYIMSATIR.SAYIMID = SAYIM.ID) AS KALEM, "
            "(SELECT MIN(FISNO) FROM STOKFIS WHERE STOKFIS.ID = SAYIM.FISID) AS FISNO FROM SAYIM) SAYIMLISTE");
        k.codeColumn = QStringLiteral("ID");
        k.formKey = QStringLiteral("Sayim");
        k.listTitle = QStringLiteral("Stok Sayımları");
        k.listHeading = QStringLiteral("Stok Sayımları");
        k.editorTitle = QStringLiteral("Stok Sayımı");
        k.editorClass = QStringLiteral("TfStokSayim");
        k.listClass = QStringLiteral("TfStokSayimListe");
        k.deletedLines = {{QStringLiteral("Depo :"), QStringLiteral("DEPO")},
                          {QStringLiteral("Tarih :"), QStringLiteral("TARIH")},
                          {QStringLiteral("Açıklama :"), QStringLiteral("ACIKLAMA")},
                          {QStringLiteral("Id :"), QStringLiteral("ID")}};
        k.deleteQuestion = QStringLiteral("Taslak sayım ve sayılan miktarları silinecek.\r\nSilinsin mi?");
        k.reportName = QStringLiteral("StokSayimListesi");
        k.reportAlias = QStringLiteral("DMQSAYIMLISTE");
        k.listColumns = {shownColumn("ID", "Sayım No", 70, ListColumn::Footer::Count),
                         dateColumn("TARIH", "Sayım Tarihi", 90),
                         shownColumn("DEPO", "Depo", 50),
                         shownColumn("DEPOADI", "Depo Adı", 130),
                         shownColumn("GRUP", "Grup", 80),
                         shownColumn("ACIKLAMA", "Açıklama", 200),
                         shownColumn("DURUM", "Durum", 70),
                         shownColumn("KALEM", "Sayılan Kalem", 90),
                         shownColumn("FISNO", "Sayım Fişi", 90),
                         shownColumn("KULLANICI", "Kayıt", 160)};
        k.sortChoices = {QStringLiteral("TARIH"), QStringLiteral("DEPO"), QStringLiteral("ID")};
        k.newInEditor = false;
        return k;
    }();
    return kind;
}

StockCountListCommands::StockCountListCommands(Session& session) : RecordListCommands(session, stockCountKind()) {}

bool StockCountListCommands::remove(const QString& id, int rowCount)
{
    // An empty id or no rows skips the state read and goes straight to the base class; only a
    // count whose DURUM reads as approved is stopped here.
    if (!id.isEmpty() && rowCount > 0 &&
        m_session.db()
                .scalar(QStringLiteral("SELECT DURUM FROM SAYIM WHERE ID = :id"), {{QStringLiteral("id"), id.toInt()}})
                .toString() == stock::CountState::approved) {
        m_session.messages().warning(stock::CountTexts::approvedNotDeleted);
        return false;
    }
    return RecordListCommands::remove(id, rowCount);
}

int StockCountListCommands::deleteRecord(int id, const QSqlRecord&)
{
    // Approved meanwhile on another workstation: it stays.
    const int gone = m_session.db().execAffected(
        QStringLiteral("DELETE FROM SAYIM WHERE ID = :id AND DURUM = :s AND COALESCE(MODU, 0) = 0"),
        {{QStringLiteral("id"), id}, {QStringLiteral("s"), stock::CountState::draft}});
    // Lines go only when the header went, so a count approved between the check above and this
    // delete keeps its lines; the answer is 0 in that case.
    if (gone == 1)
        m_session.db().exec(QStringLiteral("DELETE FROM SAYIMSATIR WHERE SAYIMID = :id"), {{QStringLiteral("id"), id}});
    return gone;
}

} // namespace zs
