/*
 * Two modal dialogs that a stock voucher being entered can call on. TfStokFisIcerikSec lists every
 * STOKFIS record in a DataGrid over a ListModel it owns, with the newest date first. It answers
 * the chosen record's id through chosenId() once "&Aktar" or a double-click accepts it.
 * TfFiyatHesapla evaluates the arithmetic typed into one field and answers it through price() as a
 * price cell text. In both dialogs a bad input warns through the session's messages and leaves the
 * dialog open, so callers read the answer only after exec() returns Accepted.
 */
#include "stock/VoucherDialogs.h"

#include "records/ListModel.h"
#include "services/Calculator.h"
#include "services/Session.h"
#include "stock/VoucherArithmetic.h"
#include "stock/VoucherChecks.h"
#include "widgets/DataGrid.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

namespace {
// Auto-default is off, so a button does not become the one that Enter presses merely because it
// has focus; only a button set with setDefault answers Enter.
QPushButton* button(QDialog* d, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, d);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

TfStokFisIcerikSec::TfStokFisIcerikSec(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_grid(new DataGrid(this))
{
    setObjectName(QStringLiteral("TfStokFisIcerikSec"));
    setWindowTitle(QStringLiteral("Stok Fişleri İçerik Seçme Sayfası"));
    setModal(true);
    QList<ListColumn> columns{shownColumn("ID", "Id No", 60),
                              dateColumn("TARIH", "Tarih", 80),
                              shownColumn("FISNO", "Fiş No", 90),
                              shownColumn("ISLEMTIPI", "İşlem Tipi", 80),
                              shownColumn("GDEPO", "Giriş Depo", 75),
                              shownColumn("CDEPO", "Çıkış Depo", 75),
                              shownColumn("CARIKODU", "Satıcı Kodu", 80),
                              shownColumn("TUTAR", "Tutar", 90, ListColumn::Footer::None, 2),
                              shownColumn("TUTARKDV", "KDV Tutarı", 80, ListColumn::Footer::None, 2),
                              shownColumn("GTOPLAM", "Genel Toplam", 95, ListColumn::Footer::None, 2),
                              shownColumn("ACIKLAMA", "Açıklama", 160),
                              shownColumn("TESLIMALAN", "Teslim Alan", 80),
                              dateColumn("DTARIH", "Evrak Tarihi", 80),
                              shownColumn("DNO", "Evrak No", 80),
                              shownColumn("KULLANICI", "Kaydeden", 160),
                              shownColumn("DURUM", "Durum", 55)};
    // Index 2 is FISNO, counting from ID at 0. Its footer is given Footer::Count, so it shows the
    // model's countAll() under that column.
    columns[2].footer = ListColumn::Footer::Count;
    // The names and captions are collected in the same order, so the model's column i carries
    // caption i and matches columns[i].
    QStringList names, captions;
    for (const ListColumn& c : columns) {
        names << c.column;
        captions << c.caption;
    }
    ListQuery query(QStringLiteral("STOKFIS"), names);
    // The false here is read back as ascending() by the grid, so the rows come sorted on TARIH
    // newest first, and the header arrow points down on that column.
    query.setSort(QStringLiteral("TARIH"), false);
    query.setCodeColumns({QStringLiteral("FISNO")});
    m_model = std::make_unique<ListModel>(session.db(), query, captions);
    m_grid->setModel(m_model.get());
    m_grid->setColumns(columns);
    m_grid->setFilterHint(QStringLiteral("Arama İşlemi için tıklayınız."));
    // The layout file lives in the current working directory. It is read on the first show and
    // written by the grid's "Listeyi Kaydet" menu.
    m_grid->setLayoutFile(QDir::current().filePath(QStringLiteral("StokSEC.grid")));
    // DataGrid::activated is emitted on a double-click in the table, so a double-click takes the
    // row just as "&Aktar" does.
    connect(m_grid, &DataGrid::activated, this, &TfStokFisIcerikSec::take);

    auto* buttons = new QHBoxLayout;
    QPushButton* take = button(this, "BTNAKTAR", QStringLiteral("&Aktar"));
    connect(take, &QPushButton::clicked, this, &TfStokFisIcerikSec::take);
    QPushButton* close = button(this, "BTNKAPAT", QStringLiteral("Kapat"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(take);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    // This installs the table's right-click menu, whose "Listeyi Kaydet" writes the column layout
    // to the file set above.
    m_grid->offerLayoutSave();
    resize(980, 520);
}

TfStokFisIcerikSec::~TfStokFisIcerikSec() = default;

void TfStokFisIcerikSec::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The saved layout is restored only on the first show, so showing the dialog again keeps any
    // changes made since. Focus goes to the table so that typing starts the grid's incremental
    // search at once.
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        m_grid->restoreLayout();
        m_grid->view()->setFocus();
    }
}

void TfStokFisIcerikSec::take()
{
    bool ok = false;
    // currentKey() is empty when no row is current, for example in an empty list, so toInt fails.
    // The warning then fires and the dialog stays open with m_chosen unchanged.
    const int id = m_grid->currentKey().toInt(&ok);
    if (!ok) {
        m_session.messages().warning(QStringLiteral("Kayıt Yok"));
        return;
    }
    m_chosen = id;
    accept();
}

TfFiyatHesapla::TfFiyatHesapla(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_field(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TfFiyatHesapla"));
    setWindowTitle(QStringLiteral("Fiyat hesapla"));
    setModal(true);
    m_field->setObjectName(QStringLiteral("TXTBIRIMFIYAT"));
    m_field->setAlignment(Qt::AlignRight);
    m_field->setToolTip(QStringLiteral("Bir sayı ya da işlem yazın: 1.254,60/12"));
    QPushButton* take = button(this, "BTNAKTAR", QStringLiteral("&Aktar"));
    // As the default button, "&Aktar" answers Enter. returnPressed below also calls take(),
    // because the line edit holds the focus.
    take->setDefault(true);
    connect(take, &QPushButton::clicked, this, &TfFiyatHesapla::take);
    connect(m_field, &QLineEdit::returnPressed, this, &TfFiyatHesapla::take);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Birim Fiyat :"), m_field);
    form->addRow(take);
}

void TfFiyatHesapla::take()
{
    // An expression that does not evaluate gives no value. The user is warned and can correct the
    // text without the dialog closing.
    const std::optional<double> value = evaluateExpression(m_field->text());
    if (!value) {
        m_session.messages().warning(stock::VoucherTexts::invalidNumber);
        return;
    }
    // Ten significant digits of the calculator, carried at the price column's four places.
    m_price = stock::cellNumber(Amount::fromDouble(QString::number(*value, 'g', 10).toDouble()));
    // m_price is set only on this path, so price() stays empty for a dialog that was closed
    // without a valid number.
    accept();
}

} // namespace zs
