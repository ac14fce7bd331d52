/*
 * Edits the AYAR rows of module STOK in a grid: one model row per stored row, plus a trailing
 * blank row for a new setting. load fills the model with m_loading set, so the itemChanged handler
 * does not write those rows back. Every later cell change runs saveRow for its row, which checks
 * the value through refused, then updates the stored row or inserts a new one. After an insert it
 * locks the names and adds a fresh blank row. The stored ID sits on the Bolum cell under idRole,
 * and whether it is present tells stored rows from new ones; restoreRow rereads a stored row after
 * a rejected edit.
 */
#include "app/SettingsWindow.h"

#include "app/NewAdminPasswordDialog.h"
#include "services/Session.h"
#include "services/SettingChecks.h"
#include "widgets/CaptionStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

namespace {
// Holds AYAR.ID on a row's Bolum cell; an invalid QVariant there means the row is not stored yet.
constexpr int idRole = Qt::UserRole + 1;
// The values 0, 1 and 2 are the model columns and also the column order of restoreRow's SELECT,
// where q.value(c) relies on that match.
enum Column { Bolum, Ayar, Deger };
// The Ayar value that load leaves out, so the administrator password never appears in the grid.
const QString adminPasswordKey = QStringLiteral("Yonetici sifresi");
} // namespace

SettingsWindow::SettingsWindow(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_model(new QStandardItemModel(0, 3, this)), m_grid(new QTableView(this))
{
    setObjectName(QStringLiteral("Ayarlar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    m_model->setHorizontalHeaderLabels({QStringLiteral("Bolum"), QStringLiteral("Ayar"), QStringLiteral("Deger")});
    m_grid->setObjectName(QStringLiteral("GRIDAYAR"));
    m_grid->setModel(m_model);
    // Editing starts from any trigger, including simply typing into the current cell.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);

    // The default runner shows the password dialog modally; setDialogRunner replaces it so tests
    // can answer the dialog.
    m_runDialog = [](QDialog* d) { return d->exec(); };
    auto* password = new QPushButton(QStringLiteral("Yönetici şifresi"), this);
    password->setObjectName(QStringLiteral("BTNYONETICISIFRE"));
    // Neither button is auto-default, so Enter pressed while editing a cell does not click a
    // button or close the dialog.
    password->setAutoDefault(false);
    password->setToolTip(QStringLiteral("\"Sistem Ayarları\" penceresini koruyan şifreyi belirler"));
    connect(password, &QPushButton::clicked, this, &SettingsWindow::changeAdminPassword);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("BTNKAPAT"));
    close->setAutoDefault(false);
    // Closing only accepts the dialog: every change has already been written row by row.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(password);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(m_grid);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeCaptionStrip(QStringLiteral("Ayarlar"), this));
    layout->addLayout(body);

    // itemChanged fires for every data change in an item, including text, data roles, flags and
    // background set from code. For that reason every programmatic change in this class is wrapped
    // in m_loading.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!m_loading)
            saveRow(item->row());
    });
    // The model must be filled before a current cell can be chosen and columns sized.
    load();
    // When no settings are stored this is the blank row's Deger cell.
    m_grid->setCurrentIndex(m_model->index(0, Deger)); // the first cell that takes typing
    m_grid->resizeColumnsToContents();
    // After fitting the contents, Bolum gets at least 140 pixels and Ayar at least 280.
    m_grid->setColumnWidth(Bolum, qMax(m_grid->columnWidth(Bolum), 140));
    m_grid->setColumnWidth(Ayar, qMax(m_grid->columnWidth(Ayar), 280));
    resize(760, 480);
}

// The result is not used: the password is not a grid row, so nothing needs reloading.
void SettingsWindow::changeAdminPassword()
{
    setAdminPassword(m_session, this, m_runDialog);
}

// Callers hold m_loading while this runs, since changing flags and background would otherwise
// reach saveRow through itemChanged.
void SettingsWindow::lockNames(int row)
{
    // A stored setting is found by its Bolum and Ayar: renaming it would lose it for the program.
    for (int c : {Bolum, Ayar}) {
        QStandardItem* item = m_model->item(row, c);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setBackground(palette().window()); // read-only cells look it
        item->setToolTip(QStringLiteral("Kayıtlı bir ayarın bölümü ve adı değiştirilemez."));
    }
}

// Returns true after showing the reason when the row must not be written. The first reason comes
// from checkSettingValue, where empty means acceptable. A row without an ID is also refused when a
// STOK row with the same Bolum and Ayar already exists; for example, typing a setting name that is
// already stored into the blank row warns instead of inserting a second copy. Stored rows skip
// that count, since their names cannot change.
bool SettingsWindow::refused(int row, const QString& section, const QString& key, const QString& value)
{
    QString reason = checkSettingValue(m_session.db(), section, key, value);
    if (reason.isEmpty() && !m_model->item(row, Bolum)->data(idRole).isValid() &&
        m_session.db()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM AYAR WHERE Modul = :m AND Bolum = :b AND Ayar = :a"),
                        {{QStringLiteral("m"), QStringLiteral("STOK")},
                         {QStringLiteral("b"), section},
                         {QStringLiteral("a"), key}})
                .toInt() > 0)
        reason = QStringLiteral("\"%1\" bölümünde \"%2\" ayarı zaten var; değerini kendi satırında değiştiriniz.")
                     .arg(section, key);
    if (reason.isEmpty())
        return false;
    m_session.messages().warning(reason);
    return true;
}

