#pragma once

#include "services/Amount.h"
#include "stock/StockVoucher.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zs {
class Session;
}

namespace zs::production {

namespace ManualTexts {
inline const QString title = QStringLiteral("Manuel Üretim");
inline const QString generatingTitle = QStringLiteral("Manuel Üretim Listesini Doldur");
inline const QString hint =
    QStringLiteral("Üretim Tarih , Ürün, Depo seçip üretilecek adeti giripGerekli Stok Miktarını Oluştur tıklayınız ...");
inline const QString zeroQuantity = QStringLiteral("-Adet 0 olamaz");
inline const QString noProduct = QStringLiteral("-Ürün No Girin");
inline const QString noWarehouse = QStringLiteral("-Depo Seçin");
inline const QString noDepartment = QStringLiteral("-Departman Seçin");
inline const QString unknownWarehouse = QStringLiteral("-Depo bulunamadı: %1");
inline const QString unknownDepartment = QStringLiteral("-Departman bulunamadı: %1");
inline const QString emptyList = QStringLiteral("İşlem yapılamaz..");
inline const QString question = QStringLiteral("Seçili İşlemleri ; Onaylıyor musunuz ?");
inline const QString issuing = QStringLiteral("Stoktan Düşme İşlemleri Yapılıyor...");
inline const QString producing = QStringLiteral("Üretim Girişi yapılıyor...");
inline const QString done = QStringLiteral("Üretim Başarıyla Tamamlandı ...");
inline const QString marker = QStringLiteral("ManuelUret");
} // namespace ManualTexts

// One stock item to consume, as the list on the screen holds it.
struct IssueRow {
    QString stokKodu;
    QString stokAdi;
    QString birim;
    Amount adet;
    // What the stock voucher will book on the row's line: the unit cost the costing gives an issue
    // from the warehouse on the production date, and the amount. Worked out again whenever the
    // list, the date or the warehouse changes; a row without a stock code books nothing.
    Amount fiyat;
    Amount tutar;
    int kdvOran = 0;
};

// What a post wrote.
struct ManualProductionResult {
    int stockVoucherId = 0;
    QString stockVoucherNo;
    int productVoucherId = 0;
    int productVoucherNo = 0;
    Amount total; // the stock voucher's total after costing
    int lines = 0;
};

// The manual production of one screen: the product, warehouse, department, date and quantity, and
// the list of stock items to consume, kept in memory (each screen has its own). Generation
// replaces the list; a post writes the stock issue voucher and the production product voucher in
// one transaction with their costing, then empties the list until the next generation.
//
// The list's prices are what the post will book. The costing prices every issue line itself (the
// warehouse's moving average where the line falls), so a price typed into the list would be
// replaced at the post; instead the list is priced by writing its stock voucher and costing it in
// a transaction that is rolled back, and reading the prices the costing gave (price()).
class ManualProduction {
public:
    explicit ManualProduction(Session& session);

    // The product to produce; false when there is no such product (the fields are emptied then).
    bool setProduct(const QString& code);
    QString productCode() const { return m_code; }
    QString productName() const { return m_name; }
    QString productUnit() const { return m_unit; }
    Amount productCost() const { return m_cost; }

    QDate date;
    QString depo;
    QString department;
    Amount quantity;
    QString description;

    // The warning text of what generation lacks ("-Adet 0 olamaz-Ürün No Girin"), empty when ready.
    QString generationProblems() const;
    // The warning text of what a post lacks, empty when ready.
    QString postProblems() const;

    // Refreshes the product's cost, then fills the list from its recipe: ORAN × quantity of each
    // stock item (waste not counted), priced as the post will book it. Answers the warning shown,
    // empty when the list was made.
    QString generate();

    const QList<IssueRow>& rows() const { return m_rows; }
    // What the stock voucher will book: the sum of the rows' amounts.
    Amount listTotal() const;
    // Hand corrections of the list; the prices and amounts follow. The price is the costing's.
    void setRowQuantity(int row, Amount adet);
    // A row added by hand: the stock card's name, unit and VAT rate. False when there is no such card.
    bool setRowStock(int row, const QString& stokKodu);
    void addRow();
    void removeRow(int row);
    void clearList();
    // Prices the list for the current date and warehouse (after they changed): the stock voucher
    // the post would write, costed and rolled back. Nothing is kept.
    void price();
    // True between a generation and the post that uses its list.
    bool canPost() const { return m_postable && !m_rows.isEmpty(); }

    // A post in two steps, so that the screen asks before its wait notice shows: confirmPost checks
    // the permission and what the post lacks (shown through the session's messages) and asks;
    // write then writes both vouchers in one transaction (nullopt, and nothing written, when the
    // product's cost could not be updated).
    bool confirmPost();
    std::optional<ManualProductionResult> write(const std::function<void(const QString&)>& progress = {});
    // Both steps; nullopt when refused.
    std::optional<ManualProductionResult> post(const std::function<void(const QString&)>& progress = {});

private:
    // The stock issue voucher of `rows` (those with a stock code), in their order.
    stock::Voucher issueVoucher(const QList<IssueRow>& rows) const;
    QList<IssueRow> postedRows() const;
    // The stock price of the warehouse: the price a line is written with, which the costing keeps
    // only for an item never purchased anywhere.
    Amount priceOf(const QString& stokKodu) const;

    Session& m_session;
    QString m_code;
    QString m_name;
    QString m_unit;
    Amount m_cost;
    QList<IssueRow> m_rows;
    bool m_postable = false;
};

} // namespace zs::production
