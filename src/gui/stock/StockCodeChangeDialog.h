#pragma once

#include <QDialog>

class QComboBox;

namespace zs {

class Session;

// "Stok Kodu Değiştir": the old card takes the code of an empty card, which is deleted. Both
// lists show every stock card (code and name); they are read again after each change.
class StockCodeChangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit StockCodeChangeDialog(Session& session, QWidget* parent = nullptr);

    QComboBox* oldCode() const { return m_old; }
    QComboBox* newCode() const { return m_new; }
    // "Kod Değişikliğini Başla".
    void start();

private:
    void loadCards();
    Session& m_session;
    QComboBox* m_old;
    QComboBox* m_new;
};

void openStockCodeChange(Session& session, QWidget* parent);

} // namespace zs
