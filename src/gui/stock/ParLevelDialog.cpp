/*
 * Edits one stock card's minimum and maximum levels per warehouse in a table. Each warehouse gets
 * a row: code, name and on-hand amount are read-only, and the two level columns are editable. The
 * constructor gathers the stored levels into a hash keyed by warehouse code and asks for each
 * warehouse's balance. save() reads every row back, parses the non-empty cells, and passes the
 * whole list, rows with empty levels included, to saveCardParLevels. The save button closes the
 * dialog only when save() succeeds.
 */
#include "stock/ParLevelDialog.h"

#include "db/DbError.h"
#include "services/Session.h"
#include "stock/ParLevels.h"
#include "stock/StockBalances.h"
#include "stock/VoucherLookups.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zs {

namespace {

// Column indexes, in the same order as the five header labels.
enum Column { Code, Name, OnHand, Min, Max };

QTableWidgetItem* fixed(const QString& text, bool number = false)
{
    auto* item = new QTableWidgetItem(text);
    // Only the editable flag is removed; the cell can still be selected.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QTableWidgetItem* editable(const std::optional<Amount>& value)
{
    // Three decimals. A missing level gives an empty cell, which save() reads back as no level.
    auto* item = new QTableWidgetItem(value ? formatTurkish(*value, 3) : QString());
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TfStokSeviye::TfStokSeviye(Session& session, const QString& stokKodu, const QString& stokAdi, QWidget* parent)
    : QDialog(parent), m_session(session), m_stokKodu(stokKodu)
{
    setObjectName(QStringLiteral("TfStokSeviye"));
    setWindowTitle(QStringLiteral("Stok Seviyeleri"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("<b>%1 - %2</b><br>Eldeki miktar asgariye düşünce azamiye tamamlayacak "
                                              "kadar sipariş önerilir. İkisi de boş: seviye yok, öneri son 28 günün "
                                              "kullanımına göre yapılır.")
                                   .arg(stokKodu.toHtmlEscaped(), stokAdi.toHtmlEscaped()),
                               this);
    caption->setWordWrap(true);
    layout->addWidget(caption);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("GRIDSEVIYE"));
    m_table->setColumnCount(5);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Depo"), QStringLiteral("Depo Adı"), QStringLiteral("Eldeki"),
                                        QStringLiteral("Asgari"), QStringLiteral("Azami")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    QHash<QString, stock::ParLevel> levels;
    // If a warehouse had two stored levels, the later one would win, since QHash::insert replaces.
    for (const stock::ParLevel& l : stock::parLevelsOfCard(session.db(), stokKodu))
        levels.insert(l.depo, l);
    // Warehouses by code, as the levels are read.
    QList<stock::CodeName> warehouses = stock::warehouseChoices(session.db());
    // Sorted by code, so each row lines up with the same warehouse that save() will name.
    std::sort(warehouses.begin(), warehouses.end(),
              [](const stock::CodeName& a, const stock::CodeName& b) { return a.code < b.code; });
    m_table->setRowCount(int(warehouses.size()));
    for (int r = 0; r < warehouses.size(); ++r) {
        const stock::CodeName& w = warehouses[r];
        const auto level = levels.constFind(w.code);
        const bool has = level != levels.constEnd();
        m_table->setItem(r, Code, fixed(w.code));
        m_table->setItem(r, Name, fixed(w.name));
        // One stockBalance call is made for each warehouse while the table is built.
        m_table->setItem(r, OnHand, fixed(formatTurkish(stock::stockBalance(session.db(), w.code, stokKodu), 3), true));
        // Without a stored level, both cells are empty; with one, both cells are filled.
        m_table->setItem(r, Min, editable(has ? std::optional<Amount>(level->asgari) : std::nullopt));
        m_table->setItem(r, Max, editable(has ? std::optional<Amount>(level->azami) : std::nullopt));
    }
    layout->addWidget(m_table, 1);

    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(QStringLiteral("F5 Kaydet"), this);
    saveButton->setObjectName(QStringLiteral("BTNKAYDET"));
    // Not an auto-default button, so Enter while editing a cell does not save.
    saveButton->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    // F5 clicks the button itself, so the shortcut also closes the dialog only when the save
    // succeeds.
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, saveButton, &QPushButton::click);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("BTNKAPAT"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(620, 360);
}

bool TfStokSeviye::save()
{
    // Without the Stok YENILE right, no cell is read and nothing is saved.
    if (!m_session.permit(QStringLiteral("Stok"), QStringLiteral("YENILE")))
        return false;
    QList<stock::ParEdit> rows;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        // Both levels start out empty; a blank cell keeps its level empty.
        stock::ParEdit edit{m_table->item(r, Code)->text(), std::nullopt, std::nullopt};
        // The pair list lets one loop parse both columns into their own members of the edit.
        for (const auto& [column, target] : {std::pair{Min, &edit.asgari}, std::pair{Max, &edit.azami}}) {
            const QString text = m_table->item(r, column)->text().trimmed();
            if (text.isEmpty())
                continue;
            Amount value;
            // The first cell that fails to parse stops the save, names its warehouse and moves the
            // cursor there; no row is saved.
            if (!Amount::parse(text, &value)) {
                m_session.messages().warning(
                    QStringLiteral("%1 deposu: \"%2\" bir miktar değil.").arg(edit.depo, text));
                m_table->setCurrentCell(r, column);
                return false;
            }
            *target = value;
        }
        rows.append(edit);
    }
    try {
        // All rows are saved in one call, and only after every cell has parsed.
        stock::saveCardParLevels(m_session, m_stokKodu, rows);
    } catch (const UserError& e) {
        m_session.messages().warning(e.message());
        return false;
    }
    // True only when the whole list was saved without a UserError.
    return true;
}

} // namespace zs
