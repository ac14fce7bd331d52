#pragma once

#include "parties/AccountStatement.h"
#include "widgets/RecordEditor.h"
#include "widgets/RecordListScreen.h"

#include <memory>

class QDateEdit;
class QLabel;

namespace zs {

// The account list of a vendor or a person: the lines in dated order with the balance after
// each, "Tüm Liste" and "Tarih Filtrele" over two dates, the footer's count and sums, and the
// figures of the period (brought forward, closing balance). Manual movements open in the
// movement editor; lines that come from vouchers are shown only. Opened for no person, it lists
// every person's lines for reading only.
class AccountListScreen : public RecordListScreen {
    Q_OBJECT
public:
    AccountListScreen(Session& session, const RecordKind& kind, AccountStatement statement, QString ownerName,
                      QWidget* parent);

    const AccountStatement& statement() const { return m_statement; }
    QString headingText() const;
    QDateEdit* startDate() const { return m_start; }
    QDateEdit* endDate() const { return m_end; }
    // Every line of the account, or those of the two dates (both included).
    void showWhole();
    void filterDates();
    bool viewOnly() const { return m_statement.code().isEmpty(); }

    void newRecord() override;
    void showCurrent() override;
    void reloadAll() override;
    void deleteCurrent() override;
    void releaseLock() override;
    ReportData printData() const override;

protected:
    RecordEditor* createEditor() override;
    QString keyOfRecord(int id) const override;

private:
    AccountListScreen(Session& session, const RecordKind& kind, AccountStatement statement, QString ownerName,
                      QWidget* parent, std::shared_ptr<AccountBalanceColumn> balances);
    // The current line's movement ID, or empty when there is none; `voucher` tells a voucher's line.
    QString currentMovement(bool* voucher) const;
    void reloadStatement(HeadingState state);
    void updateFigures();
    // Reads the lines again with their balances, keeping the current line.
    void refreshLines();
    AccountStatement m_statement;
    std::shared_ptr<AccountBalanceColumn> m_balances; // filled by the model for each page it reads
    QString m_ownerName;
    QLabel* m_heading;
    QLabel* m_figures;
    QDateEdit* m_start;
    QDateEdit* m_end;
};

// "Satici Hareket İşlemleri", "Personel Hareket İşlemleri": one manual movement.
class TfSaticiHarIsl : public RecordEditor {
    Q_OBJECT
public:
    explicit TfSaticiHarIsl(Session& session, QWidget* parent = nullptr);
};
class TfPersHarIsl : public RecordEditor {
    Q_OBJECT
public:
    explicit TfPersHarIsl(Session& session, QWidget* parent = nullptr);
};

// "Satıcı Hareketleri Listesi" of one vendor.
class TFSaticiHarListesi : public AccountListScreen {
    Q_OBJECT
public:
    TFSaticiHarListesi(Session& session, const QString& vendorCode, const QString& vendorTitle,
                       QWidget* parent = nullptr);
};

// "Personel Hareketleri Listesi" of one person, or of everyone (empty code, for reading only).
class TFPersHarListesi : public AccountListScreen {
    Q_OBJECT
public:
    TFPersHarListesi(Session& session, const QString& personCode, const QString& personName, QWidget* parent = nullptr);
};

// The vendor list's "Hareketleri", the personnel list's "Hareketleri" and the main window's
// "Personel - Hareketleri Detaylı" (every person, maximized).
void openVendorAccount(Session& session, const QString& code, const QString& title, QWidget* parent);
void openPersonnelAccount(Session& session, const QString& code, const QString& name, QWidget* parent);
void openAllPersonnelMovements(Session& session, QWidget* parent);
// The main window's "Satıcı - Hareketleri Detaylı": a vendor chosen from the vendor list, then its
// account, from which "F12 Yazdır" prints the statement.
void openVendorStatement(Session& session, QWidget* parent);

} // namespace zs
