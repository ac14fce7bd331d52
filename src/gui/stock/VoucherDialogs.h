#pragma once

#include <QDialog>

#include <memory>
#include <optional>

class QLineEdit;

namespace zs {

class DataGrid;
class ListModel;
class Session;

// "Stok Fişleri İçerik Seçme Sayfası": every voucher, newest first, with the filter row; "&Aktar"
// answers the chosen voucher, whose lines the voucher being entered takes over.
class TfStokFisIcerikSec : public QDialog {
    Q_OBJECT
public:
    explicit TfStokFisIcerikSec(Session& session, QWidget* parent = nullptr);
    ~TfStokFisIcerikSec() override;

    DataGrid* grid() const { return m_grid; }
    std::optional<int> chosenId() const { return m_chosen; }
    void take(); // "&Aktar"

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<ListModel> m_model;
    DataGrid* m_grid;
    std::optional<int> m_chosen;
    bool m_layoutRestored = false;
};

// "Fiyat hesapla": a unit price worked out in a calculator field ("Birim Fiyat :", e.g. the
// invoice's line total divided by the quantity, "1.254,60/12"); "&Aktar" answers it.
class TfFiyatHesapla : public QDialog {
    Q_OBJECT
public:
    explicit TfFiyatHesapla(Session& session, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    // The price as cell text (up to four decimals), once "&Aktar" accepted it.
    QString price() const { return m_price; }
    void take(); // "&Aktar"

private:
    Session& m_session;
    QLineEdit* m_field;
    QString m_price;
};

} // namespace zs
