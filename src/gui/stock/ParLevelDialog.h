#pragma once

#include <QDialog>

class QTableWidget;

namespace zs {

class Session;

// "Stok Seviyeleri": a stock card's par levels, a row per warehouse: "Asgari" (order when what is
// on hand falls to it) and "Azami" (order up to it), beside what is on hand today. Both left
// empty: no level, the order suggestion then goes by the recent use.
class TfStokSeviye : public QDialog {
    Q_OBJECT
public:
    TfStokSeviye(Session& session, const QString& stokKodu, const QString& stokAdi, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    bool save(); // "F5 Kaydet": false when refused (the warning is shown)

private:
    Session& m_session;
    QString m_stokKodu;
    QTableWidget* m_table;
};

} // namespace zs