// Also used to reload: every row of the model is removed first.
void SettingsWindow::load()
{
    m_loading = true;
    m_model->removeRows(0, m_model->rowCount());
    // COALESCE keeps rows whose Ayar is NULL, which "Ayar <> :admin" alone would drop because the
    // comparison is unknown. ORDER BY ID lists the settings in the order they were inserted.
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT ID, Bolum, Ayar, Deger FROM AYAR WHERE Modul = :m AND COALESCE(Ayar, '') <> :admin "
                       "ORDER BY ID"),
        {{QStringLiteral("m"), QStringLiteral("STOK")}, {QStringLiteral("admin"), adminPasswordKey}});
    while (q.next()) {
        QList<QStandardItem*> row{new QStandardItem(q.value(1).toString()), new QStandardItem(q.value(2).toString()),
                                  new QStandardItem(q.value(3).toString())};
        row.first()->setData(q.value(0).toInt(), idRole);
        m_model->appendRow(row);
        lockNames(m_model->rowCount() - 1);
    }
    // The flag is cleared before appendBlankRow, which sets and restores it by itself.
    m_loading = false;
    appendBlankRow();
}

void SettingsWindow::appendBlankRow()
{
    // Saving and restoring the flag lets this run both inside load and from saveRow without
    // turning the guard off early.
    const bool wasLoading = m_loading;
    m_loading = true;
    m_model->appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
    m_loading = wasLoading;
    // All headers are renumbered, because the previous "*" row becomes a numbered one; for
    // example, 3 stored rows read 1, 2, 3 and then *.
    numberRows();
}

void SettingsWindow::numberRows()
{
    // The last row is the place for a new setting, marked "*" as in every data grid.
    for (int r = 0; r < m_model->rowCount(); ++r)
        m_model->setVerticalHeaderItem(
            r, new QStandardItem(r == m_model->rowCount() - 1 ? QStringLiteral("*") : QString::number(r + 1)));
}

// Runs for a change to any cell of the row, and always judges the whole row from its three texts.
void SettingsWindow::saveRow(int row)
{
    const QVariant id = m_model->item(row, Bolum)->data(idRole);
    const QString section = m_model->item(row, Bolum)->text();
    const QString key = m_model->item(row, Ayar)->text();
    const QString value = m_model->item(row, Deger)->text();
    // A setting without a name is not written; a stored one keeps what it had.
    if (key.trimmed().isEmpty()) {
        if (id.isValid())
            restoreRow(row, id.toInt());
        return;
    }
    // A new row of a setting the program checks waits for its value before it is judged.
    if (!id.isValid() && value.isEmpty() && !checkSettingValue(m_session.db(), section, key, value).isEmpty())
        return;
    // After a refusal a stored row rereads its stored texts, while a new row loses only its Deger
    // and keeps the names typed so far.
    if (refused(row, section, key, value)) {
        if (id.isValid()) {
            restoreRow(row, id.toInt());
        } else {
            m_loading = true;
            m_model->item(row, Deger)->setText(QString());
            m_loading = false;
        }
        return;
    }
    const QVariantMap params{{QStringLiteral("b"), section}, {QStringLiteral("a"), key}, {QStringLiteral("d"), value}};
    // Bolum and Ayar are written too, although they are read-only cells on stored rows.
    if (id.isValid()) {
        QVariantMap update = params;
        update.insert(QStringLiteral("id"), id);
        m_session.db().exec(QStringLiteral("UPDATE AYAR SET Bolum = :b, Ayar = :a, Deger = :d WHERE ID = :id"), update);
        return;
    }
    QVariantMap insert = params;
    insert.insert(QStringLiteral("m"), QStringLiteral("STOK"));
    // The row gets the ID the database returns, and from then on later edits take the UPDATE path.
    const int newId = m_session.db().insertReturningId(
        QStringLiteral("INSERT INTO AYAR (Bolum, Modul, Ayar, Deger) VALUES (:b, :m, :a, :d) RETURNING ID"), insert);
    // Setting the ID role and locking the names both emit itemChanged, so the flag keeps them from
    // reaching saveRow again.
    m_loading = true;
    m_model->item(row, Bolum)->setData(newId, idRole);
    lockNames(row);
    m_loading = false;
    // Once the bottom row has been stored, a new blank row keeps one place for the next new
    // setting.
    if (row == m_model->rowCount() - 1)
        appendBlankRow();
}

// If the ID no longer exists, the cells keep what was typed. Column c indexes both the model and
// the query, because Bolum, Ayar and Deger are 0, 1 and 2 in both.
void SettingsWindow::restoreRow(int row, int id)
{
    QSqlQuery q = m_session.db().exec(QStringLiteral("SELECT Bolum, Ayar, Deger FROM AYAR WHERE ID = :id"),
                                      {{QStringLiteral("id"), id}});
    if (!q.next())
        return;
    m_loading = true;
    for (int c = Bolum; c <= Deger; ++c)
        m_model->item(row, c)->setText(q.value(c).toString());
    m_loading = false;
}

} // namespace zs
