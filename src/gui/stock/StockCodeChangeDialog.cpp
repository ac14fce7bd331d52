/*
 * Lets the user pick an old and a new stock card from two identical drop-downs and hands both
 * codes to StockCodeChange, which carries out the change. The lists are filled on construction and
 * read again after every attempt, whether it succeeded, refused or threw.
 */
#include "stock/StockCodeChangeDialog.h"

#include "db/Database.h"
#include "services/Session.h"
#include "stock/StockCodeChange.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zs {

namespace {
// Both drop-downs are made the same way; the minimum width leaves room for code and name together.
QComboBox* cardList(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(450);
    return box;
}
} // namespace

StockCodeChangeDialog::StockCodeChangeDialog(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_old(cardList(this, "CBESKIKOD")), m_new(cardList(this, "CBYENIKOD"))
{
    setObjectName(QStringLiteral("TFStokKoduDegistir"));
    setWindowTitle(QStringLiteral("Stok Kodu Değiştir"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Eski Kod : "), m_old);
    form->addRow(QStringLiteral("Yeni Kod : "), m_new);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* start = new QPushButton(QStringLiteral("Kod Değişikliğini Başla"), this);
    start->setObjectName(QStringLiteral("BTNBASLA"));
    start->setAutoDefault(false);
    connect(start, &QPushButton::clicked, this, &StockCodeChangeDialog::start);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("BTNKAPAT"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(start);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    loadCards();
}

void StockCodeChangeDialog::loadCards()
{
    for (QComboBox* box : {m_old, m_new}) {
        box->clear();
        // Each list starts with an empty entry whose data is an empty string, so a list left on it
        // passes an empty code to the change.
        box->addItem(QString()); // nothing chosen
    }
    // Cards come sorted by code, then by ID; each entry shows code and name and carries the bare
    // code as its data.
    QSqlQuery q = m_session.db().exec(QStringLiteral("SELECT STOKKODU, STOKADI FROM STOK ORDER BY STOKKODU, ID"));
    while (q.next()) {
        const QString code = q.value(0).toString();
        const QString text = code + QStringLiteral("  —  ") + q.value(1).toString();
        m_old->addItem(text, code);
        m_new->addItem(text, code);
    }
}

void StockCodeChangeDialog::start()
{
    // The codes are taken from the item data, not from the shown text.
    const QString oldCode = m_old->currentData().toString(), newCode = m_new->currentData().toString();
    stock::StockCodeChange change(m_session);
    bool changed = false;
    try {
        changed = change.run(oldCode, newCode);
    } catch (...) {
        loadCards();
        throw;
    }
    // The lists show the cards as they now are: the deleted card and the old code are gone, and
    // a card that another workstation changed meanwhile shows as it is.
    loadCards();
    // After a change the old list is set to the new code; findData returns -1 when no card has it,
    // which leaves the list without a selection.
    if (changed)
        m_old->setCurrentIndex(m_old->findData(newCode));
}

void openStockCodeChange(Session& session, QWidget* parent)
{
    StockCodeChangeDialog dialog(session, parent);
    dialog.exec();
}

} // namespace zs
